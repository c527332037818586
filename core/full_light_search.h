// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace zyk {

// Moves the apex of the cone based on the whole primary beyond the focal plane, in steps of
// 0.1, then back by 0.001, then on by 0.000001 mm, until the flat's useful major axis is just
// filled. Starts from the state of the first solve, which it expects in DesignResults.
void FullLightSearch();

// One trial of the edge illumination: from the apex at SearchDistance/ConeLength, steps of
// `step` mm until RequiredMajorAxis is no longer below the useful major axis.
void ZoneSearch(double radius, long double step);

// Stepped: one step and one solve at a time, the definition itself. Accelerated: jumps over
// the steps where the test surely keeps its outcome and ends on the same point, with the same
// solver outputs, as the stepped search. Both leave DesignResults bit for bit alike.
enum class SearchMode { Stepped, Accelerated };
void SetSearchMode(SearchMode mode);
SearchMode CurrentSearchMode();

// What the searches did since the counters were last cleared (assign {} to clear).
struct SearchCounters {
    std::uint64_t points = 0;  // points a stepped search visits: steps taken or jumped over
    std::uint64_t solves = 0;  // SolveDiagonal calls actually made
    std::uint64_t jumps = 0;
    std::uint64_t replays = 0;  // jumps whose landing failed the test, redone step by step
};
SearchCounters& SearchCount();

}  // namespace zyk
