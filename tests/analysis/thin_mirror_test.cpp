// SPDX-License-Identifier: GPL-3.0-or-later
// The thin-mirror figures against values worked by hand, and the overlap of two circles at its
// limits and against a numeric integration.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "calculation.h"
#include "calculer_run.h"
#include "field_illumination.h"
#include "field_report.h"
#include "thin_mirror.h"

namespace zyk::analysis {
namespace {

TDesignValues Design(double D, double F, double s, double c, double A) {
    TDesignValues v;
    v.PrimaryDiameter = D;
    v.PrimaryFocal = F;
    v.MinorAxis = s;
    v.Chamfer = c;
    v.DistanceA = A;
    return v;
}

TEST(ThinMirror, FiguresWorkedByHand) {
    const struct {
        const char* what;
        TDesignValues v;
        bool exists;
        double full, offset, tolerance;
    } cases[] = {
        // u = 50; (50*1000 - 200*200) / (1000 - 200) = 10000 / 800 = 12.5; N = 5, 50 / 20 = 2.5.
        {"f/5", Design(200, 1000, 50, 0, 200), true, 12.5, 2.5, 0},
        // The chamfer counts twice: u = 52 - 2*1 = 50, the same figures.
        {"f/5 chamfered", Design(200, 1000, 52, 1, 200), true, 12.5, 2.5, 0},
        // u = 78.74; 78.74*1021.75 = 80452.595, 228.6*335 = 76581, difference 3871.595;
        // F - d = 793.15; 3871.595 / 793.15 = 4.8812898; N = 3.05, 78.74 / 12.2 = 6.4540984.
        {"f/3.05", Design(335, 1021.75, 78.74, 0, 228.6), true, 4.8812898, 6.4540984, 1e-7},
        // u = 30: (30000 - 40000) / 800 = -12.5, no fully lit field; offset 30 / 20 = 1.5.
        {"flat too small", Design(200, 1000, 32, 1, 200), false, 0, 1.5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ThinMirror thin = ThinMirrorFigures(c.v);
        EXPECT_EQ(thin.fullLightExists, c.exists);
        EXPECT_NEAR(thin.fullLightDiameter, c.full, c.tolerance);
        EXPECT_NEAR(thin.offset, c.offset, c.tolerance);
        EXPECT_EQ(thin.usefulMinorAxis, c.v.MinorAxis - 2 * c.v.Chamfer);
    }
}

// The thin model's light for D 200, F 1000, u 50, d 200: the beam's circle at the flat has a
// radius of 200*200/1000/2 = 20 mm and its centre is 0.8 r from the axis; the flat's radius is 25.
TEST(ThinMirror, LightAtTheLimitsOfTheOverlap) {
    const TDesignValues v = Design(200, 1000, 50, 0, 200);
    EXPECT_EQ(ThinMirrorLight(v, 0), 100);
    EXPECT_EQ(ThinMirrorLight(v, 3), 100);
    // Tangent inside: 0.8 r = 25 - 20 at r = 6.25, the edge of the 12.5 mm fully lit field.
    EXPECT_EQ(ThinMirrorLight(v, 6.25), 100);
    EXPECT_LT(ThinMirrorLight(v, 6.26), 100);
    EXPECT_GT(ThinMirrorLight(v, 6.26), 99.9);
    // Tangent outside: 0.8 r = 25 + 20 at r = 56.25.
    EXPECT_EQ(ThinMirrorLight(v, 56.25), 0);
    EXPECT_GT(ThinMirrorLight(v, 56.2), 0);
    EXPECT_EQ(ThinMirrorLight(v, 100), 0);
    // Symmetric about the axis.
    EXPECT_EQ(ThinMirrorLight(v, -20), ThinMirrorLight(v, 20));
    // r = 31.25, centres 25 apart: the segments' angles acos((625+400-625)/1000) = acos(0.4) =
    // 1.15927948 and acos((625+625-400)/1250) = acos(0.68) = 0.82303369; the kite
    // sqrt(20*20*30*70)/2 = 458.25757; area 400*1.15927948 + 625*0.82303369 - 458.25757 =
    // 519.85028; share 519.85028 / (400 pi) = 41.368371 %.
    EXPECT_NEAR(ThinMirrorLight(v, 31.25), 41.368371, 1e-6);
    // A flat smaller than the beam (u 30, radius 15): even the centre loses light, 15²/20² = 56.25
    // %.
    EXPECT_NEAR(ThinMirrorLight(Design(200, 1000, 30, 0, 200), 0), 56.25, 1e-12);
}

// The common area by slices: in each thin strip across the line of centres, the overlap of the
// two circles' chords.
long double IntegratedOverlap(long double a, long double b, long double e) {
    const int steps = 200000;
    const long double from = -a, to = a, h = (to - from) / steps;
    long double sum = 0;
    for (int i = 0; i < steps; ++i) {
        const long double x = from + (i + 0.5L) * h;
        const long double ha = sqrtl(std::max<long double>(a * a - x * x, 0));
        const long double dx = x - e;
        const long double hb = sqrtl(std::max<long double>(b * b - dx * dx, 0));
        sum += 2 * std::min(ha, hb);
    }
    return sum * h;
}

TEST(CircleOverlap, LimitsAndAnIntermediateValue) {
    const long double pi = kPi;
    // One inside the other, tangent inside, concentric: the smaller circle's whole area.
    EXPECT_EQ(CircleOverlapArea(20, 25, 0), pi * 400);
    EXPECT_EQ(CircleOverlapArea(25, 20, 5), pi * 400);
    EXPECT_EQ(CircleOverlapArea(20, 25, -5), pi * 400);
    EXPECT_EQ(CircleOverlapArea(10, 10, 0), pi * 100);
    // Tangent outside and apart: nothing.
    EXPECT_EQ(CircleOverlapArea(20, 25, 45), 0);
    EXPECT_EQ(CircleOverlapArea(20, 25, 60), 0);
    // Just inside either tangency.
    EXPECT_LT(CircleOverlapArea(20, 25, 5.001L), pi * 400);
    EXPECT_GT(CircleOverlapArea(20, 25, 44.999L), 0);
    // Equal circles, each centre on the other's edge: 2R² pi/3 - (R/2) sqrt(3) R, a share of
    // 2/3 - sqrt(3)/(2 pi) = 0.6666667 - 0.2756644 = 0.3910022 of either circle.
    EXPECT_NEAR(CircleOverlapArea(25, 25, 25) / (pi * 625), 0.3910022, 1e-7);
    // An intermediate case against the slices.
    for (const auto& [a, b, e] : {std::tuple<long double, long double, long double>{20, 25, 25},
                                  {20, 25, 12},
                                  {7, 30, 31}}) {
        const long double area = CircleOverlapArea(a, b, e);
        EXPECT_NEAR(static_cast<double>(area), static_cast<double>(IntegratedOverlap(a, b, e)),
                    1e-5 * static_cast<double>(area))
            << a << " " << b << " " << e;
    }
}

// Next to either tangency, a few units in the last place away, the light stays a number
// between 0 and 100 and does not grow outwards (beyond rounding): no cosine rounded past 1, no
// negative root, no segment angle drowned in rounding.
TEST(ThinMirror, LightNextToTheTangenciesStaysInRange) {
    const TDesignValues v = Design(200, 1000, 50, 0, 200);
    for (double tangent : {6.25, 56.25}) {
        double r = tangent, previous = 100;
        for (int i = 0; i < 8; ++i) r = std::nextafter(r, 0.0);
        for (int i = 0; i < 16; ++i, r = std::nextafter(r, 100.0)) {
            double light = -1;
            ASSERT_NO_THROW(light = ThinMirrorLight(v, r)) << r;
            EXPECT_GE(light, 0) << r;
            EXPECT_LE(light, 100) << r;
            EXPECT_LE(light, previous + 1e-12) << r;
            previous = light;
        }
    }
}

// A fast mirror: the thin formula's fully lit field is about three times ZYK's; the window's
// fields put the flat 190 + 3.6 + 20 + 15 = 228.6 mm from the focus.
TEST(ThinMirror, FastMirrorThinFieldIsSeveralTimesTheExactOne) {
    const CalculationState state = test::FinishedDesign({{Field::PrimaryDiameter, "335"},
                                                         {Field::PrimaryFocal, "1021.75"},
                                                         {Field::MinorAxis, "78.74"},
                                                         {Field::Chamfer, "0"},
                                                         {Field::TubeHalfInner, "190"},
                                                         {Field::TubeWall, "3.6"},
                                                         {Field::FocuserHeight, "20"},
                                                         {Field::FocusMargin, "15"},
                                                         {Field::DistanceC, "213.6"},
                                                         {Field::DistanceB, "150"}})
                                       .state;
    const ThinMirror thin = ThinMirrorFigures(state.DesignValues);
    EXPECT_NEAR(thin.fullLightDiameter, 4.8812898, 1e-7);  // worked above
    const double exact = state.DesignResults.FullLightDiameter;
    EXPECT_GT(exact, 1);
    EXPECT_GT(thin.fullLightDiameter, 3 * exact);
}

// At the eyepiece's field edge: the light at F tan(half the true field). F 1000 and a true field
// of 2 atan(0.03125) put the edge at 31.25 mm, the intermediate case above.
TEST(ThinMirror, EdgeLightIsTheLightAtTheEyepiecesFieldEdge) {
    CalculationState state;
    state.DesignValues = Design(200, 1000, 50, 0, 200);
    state.DesignResults.TrueField = 2 * std::atan(0.03125L) * 180 / kPi;
    EXPECT_NEAR(ThinMirrorEdgeLight(state), 41.368371, 1e-5);
}

}  // namespace
}  // namespace zyk::analysis
