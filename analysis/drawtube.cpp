// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawtube.h"

#include "numbers.h"
#include "panel_figures.h"
#include "records.h"

namespace zyk::analysis {

// Derives the drawtube's inner end and its protrusion from DistanceC, and attaches an opening to a
// trace design.
double DrawtubeInnerEnd(const TDesignValues& values, double eyepieceY) {
    const double travel = Store(FocusTravel(values.FocusMargin, eyepieceY));
    if (travel < 0) return values.DistanceC;
    return Store(static_cast<Ext>(values.DistanceC) + travel);
}

double DrawtubeProtrusion(const TDesignValues& values) {
    // Negated so that a NaN length also gives 0.
    if (!(values.DistanceC < values.TubeHalfInner)) return 0;
    return Store(static_cast<Ext>(values.TubeHalfInner) - values.DistanceC);
}

TraceDesign WithDrawtube(TraceDesign design, std::optional<double> bore, double innerEnd) {
    // Without a bore, a Drawtube already in the design stays; it is not cleared.
    if (bore) design.Drawtube = DrawtubeOpening{*bore, innerEnd};
    return design;
}

}  // namespace zyk::analysis
