// SPDX-License-Identifier: GPL-3.0-or-later
// zyk-calc: the window's calculation from the command line, for telescope makers and scripts.

#include <cstdio>
#include <iostream>
#include <stdexcept>

#include "about.h"
#include "arguments.h"
#include "calculation.h"
#include "errors.h"
#include "file_commands.h"
#include "number_text.h"
#include "report.h"
#include "terminal_form.h"

namespace {

using namespace zyk;
using namespace zyk::cli;

int ExitStatus(Outcome outcome) {
    if (!outcome) return 2;
    return *outcome == RunOutcome::Shown || *outcome == RunOutcome::Warned ? 0 : 1;
}

// Loads the file, applies the overrides, calculates and saves, as the window's commands would.
Outcome Run(const Arguments& args, TerminalForm& form) {
    if (args.designFile && !LoadDesignFile(form, *args.designFile))
        throw ZykError("'" + *args.designFile + "' n'est pas un fichier ZYK");
    for (const auto& [field, text] : args.overrides) form.SetText(field, text);
    const Outcome outcome = calculer1Click(form);
    if (args.saveFile) {
        form.savePath = *args.saveFile;
        Enregistrersous1Click(form);
    }
    return outcome;
}

}  // namespace

int main(int argc, char** argv) {
    SetDecimalSeparator(SystemDecimalSeparator());
    Arguments args;
    try {
        args = ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::cerr << "zyk-calc : " << e.what() << "\n(zyk-calc --help pour l'aide)\n";
        return 2;
    }
    if (args.help) {
        std::cout << kHelpText;
        return 0;
    }
    if (args.version) {
        std::cout << VersionText("zyk-calc");
        return 0;
    }

    TerminalForm form;
    Outcome outcome;
    try {
        outcome = Run(args, form);
    } catch (const std::exception& e) {
        outcome = std::nullopt;
        const std::string text = ErrorBoxText(e.what());
        form.AddMessage(text);
        std::cerr << text << "\n";
    }
    if (args.json)
        std::cout << JsonReport(form, outcome);
    else if (outcome)
        std::cout << TextReport(form, outcome);
    std::cout.flush();
    return ExitStatus(outcome);
}
