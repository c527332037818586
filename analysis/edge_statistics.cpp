// SPDX-License-Identifier: GPL-3.0-or-later
// The light around the edge circle, stretch by stretch. Along the circle an obstacle starts to
// cut where the beam's footprint first reaches its edge; beyond, the light bends like the area
// of the segment that edge cuts off, as the 3/2 power of the distance, and is smooth elsewhere.
// With the onsets as the ends of its stretches and the variable s = u² (3 - 2u) between them
// (s = u² or 1 - (1 - u)² where only one end is an onset), the light is smooth in u: a few
// 15-point rules integrate it, where the plain azimuth needed hundreds of nodes at each bend.
// The onsets come from the trace's proof that an obstacle alone cuts nothing, asked on a grid
// of azimuths and bisected where it changes; an obstacle that cut only between two grid nodes
// would cut a sliver whose light lies far below the tolerance.

#include "edge_statistics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "brent_minimum.h"
#include "brent_root.h"
#include "field_illumination.h"
#include "gauss_kronrod.h"

namespace zyk::analysis {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kGrid = 32;  // steps of the proofs' grid over the half circle
// An onset to pi / 32 / 2^10, about 1e-4 rad: found that much too soon it leaves a bend of
// about its 5/2 power inside the stretch, far below the tolerance; nearer, the proof grows dear
// (its margin shrinks to nothing at the onset).
constexpr int kOnsetBisections = 10;
// Two pieces for the whole half circle: the stretches' light is smooth, and where an obstacle's
// cut meets another's edge inside a stretch the pieces split there as their error asks.
constexpr double kWidestPiece = kPi / 2;
constexpr int kMaxDepth = 11;
constexpr double kMeanTolerance = 1e-5;  // percentage points
// Radians: at a smooth least the light is then within 1e-9 points of it, at a kink (where the
// limiting obstacle changes) within 1e-4.
constexpr double kLeastTolerance = 1e-6;
// Besides the smallest node, every other dip of the nodes within this much of it (percentage
// points) is refined too: its own minimum may lie lower.
constexpr double kDipBand = 0.05;
// A node whose neighbours lie within this much of it (percentage points) is left as it is: the
// light is flat there to the trace's own precision (a tube's opening, centred on the axis, cuts
// every azimuth alike), and a search would only chase rounding.
constexpr double kFlat = 1e-9;

constexpr int kMaxObstacles = 3;
using Uncut = std::array<bool, kMaxObstacles>;

// The obstacles that may cut: the flat, the tube when it clips (B > 0), the drawtube when the
// design has one.
std::vector<Obstacle> Obstacles(const TraceDesign& design) {
    std::vector<Obstacle> list{Obstacle::Flat};
    if (design.DistanceB > 0) list.push_back(Obstacle::Tube);
    if (design.Drawtube) list.push_back(Obstacle::Drawtube);
    return list;
}

// Where obstacle `k` starts or stops cutting, between two grid nodes that the proof told apart.
struct Onset {
    int k = 0, node = 0;  // between grid nodes `node` and `node` + 1
    double azimuth = 0;   // the last azimuth proved uncut
};

// A stretch of the half circle between two onsets (or 0 and pi), over which the same obstacles
// cut; `cut` when any does.
struct Stretch {
    double a = 0, b = 0;
    bool cut = false;
};

// The azimuth of variable v in stretch [a, b] and the derivative d azimuth / dv there: the
// identity, smoothed at each end that is an onset (not 0 or pi, where the circle mirrors itself
// and the light is even).
double Stretched(const Stretch& s, double v, double& slope) {
    const double width = s.b - s.a, u = (v - s.a) / width;
    const bool fromA = s.a > 0, fromB = s.b < kPi;
    if (fromA && fromB) {
        slope = 6 * u * (1 - u);
        return s.a + width * u * u * (3 - 2 * u);
    }
    if (fromA) {
        slope = 2 * u;
        return s.a + width * u * u;
    }
    if (fromB) {
        slope = 2 * (1 - u);
        return s.b - width * (1 - u) * (1 - u);
    }
    slope = 1;
    return v;
}

}  // namespace

