// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line of `zyk`, read before any Qt object exists so that --help, --version and
// a usage error answer without a display.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace zyk::ui {

struct CommandLine {
    // Plan and Sheet write a file from the design and end, with no window and no display.
    enum class Action { StartWindow, Help, Version, Usage, Plan, Sheet };
    Action action = Action::StartWindow;
    std::optional<std::string> designFile;  // opened at start-up, as "Ouvrir" opens it
    std::string outputFile;                 // Plan: .svg or .pdf; Sheet: .pdf
    std::optional<std::string> paper;       // Sheet: "a4" or "letter" (--paper), as typed
    std::string problem;                    // why the command line is refused (Usage)
};

// `args` without the program name. "--" ends the options, so that a file may start with "-".
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// What --help prints, in the program's language.
std::string HelpText();

// Prints the answer of a command line that needs no window and returns the exit status
// (0 for --help and --version, 2 for a usage error); nullopt when the window should start.
std::optional<int> AnswerWithoutWindow(const CommandLine& line, std::ostream& out,
                                       std::ostream& err);

}  // namespace zyk::ui
