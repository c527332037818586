// zyk-calc: the window's calculation from the command line, for telescope makers and scripts.

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <optional>
#include <stdexcept>

#include "arguments.h"
#include "calculation.h"
#include "capture_form.h"
#include "errors.h"
#include "file_commands.h"
#include "interrupt.h"
#include "number_text.h"
#include "progress_line.h"
#include "report.h"

namespace {

using namespace zyk;
using namespace zyk::cli;

// 128 + SIGINT, as a shell reports a program that Ctrl-C ended.
constexpr int kInterruptedStatus = 130;

int ExitStatus(Outcome outcome) {
    if (!outcome) return 2;
    return *outcome == RunOutcome::Shown || *outcome == RunOutcome::Warned ? 0 : 1;
}

// Loads the file, applies the overrides, calculates and saves, as the window's commands would.
Outcome Run(const Arguments& args, CalculationState& state, CaptureForm& form) {
    if (args.designFile && !LoadDesignFile(state, form, *args.designFile))
        throw ZykError("'" + *args.designFile + "' n'est pas un fichier ZYK");
    for (const auto& [field, text] : args.overrides) form.SetText(field, text);
    Outcome outcome;
    {
        std::optional<ProgressLine> progress;
        if (isatty(STDERR_FILENO)) progress.emplace(STDERR_FILENO);
        outcome = calculer1Click(state, form);
    }
    // Ctrl-C after the last poll of the searches still means: stop, write nothing.
    if (state.StopRequest->load()) throw ECalculationStopped();
    if (args.saveFile) {
        form.savePath = *args.saveFile;
        Enregistrersous1Click(state, form);
    }
    return outcome;
}

}  // namespace

int main(int argc, char** argv) {
    // First of all: a Ctrl-C from now on stops the run instead of killing the program.
    const std::atomic<bool>& interrupted = InstallInterruptFlag();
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

    CalculationState state;
    state.StopRequest = &interrupted;
    CaptureForm form(state);
    Outcome outcome;
    try {
        outcome = Run(args, state, form);
    } catch (const ECalculationStopped& e) {
        // No report and no file: the run did not end.
        std::cerr << e.what() << "\n";
        return kInterruptedStatus;
    } catch (const std::exception& e) {
        outcome = std::nullopt;
        const std::string text = ErrorBoxText(e.what());
        form.AddMessage(text);
        std::cerr << text << "\n";
    }
    if (args.json)
        std::cout << JsonReport(form, state, outcome);
    else if (outcome)
        std::cout << TextReport(form, outcome);
    std::cout.flush();
    return ExitStatus(outcome);
}
