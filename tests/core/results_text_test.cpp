// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculation.h"
#include "core_fixture.h"
#include "form_adapter.h"
#include "recording_form.h"
#include "records.h"
#include "results_text.h"

namespace zyk {
namespace {

using ResultTexts = test::CoreTest;

// Goes through the real command rather than preset results, so a change in the calculation that
// moves a shown digit fails here as well as a change in the formatting.
TEST_F(ResultTexts, DefaultDesignShowsTheDocumentedLines) {
    test::RecordingForm form;
    CalculateCommand(state, form, Presentation{});
    // Drops what the command itself did to the form, so the comparison below sees only the effects
    // of ShowDelayedResults.
    form.effects.clear();
    ShowDelayedResults(state, Presentation{}, form);
    // The timer is switched off first, then the lines come in their own order.
    const std::vector<std::string> expected = {
        "timer off",
        "caption res10=5.00",
        "caption res1=3.7523467 mm",
        "caption res7=3.7500000 mm",
        "caption res13=0.028 mm",
        "caption res2=0.233",
        "caption res3=20.75 mm",
        "caption res4=0.79°  (47.6')",
        "caption res8=6.83 microns",
        "caption res9=77.81 microns",
        "caption res5=3.173 mm",
        "caption res6=99.0 mm",
        "caption res11=320.0 mm",
        "caption res12=37.5 mm",
        "caption res30=0.66°  (39.4')",
        "caption res31=100%",
        "caption res32=125x , 2.4 mm",
        "caption res33=55.0 mm",
    };
    // Comparing whole vectors also fails on a missing, extra or reordered line, not just on a
    // wrong text.
    EXPECT_EQ(form.effects, expected);
}

// Exactly 0 gives "< 50%", while 0.001 is already rounded to "~ 0%". From 100 upwards the text is
// a plain "100%", but 99.99999 keeps the tilde although it rounds to the same number. 62.5 gives
// 63, so halves go up rather than to the even neighbour.
TEST_F(ResultTexts, IlluminationTextTestsZeroThenHundredThenRounds) {
    const struct {
        double percent;
        const char* text;
    } cases[] = {
        {0, "< 50%"},    {100, "100%"},   {100.1, "100%"}, {99.5, "~ 100%"}, {99.99999, "~ 100%"},
        {94.4, "~ 94%"}, {72.7, "~ 73%"}, {62.5, "~ 63%"}, {49.9, "~ 50%"},  {0.001, "~ 0%"},
    };
    for (const auto& c : cases) {
        state.DesignResults.EdgeIllumination = c.percent;
        EXPECT_EQ(ResultText(state.DesignValues, state.DesignResults, Caption::EdgeIllumination, Presentation{}),
                  c.text)
            << c.percent;
    }
}

TEST_F(ResultTexts, AnglesInDegreesThenWholeMinutesFromTheUnroundedAngle) {
    const struct {
        double degrees;
        const char* text;
    } cases[] = {
        {0.5, "0.50°  (30.0')"},
        {0.656, "0.66°  (39.4')"},
        {1.999, "2.00°  (119.9')"},  // minutes are not the remainder of the rounded degrees
        {0, "0.00°  (0.0')"},
    };
    // Both captions must format alike, so one table serves the two fields.
    for (const auto& c : cases) {
        state.DesignResults.TrueField = c.degrees;
        state.DesignResults.FullLightAngle = c.degrees;
        EXPECT_EQ(ResultText(state.DesignValues, state.DesignResults, Caption::TrueField, Presentation{}), c.text);
        EXPECT_EQ(ResultText(state.DesignValues, state.DesignResults, Caption::FullLightAngle, Presentation{}),
                  c.text);
    }
}

// Several captions are computed from the records while the text is made: 1000 / 200 = 5 for the
// focal ratio, 50 / 200 = 0.25 for the obstruction, 200 / 40 = 5 for the pupil.
TEST_F(ResultTexts, CommaSeparatorAndDerivedFigures) {
    state.DesignValues.PrimaryDiameter = 200;
    state.DesignValues.PrimaryFocal = 1000;
    state.DesignValues.MinorAxis = 50;
    state.DesignValues.FocusMargin = 12.25;
    state.DesignResults.Magnification = 40;
    state.DesignResults.BeamHalfAtC = 9.25;
    state.DesignResults.ComaLength = 0.0123456;
    EXPECT_EQ(ResultText(state.DesignValues, state.DesignResults, Caption::FocalRatio, Presentation{.decimal = ','}), "5,00");
    EXPECT_EQ(ResultText(state.DesignValues, state.DesignResults, Caption::Obstruction, Presentation{.decimal = ','}), "0,250");
    // The comma between the two figures is fixed text; only the decimal sign inside the number
    // follows the presentation.
    EXPECT_EQ(ResultText(state.DesignValues, state.DesignResults, Caption::MagnificationAndPupil, Presentation{.decimal = ','}),
              "40x , 5,0 mm");
    // The beam's half width of 9.25 is doubled.
    EXPECT_EQ(ResultText(state.DesignValues, state.DesignResults, Caption::FocuserDiameter, Presentation{.decimal = ','}),
              "18,5 mm");
    // The stored length is multiplied by 1000 for display: 0.0123456 becomes 12.3456, then 12,35.
    EXPECT_EQ(ResultText(state.DesignValues, state.DesignResults, Caption::ComaLength, Presentation{.decimal = ','}),
              "12,35 microns");
    EXPECT_EQ(ResultText(state.DesignValues, state.DesignResults, Caption::FocusTravel, Presentation{.decimal = ','}),
              "37,3 mm");  // 37.25 goes away from zero
}

}  // namespace
}  // namespace zyk
