// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "calculation.h"
#include "terminal_form.h"

namespace zyk::cli {

// How the run ended; nothing when an error ended it.
using Outcome = std::optional<RunOutcome>;

// The run's outcome in the words of --json, "error" for none.
std::string_view OutcomeName(Outcome outcome);

// The rows as the window shows them (the Label26 caption, then caption and text of each result
// row, top to bottom), or the messages of a refused design.
std::string TextReport(const TerminalForm& form, Outcome outcome);

std::string JsonReport(const TerminalForm& form, Outcome outcome);

}  // namespace zyk::cli
