// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A plain sampling of the rays through the three obstacles (the tube's open end, the flat's
// useful ellipse, the drawtube's inner end), written from the model's description in the folded
// telescope, independently of the trace's own geometry and integration.

#include <optional>

#include "trace_design.h"

namespace zyk::test {

// Where one ray ends: lost at the tube's opening or at the flat, or, reflected by the flat, its
// distance from the focuser's axis in the plane `drawtubeEnd` mm from the tube's axis.
struct RayFate {
    bool passesFlatAndTube = false;
    double fromFocuserAxis = 0;
};

// The ray of the star (theta, azimuth) that strikes the primary at (x, y).
RayFate FollowRay(const analysis::TraceDesign& design, double theta, double azimuth, double x,
                  double y, double drawtubeEnd);

struct SampledLight {
    double percent = 0, sigma = 0;
};

// The light of a star (percent of the whole primary) from one jittered ray per cell of an n x n
// grid over the primary, each weighed by the beam's density there; the design's drawtube cuts
// when it has one. sigma bounds the sampling's error from the cells that straddle an edge.
SampledLight SampleLight(const analysis::TraceDesign& design, double theta, double azimuth, int n);

// The farthest from the focuser's axis, at `drawtubeEnd`, of the star's rays that the flat and
// the tube pass: the best of an n x n grid of strike points, then three finer grids around it,
// each a tenth of the one before. Nothing when no sampled ray passes.
std::optional<double> SampleWidestRay(const analysis::TraceDesign& design, double theta,
                                      double azimuth, double drawtubeEnd, int n);

}  // namespace zyk::test
