// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The traced illumination of a finished calculation, beside the panel's own model: what
// zyk-calc --illumination / --profile prints and the "Éclairement du champ" window draws.

#include <optional>
#include <vector>

#include "calculation_state.h"
#include "edge_statistics.h"
#include "field_map.h"
#include "field_profile.h"
#include "trace_design.h"

namespace zyk::analysis {

// The panel's edge illumination run with a true field of twice the angle (degrees) on a copy of
// a finished calculation: at the eyepiece's own field it is the panel's figure.
double PanelModel(const CalculationState& finished, double angleDeg);

// One angle: field radius, the three traced directions and the panel's model.
ProfilePoint TraceAngle(const CalculationState& finished, double angleDeg);

// The eyepiece's field edge, in degrees on the sky: half the true field.
double EyepieceEdgeDeg(const CalculationState& finished);

struct FieldReport {
    FieldProfile profile;
    FieldContours contours;
    EdgeStatistics edge;
    std::optional<FieldMap> map;
    bool cancelled = false;
};

// The profile (with the panel's model), its contour radii and the edge figures; the map too
// when mapSize > 0, over the profile's range (which holds the eyepiece's whole field).
FieldReport TraceFieldReport(const CalculationState& finished, const RunControl& control,
                             int mapSize = 0);

}  // namespace zyk::analysis
