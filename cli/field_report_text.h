// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// zyk-calc --illumination and --profile: the traced illumination beside the panel's model.

#include <string>
#include <vector>

#include "field_report.h"
#include "report.h"

namespace zyk::cli {

std::string IlluminationText(const std::vector<analysis::ProfilePoint>& points);
std::string ProfileText(const analysis::FieldReport& report, const CalculationState& finished);

// The members that --json adds: {"illumination": [...]}, and {"profile", "contours", "edge"}.
Json IlluminationJson(const std::vector<analysis::ProfilePoint>& points);
Json ProfileJson(const analysis::FieldReport& report, const CalculationState& finished);

}  // namespace zyk::cli
