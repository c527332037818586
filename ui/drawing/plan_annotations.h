// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plan's words on paper: the dimensions, notes and titles hung on the geometry of
// analysis/plan_geometry.h, written in the program's language with the figures' formatter, and
// where they stand on paper (offsets, rows of dimensions). The geometry knows none of this.

#include <optional>
#include <string>
#include <vector>

#include "calculation_state.h"
#include "plan_geometry.h"
#include "presentation.h"

namespace zyk::ui {

using analysis::PlanPoint;

// A dimension between two points: its line runs parallel to them, `offsetMm` (on the drawing,
// in the model's millimetres) plus `tier` rows of the painter's spacing (on paper) away from
// them, on the side of the normal (-dy, dx) of from→to when `side` is +1, the other when -1.
struct PlanDimension {
    PlanPoint from, to;
    int side = 1;
    double offsetMm = 0;
    int tier = 1;
    std::string text;
    // For a dimension too short to hold its text: the text stands there instead (moved by
    // textDx, textDy paper millimetres), level, with a leader to the dimension line.
    std::optional<PlanPoint> textAt = std::nullopt;
    double textDx = 0, textDy = 0;
};

// A note on a point, with a leader line from the point to the text's anchor: textAt moved by
// (dx, dy) paper millimetres, so that it keeps clear of the drawing at any scale. The text
// (lines separated by '\n') starts at the anchor (align 1), ends there (-1) or is centred on it
// (0), its first line's baseline through it.
struct PlanNote {
    PlanPoint at, textAt;
    double dx = 0, dy = 0;
    int align = 1;
    std::string text;
};

// A view's words: its title, its dimensions and its notes.
struct PlanLabels {
    std::string title;
    std::vector<PlanDimension> dimensions;
    std::vector<PlanNote> notes;
};

// How the two views share the paper: side by side on the tube's axis (a landscape page, the
// window), or the end view under the section, the legend beside it (a portrait page).
enum class PlanArrangement { Beside, Stacked };

// The plan as drawn: the telescope's geometry and the words on both views.
struct PlanDrawing {
    std::string designation;
    analysis::PlanGeometry geometry;
    PlanLabels section, endView;
    PlanArrangement arrangement = PlanArrangement::Beside;
};

// `finished`: the state of a run that completed; `bore`: the user's drawtube, as for
// PlanGeometryOf.
PlanDrawing PlanDrawingOf(const CalculationState& finished, const std::string& designation,
                          std::optional<double> bore, const Presentation& presentation);
// The words on a geometry already built (on a worker) from `finished`; on the GUI thread.
PlanDrawing LabelledPlan(analysis::PlanGeometry geometry, const CalculationState& finished,
                         const std::string& designation, const Presentation& presentation);

// "Le porte-oculaire rentré dépasse de N mm dans le tube" (N with one decimal), or nothing when
// it does not stick in. `lineBreak` parts it in two lines after "dépasse", for a drawing's note.
std::optional<std::string> ProtrusionText(double protrusion, const Presentation& presentation,
                                          bool lineBreak = false);

}  // namespace zyk::ui
