// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One star's surviving weight, walked along its region's edge: the corners where the bounding
// obstacle changes, then each smooth arc between two corners by Gauss-Kronrod rules.

#include <optional>
#include <utility>
#include <vector>

#include "beam_model.h"
#include "beam_region.h"

namespace zyk::analysis {

// The weight of the rays that pass every obstacle, seen from `inside` (FindInside). `tolerance`
// bounds each arc's error estimate per radian of its turn around `inside`, in weight. With
// `watchSlivers` an obstacle that comes near the edge between two nodes is searched for the
// sliver it may cut there. `limits`, when given, receives every node's direction (radians, in
// [0, 2 pi)) and the obstacle bounding the edge there ('R', 'F', 'T' or 'D'). Nothing when the
// corners do not settle after kMaxRestarts directions added to the first ring.
std::optional<double> WalkedWeight(const BeamModel& m, Point inside, bool watchSlivers,
                                   double tolerance,
                                   std::vector<std::pair<double, char>>* limits = nullptr);

}  // namespace zyk::analysis
