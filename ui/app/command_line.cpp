// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <algorithm>
#include <cctype>

#include "about.h"
#include "translate.h"

namespace zyk::ui {

namespace {

// Compares from the last character backwards and lowers only the name's letters, so the suffix
// must be given in lower case: "plan.PDF" matches ".pdf".
bool EndsWith(const std::string& name, const std::string& suffix) {
    // A name that is nothing but the suffix, such as ".pdf", is refused, and the length test keeps
    // the comparison from running past the start of a shorter name.
    if (name.size() <= suffix.size()) return false;
    return std::equal(suffix.rbegin(), suffix.rend(), name.rbegin(), [](char a, char b) {
        // The cast is needed because std::tolower is undefined for negative values, which bytes of
        // accented UTF-8 names are where char is signed.
        return a == std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace

// Reads the arguments once from left to right and stops at the first problem, at --help or at
// --version. The first element is already treated as an argument, so the program's name must not
// be in the list.
CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    bool options = true;
    // Turns whatever has been read so far into a Usage result and returns a copy of it, so each
    // check can leave the parser in one statement.
    auto refuse = [&line](std::string problem) {
        line.action = CommandLine::Action::Usage;
        line.problem = std::move(problem);
        return line;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (options && (arg == "--plan" || arg == "--sheet")) {
            const bool plan = arg == "--plan";
            // The action leaves StartWindow only once a --plan or --sheet has passed its checks,
            // so this one test catches both a repeat and a mix of the two.
            if (line.action != CommandLine::Action::StartWindow)
                return refuse(Tr("--plan et --sheet ne vont pas ensemble, ni deux fois"));
            if (i + 1 >= args.size())
                return refuse(Format(Tr("%s attend le nom du fichier à écrire"), {arg}));
            // The next argument is taken as the file name whatever it looks like: in "--plan
            // --sheet" the name is "--sheet", which the extension check then refuses.
            line.outputFile = args[++i];
            if (plan && !EndsWith(line.outputFile, ".svg") && !EndsWith(line.outputFile, ".pdf"))
                return refuse(Format(Tr("le plan s'écrit en SVG ou en PDF (.svg ou .pdf) : %s"),
                                     {line.outputFile}));
            if (!plan && !EndsWith(line.outputFile, ".pdf"))
                return refuse(Format(Tr("la fiche s'écrit en PDF (.pdf) : %s"), {line.outputFile}));
            line.action = plan ? CommandLine::Action::Plan : CommandLine::Action::Sheet;
        } else if (options && arg == "--paper") {
            if (line.paper) return refuse(Tr("--paper une seule fois"));
            if (i + 1 >= args.size()) return refuse(Tr("--paper attend a4 ou letter"));
            // A lowered copy, so that "A4" is accepted as "a4" while the error message below still
            // quotes the argument as typed.
            std::string name = args[++i];
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (name != "a4" && name != "letter")
                return refuse(Format(Tr("--paper attend a4 ou letter : %s"), {args[i]}));
            line.paper = name;
        } else if (options && arg == "--") {
            // From here on each argument is a design file name; a second "--" is one too.
            options = false;
        } else if (options && (arg == "--help" || arg == "-h")) {
            // Returning at once skips the check after the loop, so "--paper a4 --help" shows the
            // help instead of being refused.
            line.action = CommandLine::Action::Help;
            return line;
        } else if (options && arg == "--version") {
            line.action = CommandLine::Action::Version;
            return line;
        } else if (options && arg.size() > 1 && arg[0] == '-') {
            // A lone "-" is too short to count as an option and falls through to the file name.
            return refuse(Format(Tr("option inconnue : %s"), {arg}));
        } else if (line.designFile) {
            return refuse(Format(Tr("un seul fichier de conception à la fois : %s"), {arg}));
        } else {
            line.designFile = arg;
        }
    }
    // Can only be decided after the loop, since --paper may come before --sheet.
    if (line.paper && line.action != CommandLine::Action::Sheet)
        return refuse(Tr("--paper ne va qu'avec --sheet"));
    return line;
}

std::string HelpText() {
    return Tr(R"(Usage : zyk [FICHIER.zyk]
        zyk --plan PLAN.svg|PLAN.pdf [FICHIER.zyk]
        zyk --sheet FICHE.pdf [--paper a4|letter] [FICHIER.zyk]

Ouvre la fenêtre de ZYK-ZAZIDUZAVU, qui calcule le « diamètre » du miroir secondaire et le
champ de pleine lumière d'un télescope Newton.

FICHIER.zyk     au démarrage, ouvre ce fichier de conception comme le menu « Ouvrir » :
                les champs prennent ses textes, puis le calcul est fait ; un fichier
                illisible laisse la conception par défaut.
--plan PLAN     sans fenêtre ni écran : calcule la conception (celle par défaut, ou
                FICHIER.zyk chargé comme « Ouvrir » le charge) et écrit son plan coté, à
                l'échelle, sur une page A4 en SVG (PLAN.svg) ou en PDF (PLAN.pdf).
--sheet FICHE   sans fenêtre ni écran : écrit la fiche de construction de la conception
                en PDF : désignation, données, résultats, cotes, plan, éclairement du
                champ et choix du secondaire.
--paper PAPIER  le papier de la fiche : a4 ou letter (US Letter) ; sans cette option,
                celui du menu « Papier de la fiche », et en « Automatique » US Letter
                là où les réglages régionaux mesurent en unités américaines, A4 ailleurs.
--help          cette aide.
--version       la version et la licence du programme.
--              la suite est le nom du fichier de conception, même s'il commence par « - ».

Code de sortie : 0 fenêtre fermée ou fichier écrit, 1 calcul de la conception non abouti
(--plan, --sheet), 2 ligne de commande incorrecte ou fichier impossible à lire ou à écrire.
)");
}

// An empty result tells the caller that the window, plan or sheet is still to be made; a number is
// the exit code, with the answer already written.
std::optional<int> AnswerWithoutWindow(const CommandLine& line, std::ostream& out,
                                       std::ostream& err) {
    switch (line.action) {
        case CommandLine::Action::StartWindow:
        case CommandLine::Action::Plan:
        case CommandLine::Action::Sheet:
            return std::nullopt;
        case CommandLine::Action::Help:
            out << HelpText();
            return 0;
        case CommandLine::Action::Version:
            out << zyk::VersionText("zyk");
            return 0;
        case CommandLine::Action::Usage:
            break;
    }
    // Only Usage gets here: the problem and a short reminder go to the error stream, and the code
    // 2 is the one the help gives for an incorrect command line.
    err << Format(Tr("zyk : %s"), {line.problem}) << "\n"
        << Tr("Usage : zyk [FICHIER.zyk]\n"
              "        zyk --plan PLAN.svg|PLAN.pdf [FICHIER.zyk]\n"
              "        zyk --sheet FICHE.pdf [--paper a4|letter] [FICHIER.zyk]\n"
              "(zyk --help pour l'aide)\n");
    return 2;
}

}  // namespace zyk::ui
