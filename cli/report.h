// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calculation.h"
#include "capture_form.h"

namespace zyk::cli {

size_t CodePoints(std::string_view text);
std::string JsonString(std::string_view text);
// The shortest text that reads back to the same double.
std::string JsonNumber(double value);
std::string JsonMessages(const std::vector<std::string>& messages);
// The result lines as an object, res names to texts, top to bottom.
std::string JsonLines(const std::function<std::string(Caption)>& text);

// How the run ended; nothing when an error ended it.
using Outcome = std::optional<RunOutcome>;

// The run's outcome in the words of --json, "error" for none.
std::string_view OutcomeName(Outcome outcome);

// The rows as the window shows them (the Label26 caption, then caption and text of each result
// row, top to bottom), or the messages of a refused design.
std::string TextReport(const CaptureForm& form, Outcome outcome);

// `extra`: further members, already indented, without a trailing comma.
std::string JsonReport(const CaptureForm& form, const CalculationState& state, Outcome outcome,
                       const std::string& extra = {});

}  // namespace zyk::cli
