// SPDX-License-Identifier: GPL-3.0-or-later
#include "edge_statistics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <vector>

#include "field_illumination.h"

namespace zyk::analysis {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kInitialPieces = 8;
constexpr int kMaxRounds = 12;
constexpr double kMeanTolerance = 1e-5;  // percentage points

constexpr std::array<double, 8> kKronrodNodes{
    0.991455371120812639206854697526329, 0.949107912342758524526189684047851,
    0.864864423359769072789712788640926, 0.741531185599394439863864773280788,
    0.586087235467691130294144845693013, 0.405845151377397166906606412076961,
    0.207784955007898467600689403773245, 0.000000000000000000000000000000000};
constexpr std::array<double, 8> kKronrodWeights{
    0.022935322010529224963732008058970, 0.063092092629978553290700663189204,
    0.104790010322250183839876322541518, 0.140653259715525918745189590510238,
    0.169004726639267902826583426598550, 0.190350578064785409913256402421014,
    0.204432940075298892414161999234649, 0.209482141084727828012999174891714};
constexpr std::array<double, 4> kGaussWeights{
    0.129484966168869693270611432679082, 0.279705391489276667901467771423780,
    0.381830050505118944950369775488975, 0.417959183673469387755102040816327};

double Node(double a, double b, int i) {
    const double x = i < 8 ? -kKronrodNodes[i] : kKronrodNodes[14 - i];
    return 0.5 * (a + b) + 0.5 * (b - a) * x;
}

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
        if (!ForEachItem(
                static_cast<int>(percent.size()),
                [&](int item) {
                    const Piece& p = open[item / 15];
                    percent[item] = TracedIllumination(design, theta, Node(p.a, p.b, item % 15));
                },
                control)) {
            result.cancelled = true;
            return result;
        }
        std::vector<Piece> refine;
        for (std::size_t k = 0; k < open.size(); ++k) {
            const Piece& p = open[k];
            double kronrod = 0, gauss = 0;
            for (int i = 0; i < 15; ++i) {
                const double v = percent[15 * k + i];
                seen[Node(p.a, p.b, i)] = v;
                const int j = i < 8 ? i : 14 - i;
                kronrod += kKronrodWeights[j] * v;
                if (j % 2 == 1) gauss += kGaussWeights[j / 2] * v;
            }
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
    while (hi - lo > 1e-9 && !control.Cancelled()) {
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
    result.cancelled = control.Cancelled();
    result.least = least;
    result.leastAzimuthDeg = where * 180 / kPi;
    return result;
}

}  // namespace zyk::analysis
