// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The traced illumination of a finished calculation, beside the panel's own model: what
// zyk-calc --illumination / --profile prints and the "Éclairement du champ" window draws.

#include <functional>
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

// One angle: field radius, the three traced directions and the panel's model. With a bore, the
// drawtube racked out for the design's own eyepiece (y = 0) cuts too.
ProfilePoint TraceAngle(const CalculationState& finished, double angleDeg,
                        std::optional<double> bore = std::nullopt);

// The eyepiece's field edge, in degrees on the sky: half the true field.
double EyepieceEdgeDeg(const CalculationState& finished);

struct FieldReport {
    FieldProfile profile;
    FieldContours contours;
    EdgeStatistics edge;
    std::optional<FieldMap> map;
    // With a bore: where the drawtube's inner end lies for the design's own eyepiece (racked
    // out by 'x': DrawtubeInnerEnd with y = 0), and the clear diameter that eyepiece's field
    // needs there (TraceBoreNeeded, mm rounded up to 0.01). Nothing without a bore.
    std::optional<double> drawtubeEnd;
    std::optional<double> boreNeeded;
    bool cancelled = false;
};

// Whether a report's profile carries the panel's model. The model runs the core's whole edge
// search at every point, which on a design whose searches are bound by rounding takes far
// longer than the trace: a window shows the traced curves first and adds the model after.
enum class PanelCurve { With, Later };

// The profile (with the panel's model, or NaN there for Later), its contour radii and the edge
// figures; the map too when mapSize > 0, over the profile's range (which holds the eyepiece's
// whole field). With a bore (mm), the focuser's drawtube racked out for the design's own eyepiece
// cuts too, and the report holds the bore that eyepiece needs. Every star integrated by `method`.
FieldReport TraceFieldReport(const CalculationState& finished, const RunControl& control,
                             int mapSize = 0, PanelCurve panel = PanelCurve::With,
                             std::optional<double> bore = std::nullopt,
                             TraceMethod method = TraceMethod::AlongEdge);

// The panel's model at every point of a profile traced without it, on the control's threads
// (the control's stop request also stops each point's edge search). `done` is called from the
// worker threads with each point's index once it has its model. False when stopped.
bool AddPanelModel(const CalculationState& finished, FieldProfile& profile,
                   const RunControl& control,
                   const std::function<void(std::size_t index)>& done = {});

}  // namespace zyk::analysis
