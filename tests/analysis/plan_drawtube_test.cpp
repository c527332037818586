// SPDX-License-Identifier: GPL-3.0-or-later
// The user's drawtube on the plan: drawn at its bore, its inner end where the design's eyepiece
// puts it, and each drawn ray stopped on it exactly where the ray passes outside the bore.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "calculer_run.h"
#include "drawtube_bore.h"
#include "field_illumination.h"
#include "golden_designs.h"
#include "number_text.h"
#include "plan_geometry.h"
#include "trace_design.h"

namespace zyk::test {
namespace {

using namespace zyk::analysis;

// A 300 mm f/4 whose focuser, 60 mm tall with its inner end at C. = 165 mm, sticks 5 mm into
// a tube of 170 mm inner radius; the 30 mm / 82° eyepiece's focus lies 'x' = 20 mm above it.
CalculerRun WorkedExample() {
    return FinishedDesign({{Field::PrimaryDiameter, "300"},
                           {Field::PrimaryFocal, "1200"},
                           {Field::MinorAxis, "70"},
                           {Field::Chamfer, "1"},
                           {Field::TubeHalfInner, "170"},
                           {Field::TubeWall, "5"},
                           {Field::FocuserHeight, "60"},
                           {Field::FocusMargin, "20"},
                           {Field::DistanceB, "150"},
                           {Field::DistanceC, "165"},
                           {Field::EyepieceFocal, "30"},
                           {Field::EyepieceField, "82"}});
}

// Where a drawn ray, from its point on the flat (path[onFlat]) to the image, crosses the plane
// `y` from the tube's axis.
double CrossingX(const PlanRay& ray, const PlanBeam& beam, double y, std::size_t onFlat) {
    const PlanPoint folded = ray.path[onFlat];
    return folded.x + (beam.image.x - folded.x) * (y - folded.y) / (beam.image.y - folded.y);
}

TEST(PlanDrawtube, RaysStopOnTheDrawtubeExactlyWhereTheyPassOutsideItsBore) {
    const CalculerRun run = WorkedExample();
    const TDesignValues& v = run.state.DesignValues;
    // What the illumination window says the design's eyepiece needs there.
    const double needed =
        *TraceBoreNeeded(TraceDesignOf(v, run.state.DesignResults), 185.0,
                         FieldRadiusMm(v.PrimaryFocal, run.state.DesignResults.TrueField / 2 *
                                                           std::numbers::pi / 180));
    for (const double bore : {47.0, 80.0}) {
        const PlanGeometry g = PlanGeometryOf(run.state, bore);
        EXPECT_EQ(g.focuserBore, bore);
        // Racked out by 'x' for the design's eyepiece: C. + 20.
        ASSERT_TRUE(g.drawtubeEnd);
        EXPECT_EQ(*g.drawtubeEnd, 185.0);
        const double axis = g.focuserAxisOnTubeAxis.x;
        int outermost = 0, stopped = 0;
        for (const PlanBeam& beam : g.section.beams)
            for (std::size_t i = 0; i < beam.rays.size(); ++i) {
                const PlanRay& ray = beam.rays[i];
                if (ray.stop == RayStop::TubeMouth || ray.stop == RayStop::MissesFlat) continue;
                // The rims' rays run from the primary; the outermost one from the flat.
                const bool fromRim = i < 2;
                ASSERT_GE(ray.path.size(), 2u);
                const double x = CrossingX(ray, beam, 185.0, fromRim ? 1 : 0);
                const bool outside = std::fabs(x - axis) > bore / 2;
                EXPECT_EQ(ray.stop == RayStop::Drawtube, outside)
                    << static_cast<int>(beam.style) << " " << beam.towards << " " << bore;
                if (!fromRim) {
                    ++outermost;
                    EXPECT_EQ(beam.style, PlanStyle::EyepieceBeam);
                    // On the image's side, and no farther out than the field's need.
                    EXPECT_GT(beam.towards * (x - axis), 0);
                    EXPECT_LE(2 * std::fabs(x - axis), needed);
                }
                if (ray.stop != RayStop::Drawtube) continue;
                ++stopped;
                EXPECT_NEAR(ray.stopAt.x, x, 1e-9);
                EXPECT_NEAR(ray.stopAt.y, 185.0, 1e-9);
                EXPECT_EQ(ray.path.back().x, ray.stopAt.x);
            }
        EXPECT_EQ(outermost, 2);
        // The field needs 51.03 mm there: a 47 mm drawtube stops light of both edges, an 80 mm
        // one none.
        EXPECT_EQ(stopped, bore == 47.0 ? 2 : 0) << bore;
    }
}

TEST(PlanDrawtube, WithoutABoreThePlanIsDrawnAtThePanelsMinimumAndNothingStops) {
    const CalculerRun run = WorkedExample();
    const PlanGeometry g = PlanGeometryOf(run.state);
    EXPECT_EQ(g.focuserBore, 2 * run.state.DesignResults.BeamHalfAtC);
    EXPECT_FALSE(g.drawtubeEnd);
    for (const PlanBeam& beam : g.section.beams)
        for (const PlanRay& ray : beam.rays) EXPECT_NE(ray.stop, RayStop::Drawtube);
}

// (The drawing's note on it: tests/drawing.)
TEST(PlanDrawtube, TheProtrusionIsMeasuredWithOrWithoutABore) {
    const CalculerRun run = WorkedExample();
    for (const std::optional<double> bore : {std::optional<double>(), std::optional(47.0)})
        EXPECT_EQ(PlanGeometryOf(run.state, bore).protrusion, 5.0);
    // C. at the tube's outer face: nothing sticks in.
    auto texts = GoldenTexts(1);
    texts[Field::DistanceC] = "180";
    EXPECT_EQ(PlanGeometryOf(FinishedDesign(texts).state, 47.0).protrusion, 0.0);
}

}  // namespace
}  // namespace zyk::test
