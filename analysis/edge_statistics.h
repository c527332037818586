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

// Over the azimuth from 0 to 180 degrees (the other half mirrors it). The light is exactly 100
// wherever the trace proves that no obstacle cuts: each obstacle's proof is asked on a grid of
// azimuths and, where it changes, bisected to where that obstacle starts to cut. Between those
// onsets the light is smooth: the mean integrates each stretch that some obstacle cuts by
// adaptive Gauss-Kronrod, in a variable that smooths the light's bend at the onsets, to 1e-5
// percentage points; the least is the smallest of its nodes and of both ends, refined by Brent's
// method between the neighbouring nodes. Fully lit: 100 at azimuth 0.
EdgeStatistics TraceEdgeStatistics(const TraceDesign& design, double edgeAngleDeg,
                                   const RunControl& control);

}  // namespace zyk::analysis
