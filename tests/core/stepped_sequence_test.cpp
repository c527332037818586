// SPDX-License-Identifier: GPL-3.0-or-later
// The exact k-th point of a stepped search, against the steps themselves.

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "core_fixture.h"
#include "numbers.h"
#include "stepped_sequence.h"

namespace zyk {
namespace {

using SteppedSequence = test::CoreTest;

// The steps the searches take: three stages of the full-light search, two of the edge trials.
const Ext kSteps[] = {0.1L, -0.001L, 0.000001L, 1, 0.25L};

// Walks `steps` plain steps from the run's point `from` and compares each with At().
void ExpectPointsFromStepping(const SteppedRun& run, std::int64_t from, std::int64_t steps,
                              Ext step) {
    double x = run.At(from);
    for (std::int64_t j = from + 1; j <= from + steps; ++j) {
        x = NextPoint(x, step);
        ASSERT_EQ(run.At(j), x) << "start " << run.start << " step " << static_cast<double>(step)
                                << " point " << j << " of " << run.count;
    }
}

void ExpectExactRun(double start, Ext step) {
    const SteppedRun run = SteppedRunFrom(start, step);
    ASSERT_GE(run.count, 0);
    constexpr std::int64_t kWalk = 3000;
    if (run.count <= 2 * kWalk) {
        ExpectPointsFromStepping(run, 0, run.count, step);
    } else {
        ExpectPointsFromStepping(run, 0, kWalk, step);
        ExpectPointsFromStepping(run, run.count - kWalk, kWalk, step);
    }
}

TEST_F(SteppedSequence, NextPointIsTheStoredStep) {
    for (double x : {250.0, 1496.2476532876, 361.17675600002224, 8.75e8, 0.5})
        for (Ext step : kSteps) EXPECT_EQ(NextPoint(x, step), Store(x + step));
}

// Starts from the searches' usual places and from just inside the edges of binades, where
// the increment changes: every point the run promises is the point the steps reach.
TEST_F(SteppedSequence, PointsAreThoseOfThePlainSteps) {
    const double starts[] = {250,
                             1496.2476532876,
                             361.17675600002224,
                             1023.95,
                             1024,
                             1024.0000000000002,
                             2047.9999,
                             511.9995,
                             4096.05,
                             87742.86034661689,
                             3.5e6,
                             8.7e8,
                             1.0e7 + 0.3,
                             16.0001,
                             127.99999999};
    for (double start : starts)
        for (Ext step : kSteps) ExpectExactRun(start, step);
}

TEST_F(SteppedSequence, PointsAreThoseOfThePlainStepsForRandomStarts) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> exponent(0, 30);
    for (int i = 0; i < 400; ++i) {
        const double start = std::exp2(exponent(random));
        for (Ext step : kSteps) ExpectExactRun(start, step);
    }
}

// An ordinary search takes long runs; a run never reaches past its binade.
TEST_F(SteppedSequence, RunsCoverTheBinadeButNotBeyond) {
    const SteppedRun up = SteppedRunFrom(250, 0.1L);
    EXPECT_GT(up.count, 50);  // 256 is 60 steps away
    EXPECT_LT(up.At(up.count), 256);
    const SteppedRun down = SteppedRunFrom(361.2, -0.001L);
    EXPECT_GT(down.count, 100000);  // 256 is 105 200 steps away
    EXPECT_GE(down.At(down.count), 256);
    const SteppedRun edge = SteppedRunFrom(255.95, 0.1L);
    EXPECT_EQ(edge.count, 0);
}

// Across a binade's edge the search moves one step at a time; that step is the plain one.
TEST_F(SteppedSequence, SingleStepsCrossBinadeEdgesExactly) {
    for (double start : {255.95, 1023.9999, 2048.0, 511.99999999, 4096.0000001})
        for (Ext step : kSteps) {
            const SteppedRun run = SingleStep(start, step);
            ASSERT_EQ(run.count, 1);
            EXPECT_EQ(run.At(1), NextPoint(start, step)) << start;
        }
    // A step lost in rounding leaves the point where it is.
    const SteppedRun lost = SingleStep(std::exp2(40), 0.000001L);
    EXPECT_EQ(lost.count, 1);
    EXPECT_EQ(lost.At(1), std::exp2(40));
}

// Where the step is half a unit of the grid, the sum is a tie and rounds to even: the
// increment alternates, so no run can be promised. Where it rounds to nothing on both parities
// the point stays put for good: a run of any length with no increment.
TEST_F(SteppedSequence, RefusesTiesAndKeepsStepsLostInRounding) {
    EXPECT_EQ(SteppedRunFrom(std::exp2(51) + 0.5, 0.25L).count, 0);
    EXPECT_EQ(SteppedRunFrom(std::exp2(53) + 2, 1).count, 0);
    const SteppedRun lost = SteppedRunFrom(std::exp2(40), 0.000001L);
    EXPECT_EQ(lost.increment, 0);
    EXPECT_GT(lost.count, std::int64_t{1} << 60);
    EXPECT_EQ(lost.At(lost.count), NextPoint(std::exp2(40), 0.000001L));
    EXPECT_EQ(SteppedRunFrom(0, 0.1L).count, 0);
    EXPECT_EQ(SteppedRunFrom(-250, 0.1L).count, 0);
}

}  // namespace
}  // namespace zyk
