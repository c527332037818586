// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

#include "about.h"

namespace zyk::ui {

// Turns the program's arguments into one action, then answers by text and exit code those that
// need no window. Arguments are read left to right, and the first help or version request, unknown
// option or second file ends the reading, so nothing after it is looked at. The list must not hold
// the program's own name, which would be taken as the design file. AnswerWithoutWindow then takes
// the parsed line: an empty result means the window is still to be opened, a number is the exit
// code.
CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    bool options = true;
    auto refuse = [&line](std::string problem) {
        line.action = CommandLine::Action::Usage;
        line.problem = std::move(problem);
        return line;
    };
    for (const std::string& arg : args) {
        if (options && arg == "--") {
            // From here on a leading dash is part of a file name: "-- -a.zyk" gives the design
            // file "-a.zyk".
            options = false;
        } else if (options && (arg == "--help" || arg == "-h")) {
            line.action = CommandLine::Action::Help;
            return line;
        } else if (options && arg == "--version") {
            line.action = CommandLine::Action::Version;
            return line;
        } else if (options && arg.size() > 1 && arg[0] == '-') {
            // A lone "-" has size 1, so it passes this test and is taken as a file name.
            return refuse("option inconnue : " + arg);
        } else if (line.designFile) {
            return refuse("un seul fichier de conception à la fois : " + arg);
        } else {
            line.designFile = arg;
        }
    }
    return line;
}

const char* const kHelpText =
    R"(Usage : zyk [FICHIER.zyk]

Ouvre la fenêtre de ZYK-ZAZIDUZAVU, qui calcule le « diamètre » du miroir secondaire et le
champ de pleine lumière d'un télescope Newton.

FICHIER.zyk     au démarrage, ouvre ce fichier de conception comme le menu « Ouvrir » :
                les champs prennent ses textes, puis le calcul est fait ; un fichier
                illisible laisse la conception par défaut.
--help          cette aide.
--version       la version et la licence du programme.

Code de sortie : 0 fenêtre fermée, 2 ligne de commande incorrecte.
)";

std::optional<int> AnswerWithoutWindow(const CommandLine& line, std::ostream& out,
                                       std::ostream& err) {
    switch (line.action) {
        case CommandLine::Action::StartWindow:
            return std::nullopt;
        case CommandLine::Action::Help:
            out << kHelpText;
            return 0;
        case CommandLine::Action::Version:
            out << zyk::VersionText("zyk");
            return 0;
        case CommandLine::Action::Usage:
            break;
    }
    err << "zyk : " << line.problem << "\n"
        << "Usage : zyk [FICHIER.zyk]\n"
        << "(zyk --help pour l'aide)\n";
    return 2;
}

}  // namespace zyk::ui
