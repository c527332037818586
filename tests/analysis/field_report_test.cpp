// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "calculation.h"
#include "calculer_run.h"
#include "field_illumination.h"
#include "field_report.h"

namespace zyk::analysis {
namespace {

// At the eyepiece's own field the panel's model is the panel's figure, bit for bit, for every
// branch of the edge search; and it leaves the finished calculation untouched.
TEST(PanelModel, AtTheEyepiecesFieldItIsThePanelsFigure) {
    // Each entry overrides only the fields it names. All of them set EyepieceFocal, since the
    // failure message below reads it with at(), which throws on a missing key.
    const std::map<Field, std::string> eyepieces[] = {
        {{Field::EyepieceFocal, "12"}, {Field::EyepieceField, "82"}},
        {{Field::EyepieceFocal, "30"}, {Field::EyepieceField, "50"}},
        {{Field::EyepieceFocal, "40"}, {Field::EyepieceField, "68"}},
        {{Field::EyepieceFocal, "40"}, {Field::EyepieceField, "82"}},
        {{Field::EyepieceFocal, "40"}, {Field::EyepieceField, "100"}},
        {{Field::EyepieceFocal, "12"}, {Field::EyepieceField, "99.125"}},
        {{Field::TubeHalfInner, "150"}, {Field::TubeWall, "30"}, {Field::EyepieceFocal, "35"}},
    };
    for (const auto& changes : eyepieces) {
        const CalculationState state = test::FinishedDesign(changes).state;
        // A copy taken before the model runs gives the byte comparison below something to detect a
        // write against.
        const CalculationState before = state;
        const double figure = state.DesignResults.EdgeIllumination;
        EXPECT_EQ(PanelModel(state, EyepieceEdgeDeg(state)), figure) << changes.at(Field::EyepieceFocal);
        // Comparing raw bytes is stricter than comparing values: even 0.0 turned into -0.0 would
        // fail.
        EXPECT_EQ(std::memcmp(&before.DesignResults, &state.DesignResults, sizeof(TDesignResults)),
                  0);
        const ProfilePoint point = TraceAngle(state, EyepieceEdgeDeg(state));
        EXPECT_EQ(point.panelModel, figure);
        // The radius is F tan(angle): with F = 1500 mm, an edge at 0.328° lies about 8.59 mm from
        // the centre. Equality is to a few units in the last place, as the two computations may
        // round differently.
        EXPECT_DOUBLE_EQ(point.radiusMm, state.DesignValues.PrimaryFocal *
                                             std::tan(EyepieceEdgeDeg(state) * M_PI / 180));
    }
}

// Inside the panel's fully illuminated field both models give the whole light.
TEST(PanelModel, TheCentreIsFullyLitByBothModels) {
    const CalculationState state =
        test::FinishedDesign({{Field::EyepieceFocal, "40"}, {Field::EyepieceField, "82"}}).state;
    // At angle 0 the star is on the axis, so the three traced directions describe the same point
    // and must agree.
    const ProfilePoint centre = TraceAngle(state, 0);
    EXPECT_EQ(centre.openEnd, 100);
    EXPECT_EQ(centre.primary, 100);
    EXPECT_EQ(centre.across, 100);
    EXPECT_EQ(centre.panelModel, 100);
}

TEST(FieldReport, HoldsTheProfileContoursEdgeAndAMapOverTheProfilesRange) {
    const CalculationState state =
        test::FinishedDesign({{Field::EyepieceFocal, "40"}, {Field::EyepieceField, "82"}}).state;
    // The map's size is odd so that one cell, index 10 of 0 to 20, falls exactly on the centre.
    const FieldReport report = TraceFieldReport(state, {}, 21);
    ASSERT_FALSE(report.cancelled);
    // This must stop the test on failure, because back() on an empty profile is undefined.
    ASSERT_GE(report.profile.points.size(), 200u);
    // Here 82° / 37.5 gives a true field of 2.19°, an edge at 1.09°, and so a profile reaching at
    // least 1.64°.
    EXPECT_GE(report.profile.points.back().angleDeg, 1.5 * EyepieceEdgeDeg(state));
    for (const ProfilePoint& p : report.profile.points)
        EXPECT_EQ(p.panelModel, PanelModel(state, p.angleDeg)) << p.angleDeg;
    EXPECT_EQ(report.contours.radii.size(), 15u);
    // The edge's least and mean lie between the three traced directions' extremes there.
    const ProfilePoint edge = TraceAngle(state, EyepieceEdgeDeg(state));
    // The 1e-9 leaves room for rounding when the least falls on one of the three directions.
    EXPECT_LE(report.edge.least, std::min({edge.openEnd, edge.primary, edge.across}) + 1e-9);
    EXPECT_GE(report.edge.mean, report.edge.least);
    EXPECT_LE(report.edge.mean, std::max({edge.openEnd, edge.primary, edge.across}));
    ASSERT_TRUE(report.map.has_value());
    EXPECT_EQ(report.map->size, 21);
    EXPECT_EQ(report.map->radiusMm, report.profile.points.back().radiusMm);
    EXPECT_EQ(report.map->At(10, 10), 100);

    // The flag is raised before the call, so the result does not depend on timing.
    std::atomic<bool> stop{true};
    EXPECT_TRUE(TraceFieldReport(state, {.stop = &stop}, 21).cancelled);
}

}  // namespace
}  // namespace zyk::analysis
