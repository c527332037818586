// SPDX-License-Identifier: GPL-3.0-or-later
// The edge's least and mean against the method they replaced: adaptive Gauss-Kronrod over the
// plain azimuth from eight pieces, every node a traced star, and a golden-section search for the
// least between the smallest node's neighbours, down to 1e-9 rad.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "calculer_run.h"
#include "drawtube.h"
#include "edge_statistics.h"
#include "field_illumination.h"
#include "gauss_kronrod.h"
#include "golden_designs.h"

namespace zyk::analysis {
namespace {

constexpr double kPi = std::numbers::pi;

EdgeStatistics GoldenSectionEdgeStatistics(const TraceDesign& design, double edgeAngleDeg) {
    EdgeStatistics result;
    const double theta = edgeAngleDeg * kPi / 180;
    std::map<double, double> seen;
    std::vector<KronrodPiece> pieces;
    for (int k = 0; k < 8; ++k) pieces.push_back({kPi * k / 8, kPi * (k + 1) / 8});
    const auto light = [&](double azimuth) {
        const double percent = TracedIllumination(design, theta, azimuth);
        seen[azimuth] = percent;
        return percent;
    };
    const KronrodSettings settings{.tolerance = 1e-5, .scale = kPi, .maxDepth = 11};
    result.mean =
        std::clamp(*AdaptiveKronrod(std::move(pieces), settings, EveryNode(light)), 0.0, 100.0);
    light(0.0);
    light(kPi);
    const auto best = std::min_element(
        seen.begin(), seen.end(), [](const auto& l, const auto& r) { return l.second < r.second; });
    double lo = best == seen.begin() ? best->first : std::prev(best)->first;
    double hi = std::next(best) == seen.end() ? best->first : std::next(best)->first;
    double least = best->second, where = best->first;
    const double golden = (std::sqrt(5.0) - 1) / 2;
    double x1 = hi - golden * (hi - lo), x2 = lo + golden * (hi - lo);
    double f1 = TracedIllumination(design, theta, x1), f2 = TracedIllumination(design, theta, x2);
    while (hi - lo > 1e-9) {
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
    result.least = least;
    result.leastAzimuthDeg = where * 180 / kPi;
    return result;
}

// Golden designs where the flat alone, the flat and the tube, or nothing cut at their edges, and
// two with the default design's drawtube of 47.5 mm racked out by 'x'; each at its eyepiece's
// edge and beyond it. Across all the golden designs at 1, 1.3 and 1.7 times their edges the
// two methods differ by at most 1.8e-7 points in the least and 7.1e-7 in the mean.
TEST(EdgeStatistics, AgreesWithTheGoldenSectionSearchItReplaced) {
    struct Case {
        int line;
        std::optional<double> bore;
    };
    const Case cases[] = {{1, std::nullopt},   {5, std::nullopt}, {61, std::nullopt},
                          {115, std::nullopt}, {4, 47.5},         {5, 47.5}};
    int dimmed = 0;
    for (const Case& c : cases) {
        const test::CalculerRun run = test::FinishedDesign(test::GoldenTexts(c.line));
        const TraceDesign design =
            WithDrawtube(TraceDesignOf(run.state.DesignValues, run.state.DesignResults), c.bore,
                         DrawtubeInnerEnd(run.state.DesignValues, 0));
        for (const double share : {1.0, 1.3}) {
            SCOPED_TRACE("golden design " + std::to_string(c.line) +
                         (c.bore ? " with the drawtube" : "") + ", " + std::to_string(share));
            const double edge = share * run.state.DesignResults.TrueField / 2;
            const EdgeStatistics now = TraceEdgeStatistics(design, edge, {});
            const EdgeStatistics before = GoldenSectionEdgeStatistics(design, edge);
            EXPECT_NEAR(now.least, before.least, 1e-5);
            EXPECT_NEAR(now.mean, before.mean, 5e-6);
            // Where the light varies along the circle, its least lies at the same azimuth.
            if (before.mean - before.least > 0.01) {
                EXPECT_NEAR(now.leastAzimuthDeg, before.leastAzimuthDeg, 0.5);
                ++dimmed;
            }
        }
    }
    EXPECT_GE(dimmed, 6);
}

}  // namespace
}  // namespace zyk::analysis
