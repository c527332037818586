// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The illumination around the circle of the eyepiece's field edge.

#include "parallel_items.h"
#include "trace_design.h"

namespace zyk::analysis {

struct EdgeStatistics {
    double least = 0;            // percent, the smallest over the azimuth
    double leastAzimuthDeg = 0;  // where, 0 towards the tube's open end, 180 towards the primary
    double mean = 0;             // percent, averaged over the azimuth
    bool cancelled = false;
};

// The mean is the integral over the azimuth (0 to 180 degrees: the other half mirrors it),
// adaptive Gauss-Kronrod to 1e-5 percentage points; the least is the smallest of its nodes and
// both ends, refined by golden-section search between the neighbouring nodes.
EdgeStatistics TraceEdgeStatistics(const TraceDesign& design, double edgeAngleDeg,
                                   const RunControl& control);

}  // namespace zyk::analysis
