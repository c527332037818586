// SPDX-License-Identifier: GPL-3.0-or-later
// The promise a jump rests on: every point jumped over passes the search's test.

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "core_fixture.h"
#include "records.h"
#include "safe_skip.h"
#include "solver.h"
#include "stepped_sequence.h"

namespace zyk {
namespace {

using SafeSkip = test::CoreTest;

double SolvedMajorAxis(double radius, double distance, double cone) {
    TDesignResults r;
    r.SearchDistance = distance;
    r.ConeLength = cone;
    SolveDiagonal(r, radius);
    return r.RequiredMajorAxis;
}

// The solver's rounding never leaves the bound the jumps allow for, from narrow cones to cones
// within a hair of 45 degrees and from short to very long apex distances; and the bound is no
// mere safety margin: the worst draws come close to it.
TEST_F(SafeSkip, SolverRoundingNeverExceedsTheBound) {
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> unit(0, 1);
    long double worstNarrow = 0, worstWide = 0;
    for (int i = 0; i < 400000; ++i) {
        const double radius = 5 + 500 * unit(random);
        const double distance = std::exp2(2 + 28 * unit(random));
        // Half angles from a few millionths of a radian to 44 degrees, then up to a few
        // millionths of a degree below 45.
        const bool wide = i % 2 == 1;
        const double cone = wide ? radius * (1 + std::exp2(-1 - 22 * unit(random)))
                                 : radius * std::exp2(0.05 + 24 * unit(random) * unit(random));
        const Ext solved = SolvedMajorAxis(radius, distance, cone);
        const Ext model = ModelMajorAxis(radius, distance, cone);
        const Ext bound = SolverRelativeErrorBound(radius, cone);
        // The model's own extended roundings, far below the double's.
        const Ext share = std::fabs(solved / model - 1) / (bound + 0x1p-60L);
        (wide ? worstWide : worstNarrow) = std::max(wide ? worstWide : worstNarrow, share);
        ASSERT_LE(share, 1) << radius << " " << distance << " " << cone;
    }
    EXPECT_GT(worstNarrow, 0.3L);
    EXPECT_GT(worstWide, 0.3L);
    RecordProperty("worst_share_narrow", std::to_string(static_cast<double>(worstNarrow)));
    RecordProperty("worst_share_wide", std::to_string(static_cast<double>(worstWide)));
}

// SafeSteps takes the bound at a run's widest cone for the whole run: it must never shrink as
// the half angle grows.
TEST_F(SafeSkip, BoundGrowsWithTheHalfAngle) {
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 100000; ++i) {
        const double radius = 5 + 500 * unit(random);
        const double narrow = radius * (1 + std::exp2(-22 + 44 * unit(random)));
        const double wide = std::nextafter(radius, narrow) +
                            (narrow - radius) * (i % 3 == 0 ? 1 - 1e-9 : unit(random));
        ASSERT_LE(wide, narrow);
        ASSERT_GE(SolverRelativeErrorBound(radius, wide), SolverRelativeErrorBound(radius, narrow))
            << radius << " " << wide << " " << narrow;
    }
}

struct Stage {
    Ext step;
    GoOnWhile test;
};

// Random stretches of searches whose test flips up to 1500 steps ahead: every point up to
// the promised one passes the test with the real solver, and the promise ends only a few steps
// short of the first point that fails.
TEST_F(SafeSkip, PromisesOnlyPointsThatPassAndNearlyAllOfThem) {
    const Stage stages[] = {{0.1L, GoOnWhile::Below},
                            {-0.001L, GoOnWhile::Above},
                            {0.000001L, GoOnWhile::Below},
                            {1, GoOnWhile::Below},
                            {0.25L, GoOnWhile::Below}};
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> unit(0, 1);
    int checked = 0;
    for (int i = 0; i < 600; ++i) {
        const Stage& stage = stages[i % 5];
        const double radius = 20 + 280 * unit(random);
        const double distance = radius * (0.6 + 30 * unit(random));
        const double cone = distance + radius * (1.2 + 40 * unit(random));  // flat behind apex
        const SteppedRun d = SteppedRunFrom(distance, stage.step);
        const SteppedRun L = SteppedRunFrom(cone, stage.step);
        const std::int64_t reach = std::min<std::int64_t>({d.count, L.count, 1500});
        if (reach < 10) continue;
        // The target that the point `flip` just reaches.
        const std::int64_t flip = 1 + static_cast<std::int64_t>(unit(random) * (reach - 1));
        const double target = SolvedMajorAxis(radius, d.At(flip), L.At(flip));
        const std::int64_t promised = SafeSteps(d, L, reach, radius, target, stage.test);
        ASSERT_LE(promised, reach);
        std::int64_t firstFail = 0;
        for (std::int64_t j = 1; j <= reach && firstFail == 0; ++j) {
            const double R = SolvedMajorAxis(radius, d.At(j), L.At(j));
            const bool passes = stage.test == GoOnWhile::Below ? R < target : R > target;
            if (!passes) firstFail = j;
        }
        ASSERT_GT(firstFail, 0);
        EXPECT_LT(promised, firstFail) << "step " << static_cast<double>(stage.step);
        EXPECT_GE(promised, firstFail - 3) << "step " << static_cast<double>(stage.step);
        ++checked;
    }
    EXPECT_GT(checked, 400);
}

// A cone of 45 degrees or more has no bound: nothing is promised.
TEST_F(SafeSkip, PromisesNothingForAConeOfFortyFiveDegrees) {
    const SteppedRun d = SteppedRunFrom(100, 0.1L), L = SteppedRunFrom(140, 0.1L);
    EXPECT_EQ(SafeSteps(d, L, 1000, 150, 1e9, GoOnWhile::Below), 0);
}

}  // namespace
}  // namespace zyk
