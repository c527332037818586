// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The traced light averaged over the whole disk of an eyepiece's field in the focal plane.

#include <optional>
#include <vector>

#include "parallel_items.h"
#include "trace_design.h"

namespace zyk::analysis {

// Percentage points: the bound on each level's error estimate (the azimuth's trapezoid
// rule, each radial piece) for every disk's mean. The estimates are loose: on vignetted fields
// the means come within about 1e-9 percentage points of integrations a hundred times tighter.
inline constexpr double kAreaMeanTolerance = 1e-5;

// The traced light (percent) averaged over the disk of radius `radiusMm` around the field's
// centre, weighted by area: (2 / (pi R²)) ∫ G(psi) dpsi over the azimuth from 0 to pi, G the
// integral of r · light along the azimuth from the centre out to R. Along each azimuth the light
// is exactly 100 out to where the trace proves that no obstacle (the flat, the tube, the
// drawtube) cuts yet (found by bisection on that proof; for stars walked along their edges,
// where the rim's clearance of the obstacle goes through 0, by Brent's method); beyond, one
// Gauss-Kronrod piece from each obstacle's onset, in a variable that smooths the light's bend
// there, split further only if its error estimate asks (with a drawtube, first where the order
// of the obstacles around the stars' region changes: an edge leaves it or a corner crosses
// another edge, and the light bends there). The azimuth by the trapezoid rule (G is smooth and
// periodic), the steps halved until the mean settles; the azimuths on every thread, so the
// result does not depend on their number. Every tolerance times the design's ToleranceScale.
// Nothing when stopped.
std::optional<double> TraceFieldAreaMean(const TraceDesign& design, double radiusMm,
                                         const RunControl& control,
                                         double tolerance = kAreaMeanTolerance);

// The same for several radii at once, every radius' G at the same azimuths: each mean as
// accurate as alone. In the radii's order; nothing when stopped.
std::optional<std::vector<double>> TraceFieldAreaMeans(const TraceDesign& design,
                                                       const std::vector<double>& radiiMm,
                                                       const RunControl& control,
                                                       double tolerance = kAreaMeanTolerance);

// The mean around the circle of a star `thetaRadians` from the axis, over the azimuth from 0
// to 180 degrees (the other half mirrors it), on the calling thread: adaptive Gauss-Kronrod
// (15 points) from two halves, to `tolerance` percentage points pro rata.
double TraceAzimuthMean(const TraceDesign& design, double thetaRadians, double tolerance);

}  // namespace zyk::analysis
