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
bool NoRayPasses(const BeamModel& m);

}  // namespace zyk::analysis
