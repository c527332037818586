// SPDX-License-Identifier: GPL-3.0-or-later
#include "edge_statistics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <vector>

#include "field_illumination.h"
#include "gauss_kronrod.h"

namespace zyk::analysis {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kInitialPieces = 8;
constexpr int kMaxRounds = 12;
constexpr double kMeanTolerance = 1e-5;  // percentage points

struct Piece {
    double a, b;
};

}  // namespace

EdgeStatistics TraceEdgeStatistics(const TraceDesign& design, double edgeAngleDeg,
                                   const RunControl& control) {
    EdgeStatistics result;
    const double theta = edgeAngleDeg * kPi / 180;
    std::map<double, double> seen;  // azimuth -> percent, every node evaluated
    std::vector<Piece> open;
    for (int k = 0; k < kInitialPieces; ++k)
        open.push_back({kPi * k / kInitialPieces, kPi * (k + 1) / kInitialPieces});

    // Round by round, every open piece's nodes in parallel: the same pieces and nodes whatever
    // the number of threads.
    double mean = 0;
    for (int round = 0; !open.empty(); ++round) {
        std::vector<double> percent(open.size() * 15);
        const auto trace = [&](std::int64_t item) {
            const Piece& p = open[item / 15];
            percent[item] = TracedIllumination(design, theta,
                                               KronrodNode(p.a, p.b, static_cast<int>(item % 15)));
            return true;
        };
        if (RunItems(static_cast<std::int64_t>(percent.size()), trace, control).stopped) {
            result.cancelled = true;
            return result;
        }
        std::vector<Piece> refine;
        for (std::size_t k = 0; k < open.size(); ++k) {
            const Piece& p = open[k];
            const auto [kronrod, gauss] = SumKronrod([&](int i) {
                const double v = percent[15 * k + i];
                seen[KronrodNode(p.a, p.b, i)] = v;
                return v;
            });
            const double half = 0.5 * (p.b - p.a);
            if (round + 1 >= kMaxRounds ||
                std::fabs(kronrod - gauss) * half / kPi <= kMeanTolerance * (p.b - p.a) / kPi) {
                mean += kronrod * half / kPi;
            } else {
                refine.push_back({p.a, 0.5 * (p.a + p.b)});
                refine.push_back({0.5 * (p.a + p.b), p.b});
            }
        }
        open = std::move(refine);
    }
    result.mean = std::clamp(mean, 0.0, 100.0);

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
