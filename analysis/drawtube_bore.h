// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drawtube's clear diameter that an eyepiece's field needs: from the traced rays, the
// farthest that the light which the flat and the tube pass lies from the focuser's axis at the
// drawtube's inner end.

#include <optional>

#include "parallel_items.h"
#include "trace_design.h"

namespace zyk::analysis {

// The farthest from the focuser's axis, in the plane `fromTubeAxis` mm from the tube's axis,
// that a ray of the star (theta, azimuth as for TracedIllumination) crosses, among the rays that
// the flat and the tube pass (a drawtube of the design is left out). Nothing when none passes.
std::optional<double> FarthestRayMm(const TraceDesign& design, double thetaRadians,
                                    double azimuthRadians, double fromTubeAxis);

// Whether the design's drawtube cuts none of the star's light that the flat and the tube pass:
// proved against the whole beam (ProvedUncut), or, where the flat or the tube already cuts, its
// farthest passing ray found inside the bore. That is where the light bends when the drawtube
// starts to cut, which the proof alone places too soon once the flat cuts the rays it would cut
// first. Without a drawtube, true.
bool DrawtubeSparesPassingLight(const TraceDesign& design, double thetaRadians,
                                double azimuthRadians);

// The clear diameter (mm) that a drawtube whose inner end lies `fromTubeAxis` mm from the tube's
// axis needs so as to cut none of the light that the flat and the tube pass to the field of
// radius `fieldRadiusMm` in the focal plane: twice the farthest ray over the field's stars, plus
// 1e-6 mm for the searches' own precision, rounded up to the next 0.01 mm; 0 when no ray passes.
// The farthest ray lies on the field's edge (the image moves outwards while the section of the
// beam around it shrinks no faster than the flat bounds it); the edge circle is searched and the
// inside of the field is sampled to check that nothing there lies farther out. On the control's
// threads; nothing when stopped.
// Whether a drawtube of clear diameter `bore` cuts light that a field needing `boreNeeded`
// (TraceBoreNeeded) receives: every report says "cuts" by this one rule.
inline bool BoreCutsLight(double boreNeeded, double bore) {
    return boreNeeded > bore;
}

std::optional<double> TraceBoreNeeded(const TraceDesign& design, double fromTubeAxis,
                                      double fieldRadiusMm, const RunControl& control = {});

}  // namespace zyk::analysis
