// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The focuser's drawtube as the ray trace sees it: where its inner end lies for an eyepiece, how
// far the racked-in drawtube sticks into the tube, and the trace design that carries it.

#include <optional>

#include "trace_design.h"

namespace zyk {
struct TDesignValues;
}

namespace zyk::analysis {

// mm from the tube's axis: the drawtube's inner end for an eyepiece whose focus lies `eyepieceY`
// from its shoulder. Racked in it lies at C; racked out by the travel 'x' - y (rounded as the
// eyepiece table's "course nécessaire") it lies that much farther. When the travel is negative
// the focus is out of reach and the focuser stays racked in, at C. The design's own eyepiece,
// whose y is not known, counts as y = 0.
double DrawtubeInnerEnd(const TDesignValues& values, double eyepieceY);

// How far the racked-in drawtube sticks into the tube (mm): the tube's inner radius minus C
// when C lies inside it, else 0. The trace does not follow its shadow on the incoming light.
double DrawtubeProtrusion(const TDesignValues& values);

// The design with a drawtube of that clear diameter whose inner end lies `innerEnd` mm from the
// tube's axis; without a bore, the design unchanged.
TraceDesign WithDrawtube(TraceDesign design, std::optional<double> bore, double innerEnd);

}  // namespace zyk::analysis
