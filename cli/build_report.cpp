// SPDX-License-Identifier: GPL-3.0-or-later
#include "build_report.h"

#include "build_dimensions.h"
#include "build_words.h"
#include "number_text.h"
#include "translate.h"

namespace zyk::cli {

// Writes the build dimensions of a finished calculation as JSON and as text. Both functions walk
// the same BuildLines list, so a dimension added there reaches both outputs, under its key in one
// and its caption in the other.
Json BuildJson(const CalculationState& finished) {
    Json build = Json::object();
    for (const analysis::BuildLine& line :
         analysis::BuildLines(analysis::BuildDimensionsOf(finished)))
        build[line.key] = line.value ? JsonFigure(*line.value) : Json(nullptr);
    return Json{{"build", build}};
}

// Only the text follows the presentation; BuildValueText also words a missing value.
std::string BuildText(const CalculationState& finished, const Presentation& presentation) {
    std::string text = std::string("\n") + Tr("Cotes de construction :") + "\n";
    for (const analysis::BuildLine& line :
         analysis::BuildLines(analysis::BuildDimensionsOf(finished)))
        text += "  " + words::BuildCaption(line.dimension) + " = " +
                words::BuildValueText(line, presentation) + "\n";
    return text;
}

}  // namespace zyk::cli
