// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the image of the primary's rim proves about a whole star at once: that no counted ray is
// lost (exactly 100 %), or that none passes (exactly 0 %).

#include "beam_model.h"

namespace zyk::analysis {

// Which obstacles a proof weighs; one left out counts as stopping nothing.
struct Weighed {
    bool flat = true, tube = true, drawtube = true;
};

bool NoRayLost(const BeamModel& m, Weighed weighed = {});

// How deep inside the weighed obstacles' openings the image of the primary's rim stays at its
// nearest to their edges, as a share of each opening's size (negative where it crosses one):
// the rim's samples, refined by Brent's method around the nearest. It goes through 0 smoothly
// where the first of them starts to cut as the star moves, which a root finder locates in a
// few steps where bisecting the proof near its edge costs milliseconds a step (the image runs
// close to the edge along much of its length there, and the proof refines it all).
double RimClearance(const BeamModel& m, Weighed weighed = {});
bool NoRayPasses(const BeamModel& m);

}  // namespace zyk::analysis
