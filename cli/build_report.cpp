// SPDX-License-Identifier: GPL-3.0-or-later
#include "build_report.h"

#include <nlohmann/json.hpp>

#include "build_dimensions.h"

namespace zyk::cli {

std::string BuildJsonMember(const CalculationState& finished) {
    nlohmann::ordered_json build = nlohmann::ordered_json::object();
    for (const analysis::BuildLine& line :
         analysis::BuildLines(analysis::BuildDimensionsOf(finished))) {
        if (line.value)
            build[line.key] = *line.value;
        else
            build[line.key] = nullptr;
    }
    // Two more blanks on every line: the member sits inside the report's object.
    std::string text = build.dump(2);
    std::string indented = "  \"build\": ";
    for (char c : text) {
        indented += c;
        if (c == '\n') indented += "  ";
    }
    return indented;
}

std::string BuildText(const CalculationState& finished) {
    std::string text = "\nCotes de construction :\n";
    for (const analysis::BuildLine& line :
         analysis::BuildLines(analysis::BuildDimensionsOf(finished)))
        text += "  " + line.caption + " = " + analysis::BuildValueText(line) + "\n";
    return text;
}

}  // namespace zyk::cli
