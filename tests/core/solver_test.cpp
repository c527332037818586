// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "core_fixture.h"
#include "records.h"
#include "solver.h"

namespace zyk {
namespace {

using Solver = test::CoreTest;

// With radius 0 the half angle is 0, so every length vanishes and both end angles fall back to the
// mirror's own 45 degrees.
TEST_F(Solver, RadiusZeroGivesAnEmptyCone) {
    state.DesignResults.SearchDistance = 250;
    state.DesignResults.ConeLength = 1496;
    SolveDiagonal(state.DesignResults, 0);
    const TDesignResults& r = state.DesignResults;
    EXPECT_EQ(r.HalfAngle, 0);
    EXPECT_EQ(r.ConeRadius, 0);
    EXPECT_EQ(r.NearHalf, 0);
    EXPECT_EQ(r.FarHalf, 0);
    EXPECT_EQ(r.RequiredMajorAxis, 0);
    EXPECT_DOUBLE_EQ(r.EdgeAngle, M_PI / 2);
    EXPECT_DOUBLE_EQ(r.NearEndAngle, M_PI / 4);
    EXPECT_DOUBLE_EQ(r.FarEndAngle, M_PI / 4);
}

TEST_F(Solver, FirstSolveOfTheDefaultDesign) {
    state.DesignResults.SearchDistance = 250;
    // The cone is the focal length 1500 less the depth of a sphere of radius 3000 at 150 from its
    // axis: about 1500 - 3.752 = 1496.248.
    state.DesignResults.ConeLength = 1500 - (3000 - std::sqrt(3000.0 * 3000 - 150 * 150));
    SolveDiagonal(state.DesignResults, 150);
    const TDesignResults& r = state.DesignResults;
    // Angles are kept in radians: atan(150 / 1496.248) is just under 0.1, and a value in degrees
    // would fail here.
    EXPECT_LT(r.HalfAngle, 0.1);
    EXPECT_NEAR(r.HalfAngle * 180 / M_PI, 5.72, 0.005);
    EXPECT_NEAR(r.ConeRadius, 25.1, 0.05);
    EXPECT_NEAR(r.NearHalf, 32.2, 0.05);
    EXPECT_NEAR(r.FarHalf, 39.4, 0.05);
    EXPECT_NEAR(r.RequiredMajorAxis, 71.6, 0.05);
}

// The steps agree with the geometry's closed forms, over ordinary and extreme cones.
TEST_F(Solver, AgreesWithTheClosedForms) {
    // All of these cones stay below 45 degrees, where the closed forms give positive lengths. The
    // widest, 150 over 160, has a half angle of about 43.2 degrees, which leaves the far end angle
    // under 2 degrees.
    const struct {
        double radius, searchDistance, coneLength;
    } cases[] = {
        {150, 250, 1496.25}, {150, 361.2, 1607.4}, {40, 250, 1499.5}, {500, 400, 3000},
        {10, 5, 5000},       {150, 250, 160},      {75, 100, 100},
    };
    for (const auto& c : cases) {
        state.DesignResults.SearchDistance = c.searchDistance;
        state.DesignResults.ConeLength = c.coneLength;
        SolveDiagonal(state.DesignResults, c.radius);
        const TDesignResults& r = state.DesignResults;
        const double theta = std::atan(c.radius / c.coneLength);
        const double d = c.searchDistance;
        // Scales with the major axis, since lengths grow steeply near 45 degrees: about 5474 for
        // the 150 over 160 cone, hence a tolerance near 5.5e-9. The added 1 keeps it from
        // shrinking to nothing for small results.
        const double tol = 1e-12 * (1 + r.RequiredMajorAxis);
        EXPECT_NEAR(r.HalfAngle, theta, 1e-15);
        EXPECT_NEAR(r.EdgeAngle, M_PI / 2 - theta, 1e-15);
        EXPECT_NEAR(r.NearEndAngle, M_PI / 4 + theta, 1e-15);
        EXPECT_NEAR(r.FarEndAngle, M_PI / 4 - theta, 1e-15);
        EXPECT_NEAR(r.ConeRadius, d * std::tan(theta), tol);
        // Each half follows from the law of sines, in the triangle between the apex, the axis
        // point at d and one end of the 45 degree section.
        EXPECT_NEAR(r.NearHalf, d * std::sin(theta) / std::sin(M_PI / 4 + theta), tol);
        EXPECT_NEAR(r.FarHalf, d * std::sin(theta) / std::sin(M_PI / 4 - theta), tol);
        // The two halves above add up to this single expression, which checks their sum
        // independently.
        EXPECT_NEAR(r.RequiredMajorAxis, std::sqrt(2.0) * d * std::tan(2 * theta), tol);
        EXPECT_LT(r.NearHalf, r.FarHalf);
        // Exact on purpose: the stored axis must be the plain double sum of the two stored halves.
        EXPECT_EQ(r.RequiredMajorAxis, r.NearHalf + r.FarHalf);
    }
}

// Here atan(150 / 100) is about 56.3 degrees, so the far end angle is about -11.3 degrees and its
// negative sine flips the sign of the far half. The solver returns such values instead of raising
// an error, so callers have to check the angle themselves.
TEST_F(Solver, BeyondFortyFiveDegreesTheFarPartTurnsNegative) {
    state.DesignResults.SearchDistance = 100;
    state.DesignResults.ConeLength = 100;
    SolveDiagonal(state.DesignResults, 150);
    EXPECT_LT(state.DesignResults.FarEndAngle, 0);
    EXPECT_LT(state.DesignResults.FarHalf, 0);
}

}  // namespace
}  // namespace zyk
