// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "calculation.h"
#include "calculer_run.h"
#include "core_fixture.h"
#include "illumination.h"
#include "records.h"
#include "results_text.h"

namespace zyk {
namespace {

using EdgeIllumination = test::CoreTest;

// The run for the default design with another eyepiece; returns the illumination text.
std::string WithEyepiece(CalculationState& state, const char* focal, const char* field) {
    EXPECT_EQ(
        test::RunCalculer(state, {{Field::EyepieceFocal, focal}, {Field::EyepieceField, field}})
            .outcome,
        RunOutcome::Shown);
    return ResultText(state.DesignValues, state.DesignResults, Caption::EdgeIllumination, Presentation{});
}

// The percentage of the lens of two circles of radius r whose centres lie r - rho apart.
double Lens(double r, double rho) {
    const double l = (r - rho) / 2;
    return 200 * (r * r * std::acos(l / r) - l * std::sqrt(r * r - l * l)) / (M_PI * r * r);
}

TEST_F(EdgeIllumination, TheFiveEyepiecesOfTheDefaultDesign) {
    const struct {
        const char* focal;
        const char* field;
        double finalRadius;  // where the upward search ends; 0 when no trial runs
        double percent;
        const char* text;
    } cases[] = {
        {"12", "82", 0, 100, "100%"},       {"30", "50", 137, 94.5, "~ 94%"},
        {"40", "68", 85.25, 72.7, "~ 73%"}, {"40", "82", 61, 62.8, "~ 63%"},
        {"40", "100", 40, 0, "< 50%"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WithEyepiece(state, c.focal, c.field), c.text) << c.focal << "/" << c.field;
        const double P = state.DesignResults.EdgeIllumination;
        if (c.percent == 100 || c.percent == 0) {
            EXPECT_EQ(P, c.percent);
        } else {
            EXPECT_NEAR(P, c.percent, 0.05);
            EXPECT_NEAR(P, Lens(150, c.finalRadius), 1e-9) << c.focal << "/" << c.field;
        }
    }
}

TEST_F(EdgeIllumination, WorkingFieldsAreLeftAtTheLastTrial) {
    WithEyepiece(state, "30", "50");
    // The last trial is the upward one at rho = 137, searched in steps of 0.25 from A.
    const TDesignResults& r = state.DesignResults;
    const double steps = (r.SearchDistance - 250) / 0.25;
    EXPECT_NEAR(steps, std::round(steps), 1e-6);
    EXPECT_EQ(r.ExtraDistance, r.SearchDistance - 250);
    EXPECT_NEAR(r.HalfAngle, std::atan(137 / r.ConeLength), 1e-15);
    EXPECT_GE(r.RequiredMajorAxis, r.UsefulMajorAxis);
    // The run's own figures are not touched.
    EXPECT_NEAR(r.FullLightDiameter, 20.7, 0.05);
}

TEST_F(EdgeIllumination, AFieldJustAboveTheFullLightGoesBeyondTheMirror) {
    // 99 1/8 degrees at 12 mm: one downward trial to 145, then up to 150.25, beyond r.
    EXPECT_EQ(WithEyepiece(state, "12", "99.125"), "100%");
    EXPECT_GT(state.DesignResults.EdgeIllumination, 100);
    EXPECT_NEAR(state.DesignResults.EdgeIllumination, Lens(150, 150.25), 1e-9);
}

TEST_F(EdgeIllumination, AFieldEqualToTheFullLightIsFullyLit) {
    WithEyepiece(state, "12", "82");
    state.DesignResults.TrueField = state.DesignResults.FullLightAngle;
    state.DesignResults.SearchDistance = -1;  // a trial would overwrite it
    ComputeEdgeIllumination(state);
    EXPECT_EQ(state.DesignResults.EdgeIllumination, 100);
    EXPECT_EQ(state.DesignResults.SearchDistance, -1);
}

}  // namespace
}  // namespace zyk
