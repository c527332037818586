// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The points of a stepped search, x := x + step rounded to double, taken many at a time.

#include <cstdint>

#include "numbers.h"

namespace zyk {

// x + step at extended precision, rounded to double: the value one search step stores.
double NextPoint(double x, Ext step);

// A stretch of a stepped sequence that stays inside one binade of the double. There every
// step adds the same double `increment` (the sum is rounded on the same grid, and no sum is a
// tie, which the two parities of the grid confirm), so the j-th point is start + j·increment,
// exactly. Near the binade's edge the count stops short, and the caller takes plain steps.
struct SteppedRun {
    double start = 0;
    double increment = 0;
    std::int64_t count = 0;  // steps from start that At() gives exactly; 0 when none

    double At(std::int64_t j) const;  // 0 <= j <= count
};

SteppedRun SteppedRunFrom(double start, Ext step);

// Just the next point, as a run of one step; it may cross into another binade.
SteppedRun SingleStep(double start, Ext step);

}  // namespace zyk
