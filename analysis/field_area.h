// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The traced light averaged over the whole disk of an eyepiece's field in the focal plane.

#include <optional>
#include <vector>

#include "parallel_items.h"
#include "trace_design.h"

namespace zyk::analysis {

// Percentage points: the error bound each piece of the area mean and of each azimuth mean
// inside it must meet, pro rata to its width. The bound is loose: on vignetted fields it gives
// the mean to about 1e-8 percentage points (against starts split 4 to 32 times finer).
inline constexpr double kAreaMeanTolerance = 1e-5;

// The traced light (percent) averaged over the disk of radius `radiusMm` around the field's
// centre, weighted by area: (2 / R²) ∫ r · m(r) dr, m(r) the mean around the circle of radius r.
// Both integrals are adaptive Gauss-Kronrod (15 points), the radius in eighths to start with,
// the azimuth in halves; the radius' nodes on every thread, so the result does not depend on
// their number. Nothing when stopped.
std::optional<double> TraceFieldAreaMean(const TraceDesign& design, double radiusMm,
                                         const RunControl& control,
                                         double tolerance = kAreaMeanTolerance);

// The same for several radii at once, from one integration over the widest disk split at every
// radius: each mean as accurate as alone, for about the cost of the widest. In the radii's
// order; nothing when stopped.
std::optional<std::vector<double>> TraceFieldAreaMeans(const TraceDesign& design,
                                                       const std::vector<double>& radiiMm,
                                                       const RunControl& control,
                                                       double tolerance = kAreaMeanTolerance);

// The mean around the circle of a star `thetaRadians` from the axis, over the azimuth from 0
// to 180 degrees (the other half mirrors it), on the calling thread.
double TraceAzimuthMean(const TraceDesign& design, double thetaRadians, double tolerance);

}  // namespace zyk::analysis
