// SPDX-License-Identifier: GPL-3.0-or-later
// The trace against what can be worked out by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "core_design.h"
#include "field_illumination.h"
#include "trace_error.h"

namespace zyk::analysis {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDegree = kPi / 180;

// Area shared by two disks of radii a and b whose centres are d apart.
double Overlap(double a, double b, double d) {
    if (d >= a + b) return 0;
    if (d <= std::fabs(a - b)) return kPi * std::min(a, b) * std::min(a, b);
    const double alpha = std::acos((d * d + a * a - b * b) / (2 * d * a));
    const double beta = std::acos((d * d + b * b - a * a) / (2 * d * b));
    return a * a * (alpha - std::sin(2 * alpha) / 2) + b * b * (beta - std::sin(2 * beta) / 2);
}

// With a flat that catches every ray only the open end cuts the beam. Followed along the beam
// down to the plane z = 0, the rays that strike the primary within D/2 fill a disk of radius
// D/2 (the rim lies in the plane of the primary's sagitta D²/16F, shifted along the beam) and
// those that pass the open end a disk of radius t1; the beam being uniform, the share is their
// overlap over the first disk's area. Forgetting the sagitta shifts the first disk by
// (D²/16F) tan theta, up to 0.06 percentage points here: the tolerance below tells them apart.
TEST(TracedIllumination, OpenEndAloneCutsTheOverlapOfTwoDisks) {
    struct Case {
        double tubeRadius, thetaDeg, azimuthDeg;
    };
    const std::vector<Case> cases{
        {170, 0.5, 0}, {170, 1.0, 0},   {170, 2.0, 180}, {170, 3.0, 90}, {170, 5.0, 33},
        {170, 9.0, 0}, {160, 1.5, 120}, {120, 0, 0},     {120, 0.8, 45}, {200, 4.0, 270},
    };
    for (const Case& c : cases) {
        TraceDesign d{300, 1500, 250, 600, 0, 0, 200, c.tubeRadius};
        const double theta = c.thetaDeg * kDegree;
        const double sagitta = 300.0 * 300.0 / (16 * 1500);
        const double shift = (1500 - 250 + 200 - sagitta) * std::tan(theta);
        const double expected = 100 * Overlap(150, c.tubeRadius, shift) / (kPi * 150 * 150);
        EXPECT_NEAR(TracedIllumination(d, theta, c.azimuthDeg * kDegree), expected, 1e-5)
            << "t1 " << c.tubeRadius << ", " << c.thetaDeg << "°, azimuth " << c.azimuthDeg;
    }
}

struct NamedDesign {
    const char* name;
    std::map<Field, std::string> changes;
    bool offsetZero = false;
};

std::vector<NamedDesign> DesignsWithoutTubeWarning() {
    return {
        {"default", {}},
        {"flat barely covering the axis cone", {{Field::MinorAxis, "50.7"}, {Field::Chamfer, "0"}}},
        {"no chamfer", {{Field::Chamfer, "0"}}},
        {"offset 0", {}, true},
        {"baffle (B negative)", {{Field::DistanceB, "-20"}}},
        {"f/3", {{Field::PrimaryFocal, "900"}, {Field::MinorAxis, "100"}}},
        {"1-metre mirror",
         {{Field::PrimaryDiameter, "1000"},
          {Field::PrimaryFocal, "4000"},
          {Field::MinorAxis, "200"},
          {Field::TubeHalfInner, "560"},
          {Field::TubeWall, "15"},
          {Field::FocuserHeight, "60"},
          {Field::DistanceB, "600"}}},
    };
}

TEST(TracedIllumination, StarOnTheAxisPassesWhole) {
    for (const NamedDesign& named : DesignsWithoutTubeWarning()) {
        test::CoreDesign design = test::CalculatedDesign(named.changes);
        if (named.offsetZero) design.trace.SecondaryOffset = 0;
        ASSERT_GE(2 * design.trace.TubeHalfInner, design.baffleDiameter) << named.name;
        for (double azimuth : {0.0, 1.0, kPi})
            EXPECT_EQ(TracedIllumination(design.trace, 0, azimuth), 100) << named.name;
    }
}

TEST(TracedIllumination, StarFarOffTheAxisIsLostWhole) {
    for (const NamedDesign& named : DesignsWithoutTubeWarning()) {
        const test::CoreDesign design = test::CalculatedDesign(named.changes);
        // The beam then misses the flat by far (its image moves more than D/2 beyond it).
        const double theta = std::atan((300 + design.trace.PrimaryDiameter / 2) /
                                       (design.trace.PrimaryFocal - design.trace.DistanceA));
        for (double azimuth : {0.0, 2.0, kPi})
            EXPECT_EQ(TracedIllumination(design.trace, theta, azimuth), 0) << named.name;
    }
}

TEST(TracedIllumination, SidesAcrossTheTubeMatch) {
    const test::CoreDesign design = test::CalculatedDesign({{Field::EyepieceFocal, "40"}});
    for (double thetaDeg : {0.3, 0.9, 1.4, 2.1})
        for (double azimuth : {0.4, kPi / 2, 2.5, 3.0}) {
            const double theta = thetaDeg * kDegree;
            EXPECT_EQ(TracedIllumination(design.trace, theta, azimuth),
                      TracedIllumination(design.trace, theta, -azimuth))
                << thetaDeg << "° at " << azimuth;
        }
    EXPECT_EQ(TracedIllumination(design.trace, 0.02, Direction::Across),
              TracedIllumination(design.trace, 0.02, 3 * kPi / 2));
}

TEST(TracedIllumination, LightNeverGrowsAwayFromTheCentre) {
    const test::CoreDesign design = test::CalculatedDesign({{Field::EyepieceFocal, "40"}});
    for (Direction direction : {Direction::OpenEnd, Direction::Primary, Direction::Across}) {
        double previous = 100;
        for (int k = 0; k <= 150; ++k) {
            const double percent = TracedIllumination(design.trace, k * 0.02 * kDegree, direction);
            EXPECT_LE(percent, previous + 1e-9) << static_cast<int>(direction) << " at " << k;
            previous = percent;
        }
        EXPECT_EQ(previous, 0);
    }
}

// A design or a star the trace cannot hold ends the command with an error naming the fault (a
// ZykError, which every front end shows in words: tests/words/trace_words_test.cpp).
TEST(TracedIllumination, RefusesADesignItCannotTraceWithItsFault) {
    const TraceDesign good{300, 1500, 250, 70, 1, 3, 200, 170};
    TraceDesign beyondFocus = good, noPrimary = good, noFocal = good;
    beyondFocus.DistanceA = 1600;
    noPrimary.PrimaryDiameter = 0;
    noFocal.PrimaryFocal = -1500;
    const double rightAngle = std::numbers::pi / 2;
    const struct {
        TraceDesign design;
        double theta;
        TraceFault fault;
    } cases[] = {
        {beyondFocus, 0, TraceFault::FlatOutOfReach},
        {noPrimary, 0, TraceFault::NoPrimary},
        {noFocal, 0, TraceFault::NoPrimary},
        {good, rightAngle, TraceFault::StarOffTheSky},
        {good, -rightAngle, TraceFault::StarOffTheSky},
        {good, 3, TraceFault::StarOffTheSky},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.theta);
        try {
            TracedIllumination(c.design, c.theta, 0.0);
            ADD_FAILURE() << "traced";
        } catch (const ETraceError& error) {
            EXPECT_EQ(error.Fault(), c.fault) << error.what();
        }
    }
    // Just inside the sky, the trace goes on.
    EXPECT_GE(TracedIllumination(good, std::nextafter(rightAngle, 0.0), 0.0), 0);
}

}  // namespace
}  // namespace zyk::analysis
