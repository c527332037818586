// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How far a stepped search may jump without passing a point where its loop would have stopped.

#include <cstdint>

#include "numbers.h"
#include "records.h"
#include "stepped_sequence.h"

namespace zyk {

// The loop's test: go on while RequiredMajorAxis is below the target, or above it.
enum class GoOnWhile { Below, Above };

inline bool GoesOn(const TDesignResults& r, GoOnWhile test) {
    return test == GoOnWhile::Below ? r.RequiredMajorAxis < r.UsefulMajorAxis
                                    : r.RequiredMajorAxis > r.UsefulMajorAxis;
}

// √2·d·tan 2θ with tan θ = radius / coneLength: what the solver's steps give without rounding
// (within a few units of the extended format).
Ext ModelMajorAxis(double radius, double searchDistance, double coneLength);

// A proven bound on |SolveDiagonal's RequiredMajorAxis / (√2·d·tan 2θ) − 1| for a cone whose
// half angle θ is below 45 degrees (coneLength > radius): about 7 units of the double's last
// place for narrow cones, plus 0.8·cot(45° − θ) units near 45 degrees. It never decreases as
// θ grows, so the bound at a run's widest cone covers the whole run.
Ext SolverRelativeErrorBound(double radius, double coneLength);

// The largest j <= limit (found by bisection; a smaller one is still safe) such that at every
// point 1..j of the two runs, taken together, the solver's RequiredMajorAxis surely passes the
// test against the target, whatever its rounding. 0 when nothing can be promised.
std::int64_t SafeSteps(const SteppedRun& distance, const SteppedRun& cone, std::int64_t limit,
                       double radius, double target, GoOnWhile test);

}  // namespace zyk
