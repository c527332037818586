#pragma once
// TEMPORARY instrumentation
namespace zyk::analysis::probe {
inline long stars, nodes, pieces, accepted, restarts, ring, cornerEvals, gauge[8];
inline int phase;  // 0 other, 1 ring, 2 corners, 3 nodes, 4 sliver, 5 climb
inline long hist[8][16];
inline long secantCalls, secantEvals, fallbacks, rimNodes;
}
