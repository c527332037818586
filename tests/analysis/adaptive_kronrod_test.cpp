// SPDX-License-Identifier: GPL-3.0-or-later
// The adaptive Gauss-Kronrod driver against integrals worked out by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "gauss_kronrod.h"

namespace zyk::analysis {
namespace {

constexpr double kPi = std::numbers::pi;

// Smooth, with an unbounded derivative at an end, and with a kink: each to its tolerance, a
// mean (scale) included.
TEST(AdaptiveKronrod, ReachesKnownIntegralsWithinTheirTolerance) {
    struct Case {
        std::string name;
        std::function<double(double)> f;
        std::vector<KronrodPiece> pieces;
        double scale, exact;
    };
    const std::vector<Case> cases = {
        {"sin over [0, pi]", [](double x) { return std::sin(x); }, {{0, kPi}}, 1, 2},
        {"mean of sin over [0, pi]",
         [](double x) { return std::sin(x); },
         {{0, kPi}},
         kPi,
         2 / kPi},
        {"sqrt over [0, 1]", [](double x) { return std::sqrt(x); }, {{0, 1}}, 1, 2.0 / 3},
        {"|x - 0.3| over [0, 1] in two pieces",
         [](double x) { return std::fabs(x - 0.3); },
         {{0, 0.5}, {0.5, 1}},
         1,
         0.29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double tolerance = 1e-9;
        const KronrodSettings settings{.tolerance = tolerance, .scale = c.scale, .maxDepth = 30};
        const auto result = AdaptiveKronrod(c.pieces, settings, EveryNode(c.f));
        ASSERT_TRUE(result);
        double width = 0;
        for (const KronrodPiece& p : c.pieces) width += p.b - p.a;
        EXPECT_NEAR(*result, c.exact, tolerance * width / c.scale);
    }
}

// A judge that splits at the kink leaves two smooth pieces that the rule integrates exactly:
// two rounds, and the value to rounding. Without the split the kink costs many rounds.
TEST(AdaptiveKronrod, SplitsWhereTheJudgeSays) {
    const double kink = 0.3;
    const auto f = [&](double x) { return std::fabs(x - kink); };
    int rounds = 0;
    const auto evaluate = [&](std::span<const double> nodes, std::span<double> values) {
        ++rounds;
        for (std::size_t i = 0; i < nodes.size(); ++i) values[i] = f(nodes[i]);
        return true;
    };
    const auto judge = [&](const KronrodPiece& p, std::span<const double>,
                           std::span<const double>) {
        KronrodVerdict verdict;
        if (p.a < kink && kink < p.b) verdict.splitAt = kink;
        return verdict;
    };
    const KronrodSettings settings{.tolerance = 1e-12, .maxDepth = 30};
    const auto split = AdaptiveKronrod({{0, 1}}, settings, evaluate, judge);
    ASSERT_TRUE(split);
    EXPECT_NEAR(*split, 0.29, 1e-15);
    EXPECT_EQ(rounds, 2);

    rounds = 0;
    const auto plain = AdaptiveKronrod({{0, 1}}, settings, evaluate);
    ASSERT_TRUE(plain);
    EXPECT_NEAR(*plain, 0.29, 1e-11);
    EXPECT_GT(rounds, 5);
}

// A bump narrower than the gaps between the nodes of [0, 1] is invisible to both rules: the
// estimate 0 looks exact. A judge that refuses wide pieces makes the driver find it.
TEST(AdaptiveKronrod, RefinesWhatTheJudgeRefuses) {
    // Between the centre node 0.5 and its neighbour 0.6039: a triangle of base 0.02 and height
    // 0.02.
    const auto bump = [](double x) { return std::max(0.0, 0.02 - std::fabs(x - 0.55) * 2); };
    const KronrodSettings settings{.tolerance = 1e-12, .maxDepth = 40};
    const auto blind = AdaptiveKronrod({{0, 1}}, settings, EveryNode(bump));
    ASSERT_TRUE(blind);
    EXPECT_EQ(*blind, 0);

    const auto judge = [](const KronrodPiece& p, std::span<const double>, std::span<const double>) {
        return KronrodVerdict{.refine = p.b - p.a > 0.01};
    };
    const auto seen = AdaptiveKronrod({{0, 1}}, settings, EveryNode(bump), judge);
    ASSERT_TRUE(seen);
    EXPECT_NEAR(*seen, 0.0002, 1e-11);
}

// A piece maxDepth splits deep is accepted as it stands, whatever its error or the judge: the
// driver ends after maxDepth + 1 rounds, the last with 2^maxDepth pieces.
TEST(AdaptiveKronrod, StopsSplittingAtMaxDepth) {
    std::vector<std::size_t> piecesPerRound;
    const auto evaluate = [&](std::span<const double> nodes, std::span<double> values) {
        piecesPerRound.push_back(nodes.size() / 15);
        for (std::size_t i = 0; i < nodes.size(); ++i) values[i] = nodes[i] * nodes[i];
        return true;
    };
    const auto alwaysRefine = [](const KronrodPiece&, std::span<const double>,
                                 std::span<const double>) {
        return KronrodVerdict{.refine = true};
    };
    const KronrodSettings settings{.tolerance = 1, .maxDepth = 3};
    const auto result = AdaptiveKronrod({{0, 1}}, settings, evaluate, alwaysRefine);
    ASSERT_TRUE(result);
    EXPECT_NEAR(*result, 1.0 / 3, 1e-15);
    EXPECT_EQ(piecesPerRound, (std::vector<std::size_t>{1, 2, 4, 8}));
}

// An evaluation that reports a stop ends the integration with nothing, and no round follows.
TEST(AdaptiveKronrod, ReturnsNothingWhenStopped) {
    int rounds = 0;
    const auto evaluate = [&](std::span<const double> nodes, std::span<double> values) {
        if (++rounds == 2) return false;
        for (std::size_t i = 0; i < nodes.size(); ++i) values[i] = std::sqrt(nodes[i]);
        return true;
    };
    const KronrodSettings settings{.tolerance = 1e-12, .maxDepth = 30};
    EXPECT_FALSE(AdaptiveKronrod({{0, 1}}, settings, evaluate));
    EXPECT_EQ(rounds, 2);
}

// The depth-first recursion the trace once used, adding each split piece's halves: the pairwise
// sum must give its result bit for bit, so that the traced figures did not move.
double Recursive(const std::function<double(double)>& f, double a, double b, int depth,
                 double tolerance, int maxDepth) {
    const KronrodSums sums = SumKronrod([&](int i) { return f(KronrodNode(a, b, i)); });
    const double half = 0.5 * (b - a);
    if (depth >= maxDepth || std::fabs(sums.kronrod - sums.gauss) * half <= tolerance * (b - a))
        return sums.kronrod * half;
    const double mid = 0.5 * (a + b);
    return Recursive(f, a, mid, depth + 1, tolerance, maxDepth) +
           Recursive(f, mid, b, depth + 1, tolerance, maxDepth);
}

TEST(AdaptiveKronrod, PairwiseSumIsTheRecursionsSum) {
    const auto f = [](double x) { return std::sqrt(std::fabs(std::sin(3 * x))) + 1e3 * x * x; };
    const std::vector<KronrodPiece> pieces = {{0, 0.7}, {0.7, 1.9}, {1.9, 2.5}, {2.5, 4}};
    const double tolerance = 1e-11;
    const int maxDepth = 20;
    double recursive = 0;
    for (const KronrodPiece& p : pieces)
        recursive += Recursive(f, p.a, p.b, 0, tolerance, maxDepth);
    const KronrodSettings settings{
        .tolerance = tolerance, .maxDepth = maxDepth, .summation = KronrodSummation::Pairwise};
    const auto pairwise = AdaptiveKronrod(pieces, settings, EveryNode(f));
    ASSERT_TRUE(pairwise);
    EXPECT_EQ(*pairwise, recursive);
}

}  // namespace
}  // namespace zyk::analysis
