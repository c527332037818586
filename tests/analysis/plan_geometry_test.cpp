// SPDX-License-Identifier: GPL-3.0-or-later
// The plan's landmarks and beams against the records and the ray trace.

#include "plan_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "calculer_run.h"
#include "field_illumination.h"
#include "golden_designs.h"
#include "number_text.h"
#include "trace_design.h"

namespace zyk::test {
namespace {

using namespace zyk::analysis;

std::map<Field, std::string> Default(std::map<Field, std::string> changes = {}) {
    auto texts = GoldenTexts(1);
    for (const auto& [f, t] : changes) texts[f] = t;
    return texts;
}

// Along the flat's plane from its centre, for a point of the section.
double AlongFlat(const PlanGeometry& g, PlanPoint p) {
    return ((p.x - g.flatCentre.x) + (p.y - g.flatCentre.y)) / std::numbers::sqrt2;
}

TEST(PlanGeometry, FlatCentreSitsTheOffsetTowardsThePrimaryAndAwayFromTheFocuser) {
    const CalculerRun run = FinishedDesign(Default());
    const PlanGeometry g = PlanGeometryOf(run.state);
    const double o = run.state.DesignResults.SecondaryOffset;
    EXPECT_EQ(g.focuserAxisOnTubeAxis.x, 1250.0);
    EXPECT_DOUBLE_EQ(g.flatCentre.x, 1250.0 - o);
    EXPECT_DOUBLE_EQ(g.flatCentre.y, -o);
    EXPECT_EQ(g.focalPlaneY, 250.0);
    EXPECT_EQ(g.tubeEndX, 1450.0);
    // The flat's useful face: on the 45-degree plane through the focuser's axis point, its
    // ends half the useful major axis from the centre.
    const PlanPolygon& flat = g.section.polygons[8];
    ASSERT_EQ(flat.style, PlanStyle::Mirror);
    ASSERT_EQ(flat.points.size(), 6u);
    for (const PlanPoint& p : {flat.points.front(), flat.points.back()}) {
        EXPECT_NEAR(p.x - p.y, 1250.0, 1e-9);
        EXPECT_NEAR(std::fabs(AlongFlat(g, p)), run.state.DesignResults.UsefulMajorAxis / 2, 1e-9);
    }
    // Down the tube the flat is a circle of its minor axis, shifted away from the focuser.
    bool found = false;
    for (const PlanCircle& c : g.endView.circles)
        if (c.style == PlanStyle::Mirror) {
            found = true;
            EXPECT_EQ(c.radius, 35.0);
            EXPECT_EQ(c.centre.x, 0);
            EXPECT_EQ(c.centre.y, -o);
        }
    EXPECT_TRUE(found);
}

TEST(PlanGeometry, BeamsEndOnTheFocalPlaneAtFTanTheirAngle) {
    const CalculerRun run = FinishedDesign(Default());
    const TDesignResults& r = run.state.DesignResults;
    const PlanGeometry g = PlanGeometryOf(run.state);
    ASSERT_EQ(g.section.beams.size(), 5u);
    int fullLight = 0, eyepiece = 0;
    for (const PlanBeam& beam : g.section.beams) {
        EXPECT_EQ(beam.image.y, 250.0);
        const double shift = beam.image.x - 1250.0;
        EXPECT_NEAR(shift, beam.towards * FieldRadiusMm(1500, beam.angleRadians), 1e-9);
        if (beam.style == PlanStyle::FullLightBeam) {
            ++fullLight;
            // The panel's full-light field (ZYK): its radius on each side.
            EXPECT_NEAR(std::fabs(shift), r.FullLightDiameter / 2, 1e-9);
        } else if (beam.style == PlanStyle::EyepieceBeam) {
            ++eyepiece;
            EXPECT_NEAR(beam.angleRadians, r.TrueField / 2 * std::numbers::pi / 180, 1e-15);
        } else {
            EXPECT_EQ(shift, 0);
        }
        EXPECT_EQ(beam.towards == 0, beam.style == PlanStyle::OnAxisBeam);
        ASSERT_EQ(beam.rays.size(), 2u);
        for (const PlanRay& ray : beam.rays) {
            // The 12 mm eyepiece's field is fully lit (the panel says 100 %): its rays and the
            // axis's reach the image. The full-light field's edge is the panel's cone; by the
            // trace a star there loses a few parts in ten thousand, its rim ray grazing past
            // the flat's edge, so it is not asked here.
            if (beam.style == PlanStyle::FullLightBeam) continue;
            ASSERT_EQ(ray.stop, RayStop::None);
            ASSERT_EQ(ray.path.size(), 3u);
            EXPECT_EQ(std::fabs(ray.path[0].y), 150.0);                // from the primary's rim
            EXPECT_NEAR(ray.path[1].x - ray.path[1].y, 1250.0, 1e-9);  // folded on the flat
            EXPECT_EQ(ray.path[2].x, beam.image.x);
            EXPECT_EQ(ray.path[2].y, beam.image.y);
        }
    }
    EXPECT_EQ(fullLight, 2);
    EXPECT_EQ(eyepiece, 2);
}

// A 40 mm eyepiece sees 2.2 degrees, beyond what the 70 mm flat fully lights: where the trace
// finds light lost, the plan shows a rim ray passing beside the flat (or shaded by the tube),
// and a ray misses exactly when its line crosses the flat's plane beyond the useful face.
TEST(PlanGeometry, RaysMissTheFlatWhereTheTraceLosesLight) {
    const CalculerRun run = FinishedDesign(Default({{Field::EyepieceFocal, "40"}}));
    const PlanGeometry g = PlanGeometryOf(run.state);
    const TraceDesign trace = TraceDesignOf(run.state.DesignValues, run.state.DesignResults);
    const double useful = run.state.DesignResults.UsefulMajorAxis / 2;
    int missed = 0;
    for (const PlanBeam& beam : g.section.beams) {
        bool beamLoses = false;
        for (const PlanRay& ray : beam.rays) {
            if (ray.stop == RayStop::TubeMouth) {  // shaded before it reaches the primary
                beamLoses = true;
                continue;
            }
            // Where the ray's line crosses the flat's plane, by the plan's own flat.
            const PlanPoint rim = ray.path[0];
            const PlanPoint unfolded{1500, beam.image.x - 1250};
            const double g0 = rim.x - rim.y - 1250, g1 = unfolded.x - unfolded.y - 1250;
            const double t = g0 / (g0 - g1);
            const PlanPoint cross{rim.x + t * (unfolded.x - rim.x),
                                  rim.y + t * (unfolded.y - rim.y)};
            const double along = std::fabs(AlongFlat(g, cross));
            if (std::fabs(along - useful) > 0.01) {
                EXPECT_EQ(ray.stop == RayStop::MissesFlat, along > useful)
                    << static_cast<int>(beam.style) << " " << beam.towards;
            }
            if (ray.stop == RayStop::MissesFlat) {
                beamLoses = true;
                ++missed;
                ASSERT_EQ(ray.path.size(), 2u);
                EXPECT_EQ(ray.path[1].x, ray.stopAt.x);
                EXPECT_GT(ray.stopAt.x, g.flatCentre.x);  // it goes on past the flat
            }
        }
        const double percent = TracedIllumination(
            trace, beam.angleRadians, beam.towards < 0 ? Direction::Primary : Direction::OpenEnd);
        EXPECT_EQ(beamLoses, percent < 100) << static_cast<int>(beam.style) << " " << beam.towards;
    }
    EXPECT_GE(missed, 1);
}

// The tube ending 20 mm past the focuser's axis shades the primary's rim for the eyepiece's
// field edge: the ray is stopped on the tube's inner wall before its mouth.
TEST(PlanGeometry, TheTubesMouthShadesTheRimWhereTheTraceSaysSo) {
    const CalculerRun run =
        FinishedDesign(Default({{Field::EyepieceFocal, "40"}, {Field::DistanceB, "20"}}));
    const PlanGeometry g = PlanGeometryOf(run.state);
    int shaded = 0;
    for (const PlanBeam& beam : g.section.beams)
        for (const PlanRay& ray : beam.rays)
            if (ray.stop == RayStop::TubeMouth) {
                ++shaded;
                EXPECT_NEAR(std::fabs(ray.stopAt.y), 170.0, 1e-9);
                EXPECT_LT(ray.stopAt.x, g.tubeEndX);
                ASSERT_EQ(ray.incoming.size(), 2u);
                // The incoming ray climbs at the star's angle.
                const double slope = (ray.incoming[1].y - ray.incoming[0].y) /
                                     (ray.incoming[1].x - ray.incoming[0].x);
                EXPECT_NEAR(std::fabs(slope), std::tan(beam.angleRadians), 1e-12);
            }
    EXPECT_GE(shaded, 1);
}

TEST(PlanGeometry, ABaffleIsDrawnWhereTheBuildDimensionsPutIt) {
    const CalculerRun run = FinishedDesign(GoldenTexts(9));
    const PlanGeometry g = PlanGeometryOf(run.state);
    ASSERT_TRUE(g.baffleX.has_value());
    EXPECT_EQ(*g.baffleX, *g.build.vertexToBaffle);
    EXPECT_EQ(*g.baffleX, 0.0);  // B = A - F: the baffle at the vertex
    EXPECT_GT(g.tubeEndX, g.focuserAxisOnTubeAxis.x);
}

}  // namespace
}  // namespace zyk::test
