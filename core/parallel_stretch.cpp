// SPDX-License-Identifier: GPL-3.0-or-later
#include "parallel_stretch.h"

#include <limits>

#include "solver.h"

namespace zyk {

namespace {

// Small enough that little work goes past the winning point; large enough that the shared
// counters are rarely touched.
constexpr std::int64_t kChunk = 512;
constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::max();

}  // namespace

StretchOutcome SolveStretch(const TDesignResults& from, const SteppedRun& distance,
                            const SteppedRun& cone, std::int64_t count, double radius,
                            GoOnWhile test, const RunControl& control) {
    // A fault ends the loop as a failed test does, at its own point; the lowest of both wins.
    std::atomic<std::int64_t> firstFault{kNone};
    const ItemsOutcome run = RunItems(
        count,
        [&](std::int64_t i) {
            const std::int64_t j = i + 1;
            TDesignResults r = from;
            r.SearchDistance = distance.At(j);
            r.ConeLength = cone.At(j);
            try {
                SolveDiagonal(r, radius);
            } catch (...) {
                std::int64_t lowest = firstFault.load(std::memory_order_relaxed);
                while (i < lowest && !firstFault.compare_exchange_weak(lowest, i)) {
                }
                return false;
            }
            return GoesOn(r, test);
        },
        {.stop = control.stop, .threads = control.threads}, kChunk);
    StretchOutcome outcome;
    outcome.stopped = run.stopped;
    outcome.solves = run.ran;
    if (run.end < count) {
        outcome.fault = firstFault.load() == run.end;
        if (!outcome.fault) outcome.stop = run.end + 1;
    }
    return outcome;
}

}  // namespace zyk
