// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A long stretch of a stepped search where only the solver's rounding decides the test: its
// points solved on several threads, the lowest one whose test ends the loop winning.

#include <cstdint>

#include "parallel_items.h"
#include "records.h"
#include "safe_skip.h"
#include "stepped_sequence.h"

namespace zyk {

struct StretchOutcome {
    std::int64_t stop = 0;     // the lowest point whose test ends the loop, 0 for none
    bool fault = false;        // a point below `stop` (anywhere, when none stops) threw
    bool stopped = false;      // the stop request came: nothing else is known
    std::uint64_t solves = 0;  // solver calls made, on all threads
};

// Solves points 1..count of the two runs (exact, so each point is the one the plain steps
// reach) with RunItems, in chunks of 512 points, each on its own copy of `from`. Every point
// below the outcome's stop (or fault) was solved and passed the test; which point wins does
// not depend on the number of threads. Of the control, only the stop request and the thread
// count are used: the points are no progress that a window would show.
StretchOutcome SolveStretch(const TDesignResults& from, const SteppedRun& distance,
                            const SteppedRun& cone, std::int64_t count, double radius,
                            GoOnWhile test, const RunControl& control);

}  // namespace zyk
