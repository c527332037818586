// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "calculation.h"
#include "form_adapter.h"
#include "presentation.h"

namespace zyk::cli {

// Every JSON zyk-calc writes: members keep the order in which they are added.
using Json = nlohmann::ordered_json;

size_t CodePoints(std::string_view text);

// A figure: null when it does not exist (NaN or infinite), otherwise the double itself, which
// the text reads back to exactly.
Json JsonFigure(double value);
// The result lines as an object, res names to texts, top to bottom.
Json JsonLines(const std::function<std::string(Caption)>& text);

// The document as zyk-calc prints it: indented, UTF-8, one line feed at the end.
std::string JsonText(const Json& document);

// How the run ended; nothing when an error ended it.
using Outcome = std::optional<RunOutcome>;

// The run's outcome in the words of --json, "error" for none.
std::string_view OutcomeName(Outcome outcome);

// The rows as the window shows them (the DistanceA caption, then caption and text of each result
// row, top to bottom), or the messages of a refused design.
std::string TextReport(const PanelTexts& panel, Outcome outcome);

// The report of one run: "label26", "outcome", "messages", "lines", "values", "results".
Json RunJson(const PanelTexts& panel, const CalculationState& state, Outcome outcome);

// What --json prints: "units" first when the texts are in inches (numbers stay in millimetres),
// the run's report, then every member of `extra` in its order. This is where
// further figures join the report: each feature builds its own members (an object such as
// {"illumination": [...]}, {"thin": {...}}) and main merges them into `extra`.
std::string JsonReport(const PanelTexts& panel, const CalculationState& state, Outcome outcome,
                       const Json& extra = Json::object(),
                       LengthUnit unit = LengthUnit::Millimetre);

}  // namespace zyk::cli
