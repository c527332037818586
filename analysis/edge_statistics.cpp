// SPDX-License-Identifier: GPL-3.0-or-later
#include "edge_statistics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "field_illumination.h"
#include "gauss_kronrod.h"

namespace zyk::analysis {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kInitialPieces = 8;
constexpr int kMaxDepth = 11;
constexpr double kMeanTolerance = 1e-5;  // percentage points

}  // namespace

EdgeStatistics TraceEdgeStatistics(const TraceDesign& design, double edgeAngleDeg,
                                   const RunControl& control) {
    EdgeStatistics result;
    const double theta = edgeAngleDeg * kPi / 180;
    std::map<double, double> seen;  // azimuth -> percent, every node evaluated
    std::vector<KronrodPiece> pieces;
    for (int k = 0; k < kInitialPieces; ++k)
        pieces.push_back({kPi * k / kInitialPieces, kPi * (k + 1) / kInitialPieces});

    // Round by round, every open piece's nodes in parallel: the same pieces and nodes whatever
    // the number of threads.
    const auto traceRound = [&](std::span<const double> azimuths, std::span<double> percent) {
        const auto trace = [&](std::int64_t item) {
            percent[item] = TracedIllumination(design, theta, azimuths[item]);
            return true;
        };
        if (RunItems(static_cast<std::int64_t>(azimuths.size()), trace, control).stopped)
            return false;
        for (std::size_t i = 0; i < azimuths.size(); ++i) seen[azimuths[i]] = percent[i];
        return true;
    };
    const KronrodSettings settings{
        .tolerance = kMeanTolerance, .scale = kPi, .maxDepth = kMaxDepth};
    const std::optional<double> mean = AdaptiveKronrod(std::move(pieces), settings, traceRound);
    if (!mean) {
        result.cancelled = true;
        return result;
    }
    result.mean = std::clamp(*mean, 0.0, 100.0);

    // The least: the smallest sample, then golden-section search between its neighbours.
    seen[0] = TracedIllumination(design, theta, 0.0);
    seen[kPi] = TracedIllumination(design, theta, kPi);
    auto best = std::min_element(seen.begin(), seen.end(),
                                 [](const auto& l, const auto& r) { return l.second < r.second; });
    double lo = best == seen.begin() ? best->first : std::prev(best)->first;
    double hi = std::next(best) == seen.end() ? best->first : std::next(best)->first;
    double least = best->second, where = best->first;
    const double golden = (std::sqrt(5.0) - 1) / 2;
    double x1 = hi - golden * (hi - lo), x2 = lo + golden * (hi - lo);
    double f1 = TracedIllumination(design, theta, x1), f2 = TracedIllumination(design, theta, x2);
    while (hi - lo > 1e-9 && !control.StopRequested()) {
        if (f1 <= f2) {
            hi = x2, x2 = x1, f2 = f1;
            x1 = hi - golden * (hi - lo);
            f1 = TracedIllumination(design, theta, x1);
        } else {
            lo = x1, x1 = x2, f1 = f2;
            x2 = lo + golden * (hi - lo);
            f2 = TracedIllumination(design, theta, x2);
        }
        if (f1 < least) least = f1, where = x1;
        if (f2 < least) least = f2, where = x2;
    }
    result.cancelled = control.StopRequested();
    result.least = least;
    result.leastAzimuthDeg = where * 180 / kPi;
    return result;
}

}  // namespace zyk::analysis