EdgeStatistics TraceEdgeStatistics(const TraceDesign& design, double edgeAngleDeg,
                                   const RunControl& control) {
    EdgeStatistics result;
    const double theta = edgeAngleDeg * kPi / 180;
    const std::vector<Obstacle> obstacles = Obstacles(design);
    const int count = static_cast<int>(obstacles.size());
    const auto node = [](int j) { return kPi * j / kGrid; };
    // Walked along the edge, by the rim's clearance of each obstacle: its sign on the grid,
    // and where it changes, its zero by Brent's method. Bisecting on the proof instead costs
    // milliseconds a step near an onset, where the rim's image runs close to the edge along much
    // of its length.
    const bool byClearance = design.Method == TraceMethod::AlongEdge;
    const auto clearance = [&](int k, double azimuth) {
        return UncutClearance(design, theta, azimuth, obstacles[k]);
    };
    const auto uncut = [&](int k, double azimuth) {
        return byClearance ? clearance(k, azimuth) > 0
                           : ProvedUncut(design, theta, azimuth, obstacles[k]);
    };

    // Which obstacle each grid node proves uncut.
    std::vector<Uncut> grid(kGrid + 1);
    if (RunItems(
            kGrid + 1,
            [&](std::int64_t j) {
                for (int k = 0; k < count; ++k) grid[j][k] = uncut(k, node(static_cast<int>(j)));
                return true;
            },
            control)
            .stopped)
        return result.cancelled = true, result;

    // Each change of a proof between neighbouring nodes, bisected.
    std::vector<Onset> onsets;
    for (int j = 0; j < kGrid; ++j)
        for (int k = 0; k < count; ++k)
            if (grid[j][k] != grid[j + 1][k]) onsets.push_back({k, j, 0});
    const auto bisect = [&](std::int64_t item) {
        Onset& o = onsets[item];
        const bool loUncut = grid[o.node][o.k];
        double lo = node(o.node), hi = node(o.node + 1);
        if (byClearance) {
            const auto at = [&](double azimuth) { return clearance(o.k, azimuth); };
            const double atLo = at(lo), atHi = at(hi);
            if ((atLo > 0) != (atHi > 0)) {
                o.azimuth = BrentRoot(at, lo, atLo, hi, atHi, 1e-12);
                return true;
            }
        }
        for (int i = 0; i < kOnsetBisections; ++i) {
            const double mid = 0.5 * (lo + hi);
            (uncut(o.k, mid) == loUncut ? lo : hi) = mid;
        }
        o.azimuth = loUncut ? lo : hi;
        return true;
    };
    if (RunItems(static_cast<std::int64_t>(onsets.size()), bisect, control).stopped)
        return result.cancelled = true, result;

    // The stretches between onsets, and whether anything cuts each.
    std::vector<double> ends{0, kPi};
    for (const Onset& o : onsets) ends.push_back(o.azimuth);
    std::sort(ends.begin(), ends.end());
    ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
    std::vector<Stretch> stretches;
    double lit = 0;  // the length of the stretches that nothing cuts
    for (std::size_t i = 0; i + 1 < ends.size(); ++i) {
        Stretch s{ends[i], ends[i + 1], false};
        const double middle = 0.5 * (s.a + s.b);
        const int j = std::min(static_cast<int>(middle / (kPi / kGrid)), kGrid - 1);
        for (int k = 0; k < count; ++k) {
            bool free = grid[j][k];
            for (const Onset& o : onsets)
                if (o.k == k && o.node == j && middle > o.azimuth) free = grid[j + 1][k];
            s.cut = s.cut || !free;
        }
        if (s.cut)
            stretches.push_back(s);
        else
            lit += s.b - s.a;
    }
    if (stretches.empty()) {
        result.least = 100;
        result.mean = 100;
        return result;
    }

    // The mean: every cut stretch in pieces no wider than kWidestPiece, in its smoothing
    // variable, the nodes of each round on every thread.
    std::vector<KronrodPiece> pieces;
    for (const Stretch& s : stretches) {
        const int parts = std::max(1, static_cast<int>(std::ceil((s.b - s.a) / kWidestPiece)));
        for (int p = 0; p < parts; ++p)
            pieces.push_back({s.a + (s.b - s.a) * p / parts, s.a + (s.b - s.a) * (p + 1) / parts});
    }
    const auto stretchOf = [&](double v) -> const Stretch& {
        std::size_t i = 0;
        while (i + 1 < stretches.size() && v > stretches[i].b) ++i;
        return stretches[i];
    };
    std::vector<std::pair<double, double>> seen;  // azimuth, light: every node traced
    const auto traceRound = [&](std::span<const double> nodes, std::span<double> values) {
        std::vector<double> azimuths(nodes.size()), lights(nodes.size()), slopes(nodes.size());
        for (std::size_t i = 0; i < nodes.size(); ++i)
            azimuths[i] = Stretched(stretchOf(nodes[i]), nodes[i], slopes[i]);
        const auto trace = [&](std::int64_t i) {
            lights[i] = TracedIllumination(design, theta, azimuths[i]);
            return true;
        };
        if (RunItems(static_cast<std::int64_t>(nodes.size()), trace, control).stopped) return false;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            values[i] = lights[i] * slopes[i];
            seen.emplace_back(azimuths[i], lights[i]);
        }
        return true;
    };
    const KronrodSettings settings{
        .tolerance = kMeanTolerance * design.ToleranceScale, .scale = kPi, .maxDepth = kMaxDepth};
    const std::optional<double> cut = AdaptiveKronrod(std::move(pieces), settings, traceRound);
    if (!cut) return result.cancelled = true, result;
    result.mean = std::clamp(100 * lit / kPi + *cut, 0.0, 100.0);

    // The least: both ends of the half circle where they are cut, then every node; refined
    // between its neighbours in the smallest dips.
    for (const double end : {0.0, kPi})
        if (stretchOf(end).cut && stretchOf(end).a <= end && end <= stretchOf(end).b)
            seen.emplace_back(end, TracedIllumination(design, theta, end));
    for (const Stretch& s : stretches)
        for (const double end : {s.a, s.b})
            if (end > 0 && end < kPi) seen.emplace_back(end, 100.0);  // an onset: not yet cut
    std::sort(seen.begin(), seen.end());
    std::size_t smallest = 0;
    for (std::size_t i = 1; i < seen.size(); ++i)
        if (seen[i].second < seen[smallest].second) smallest = i;
    // A dip: a node below a neighbour and above neither (a run of equal nodes is searched no
    // further: the light is flat there). No light at all needs no search.
    std::vector<std::size_t> dips;
    for (std::size_t i = 0; i < seen.size() && seen[smallest].second > 0; ++i) {
        const double here = seen[i].second;
        const double before = i == 0 ? here : seen[i - 1].second;
        const double after = i + 1 == seen.size() ? here : seen[i + 1].second;
        const bool dip = here <= before && here <= after && (here < before || here < after) &&
                         std::max(before, after) - here > kFlat;
        if (i == smallest || (dip && here <= seen[smallest].second + kDipBand)) dips.push_back(i);
    }
    if (dips.empty()) dips.push_back(smallest);
    const auto flat = [&](std::size_t i) {
        const double before = seen[i == 0 ? i : i - 1].second;
        const double after = seen[i + 1 == seen.size() ? i : i + 1].second;
        return std::max(before, after) - seen[i].second <= kFlat;
    };
    // The circle mirrors itself at 0 and pi: a dip there is searched on both sides, where it is
    // a smooth minimum rather than one at the end of its bracket.
    const auto mirrored = [&](double azimuth) {
        return TracedIllumination(design, theta,
                                  azimuth < 0     ? -azimuth
                                  : azimuth > kPi ? 2 * kPi - azimuth
                                                  : azimuth);
    };
    std::vector<MinimumFound> refined(dips.size());
    const auto refine = [&](std::int64_t item) {
        const std::size_t i = dips[item];
        refined[item] = {seen[i].first, seen[i].second};
        if (seen[i].second == 0 || flat(i)) return true;
        const double at = seen[i].first;
        double lo = seen[i == 0 ? 0 : i - 1].first;
        double hi = seen[i + 1 == seen.size() ? i : i + 1].first;
        if (at == 0) lo = -hi;
        if (at == kPi) hi = 2 * kPi - lo;
        if (hi > lo)
            refined[item] = BrentMinimum(mirrored, lo, hi, at, seen[i].second,
                                         kLeastTolerance * design.ToleranceScale);
        refined[item].x = std::fabs(refined[item].x);
        if (refined[item].x > kPi) refined[item].x = 2 * kPi - refined[item].x;
        return true;
    };
    if (RunItems(static_cast<std::int64_t>(dips.size()), refine, control).stopped)
        return result.cancelled = true, result;
    MinimumFound least = refined.front();
    for (const MinimumFound& r : refined)
        if (r.value < least.value || (r.value == least.value && r.x < least.x)) least = r;
    result.least = least.value;
    result.leastAzimuthDeg = least.x * 180 / kPi;
    return result;
}

}  // namespace zyk::analysis
