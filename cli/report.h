#pragma once

#include <string>

#include "terminal_form.h"

namespace zyk::cli {

// How the run ended, in the words of --json.
enum class Outcome { Shown, Warned, Invalid, TooSmall, TooOpen, Error };

const char* OutcomeName(Outcome outcome);

// The rows as the window shows them (the Label26 caption, then caption and text of each result
// row, top to bottom), or the messages of a refused design.
std::string TextReport(const TerminalForm& form, Outcome outcome);

std::string JsonReport(const TerminalForm& form, Outcome outcome);

}  // namespace zyk::cli
