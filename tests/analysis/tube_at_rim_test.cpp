// SPDX-License-Identifier: GPL-3.0-or-later
// A tube whose inner radius equals the primary's, or nearly: on the axis the primary's rim
// crosses the open end exactly on the tube's edge, which cuts nothing; off the axis the beam
// slides over the edge by F tan theta and loses a crescent.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "beam_model.h"
#include "core_design.h"
#include "drawtube.h"
#include "drawtube_sampling.h"
#include "field_illumination.h"
#include "field_profile.h"

namespace zyk::analysis {
namespace {

constexpr double kPi = std::numbers::pi;

// Area shared by two disks of radii a and b whose centres are d apart; a² - b² as
// (a - b)(a + b), so that a shift far below the radii still counts.
double Overlap(double a, double b, double d) {
    if (d >= a + b) return 0;
    if (d <= std::fabs(a - b)) return kPi * std::min(a, b) * std::min(a, b);
    const double alpha = std::acos((d * d + (a - b) * (a + b)) / (2 * d * a));
    const double beta = std::acos((d * d + (b - a) * (a + b)) / (2 * d * b));
    return a * a * (alpha - std::sin(2 * alpha) / 2) + b * b * (beta - std::sin(2 * beta) / 2);
}

// The default design's primary (D 300, F 1500), A 250 and B 200, with a flat of 600 mm that
// catches every ray: only the open end cuts.
TraceDesign OpenEndOnly(double tubeRadius) {
    return TraceDesign{300, 1500, 250, 600, 0, 0, 200, tubeRadius};
}

// The default design with the tube's inner radius typed equal to the primary's (150 mm, 30 mm
// wall, which keeps the outer diameter): the panel warns that the tube is narrower than the
// beam, and the trace must say how much light that costs.
test::CoreDesign TubeAtTheRim(const std::map<Field, std::string>& more = {}) {
    std::map<Field, std::string> changes{{Field::TubeHalfInner, "150"}, {Field::TubeWall, "30"}};
    changes.insert(more.begin(), more.end());
    return test::CalculatedDesign(changes);
}

TEST(TubeAtTheRim, StarOnTheAxisIsFullyLitExactly) {
    const test::CoreDesign design = TubeAtTheRim();
    ASSERT_EQ(design.trace.TubeHalfInner, design.trace.PrimaryDiameter / 2);
    TraceDesign withDrawtube = design.trace;
    withDrawtube.Drawtube = DrawtubeOpening{30, 190};
    const struct {
        const char* name;
        TraceDesign trace;
    } cases[] = {
        {"open end only", OpenEndOnly(150)},
        {"calculated design", design.trace},
        {"calculated design with a 30 mm drawtube", withDrawtube},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const double azimuth : {0.0, kPi / 2, kPi, 2.0}) {
            EXPECT_EQ(TracedIllumination(c.trace, 0, azimuth), 100) << azimuth;
            EXPECT_TRUE(ProvedUncut(c.trace, 0, azimuth, Obstacle::Tube)) << azimuth;
        }
        // The profile starts fully lit, and every direction dims at once away from the axis.
        const FieldProfile profile = TraceProfile(c.trace, 0.3, {}, 11);
        ASSERT_FALSE(profile.cancelled);
        EXPECT_EQ(profile.points[0].openEnd, 100);
        EXPECT_EQ(profile.points[0].primary, 100);
        EXPECT_EQ(profile.points[0].across, 100);
        const FieldContours contours = TraceContours(c.trace, profile, {});
        ASSERT_FALSE(contours.cancelled);
        for (const ContourRadius& radius : contours.radii)
            if (radius.level == 100) {
                EXPECT_TRUE(radius.found);
                EXPECT_LT(radius.radiusMm, 1e-6);
            }
    }
}

// Only the open end cuts: the share is the overlap of two disks, the rim's crossings (radius
// D/2, shifted by (F - A + B - D²/16F) tan theta) and the opening (t1), over the first's area.
// At the tube's radius, a hair either side of it, a little wider, and well wider; from stars
// whose crescent is below the trace's tolerance to stars of a real field.
TEST(TubeAtTheRim, LightNearTheAxisIsTheOverlapOfTwoDisks) {
    const double rise = 1500 - 250 + 200 - 300.0 * 300.0 / (16 * 1500);
    for (const double tubeRadius :
         {150.0, 150 + 1e-7, 150 - 1e-7, 150.0001, 149.9999, 150.003, 150.05, 151.0, 160.0})
        for (const double theta : {1e-13, 1e-11, 1e-9, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 7e-3})
            for (const double azimuth : {0.0, 1.0, kPi / 2, kPi}) {
                const double expected =
                    100 * Overlap(150, tubeRadius, rise * std::tan(theta)) / (kPi * 150 * 150);
                EXPECT_NEAR(TracedIllumination(OpenEndOnly(tubeRadius), theta, azimuth), expected,
                            1e-7)
                    << "t1 " << tubeRadius << ", theta " << theta << ", azimuth " << azimuth;
            }
}

// The tube's clearance of the whole beam, against rays followed back from strike points all over
// the primary (the rim and rings inside it) to the open end's plane.
TEST(TubeAtTheRim, ClearanceIsTheNearestApproachOfAnyRayToTheEdge) {
    for (const double tubeRadius : {150.0, 151.0, 170.0})
        for (const double theta : {0.0, 1e-6, 1e-3, 0.05, 0.3})
            for (const double azimuth : {0.0, 0.7, kPi / 2, kPi}) {
                const TraceDesign design = OpenEndOnly(tubeRadius);
                const BeamModel model(design, theta, azimuth);
                const double dx = std::sin(theta) * std::cos(azimuth);
                const double dy = std::sin(theta) * std::sin(azimuth);
                const double dz = -std::cos(theta);
                const double openEnd = 1500 - 250 + 200;
                double farthest = 0;
                constexpr int kRings = 40, kAround = 3600;
                for (int i = 1; i <= kRings; ++i)
                    for (int k = 0; k < kAround; ++k) {
                        const double r = 150.0 * i / kRings, t = 2 * kPi * k / kAround;
                        const double x = r * std::cos(t), y = r * std::sin(t);
                        const double back = (openEnd - (x * x + y * y) / 6000) / dz;
                        farthest = std::max(farthest, std::hypot(x + back * dx, y + back * dy));
                    }
                SCOPED_TRACE("t1 " + std::to_string(tubeRadius) + ", theta " +
                             std::to_string(theta) + ", azimuth " + std::to_string(azimuth));
                const double clearance = model.TubeClearance();
                // No sampled ray comes nearer the edge, and the nearest misses it by no more
                // than the rim's sampling can (the farthest point lies between two samples).
                EXPECT_GE(tubeRadius - farthest, clearance - 1e-9);
                EXPECT_LE(tubeRadius - farthest, clearance + 1e-6 * (1 + theta * 1e3));
            }
}

// A 30 mm eyepiece of 82° (a field of 21.5 mm, where the flat cuts too), with and without a
// drawtube of 30 mm racked out for it: stars across the field against plain sampling of rays.
TEST(TubeAtTheRim, StarsAgreeWithSamplingOfTheRays) {
    const test::CoreDesign design = TubeAtTheRim({{Field::EyepieceFocal, "30"}, {Field::EyepieceField, "82"}});
    TraceDesign withDrawtube = design.trace;
    withDrawtube.Drawtube = DrawtubeOpening{30, 190};
    const double edge = design.trueFieldDeg / 2 * kDegree;
    for (const TraceDesign& trace : {design.trace, withDrawtube})
        for (const double share : {0.0, 0.02, 0.4, 1.0})
            for (const double azimuthDeg : {0.0, 90.0, 180.0}) {
                SCOPED_TRACE(std::string(trace.Drawtube ? "drawtube, " : "") +
                             std::to_string(share) + " of the edge, " +
                             std::to_string(azimuthDeg) + "°");
                const double theta = share * edge, azimuth = azimuthDeg * kDegree;
                const test::SampledLight sampled = test::SampleLight(trace, theta, azimuth, 500);
                EXPECT_NEAR(TracedIllumination(trace, theta, azimuth), sampled.percent,
                            5 * sampled.sigma + 1e-3)
                    << "sampling sigma " << sampled.sigma;
            }
}

}  // namespace
}  // namespace zyk::analysis
