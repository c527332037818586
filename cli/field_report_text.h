// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// zyk-calc --illumination and --profile: the traced illumination beside the panel's model.

#include <optional>
#include <string>
#include <vector>

#include "field_report.h"
#include "presentation.h"
#include "report.h"

namespace zyk::cli {

// The traced points, with the thin-mirror model's light of the finished design beside them.
std::string IlluminationText(const std::vector<analysis::ProfilePoint>& points,
                             const CalculationState& finished, const Presentation& presentation);
// With a bore, the drawtube of the design's eyepiece and the bore it needs after the edge.
std::string ProfileText(const analysis::FieldReport& report, const CalculationState& finished,
                        const Presentation& presentation,
                        std::optional<double> bore = std::nullopt);

// The members that --json adds: {"illumination": [...]}, and {"profile", "contours", "edge"}.
// Each point of "illumination" also has "thin", the thin-mirror model's light.
Json IlluminationJson(const std::vector<analysis::ProfilePoint>& points,
                      const CalculationState& finished);
Json ProfileJson(const analysis::FieldReport& report, const CalculationState& finished);

}  // namespace zyk::cli
