// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "calculation.h"
#include "core_fixture.h"
#include "design_names.h"
#include "errors.h"
#include "form_adapter.h"
#include "illumination.h"
#include "recording_form.h"
#include "records.h"
#include "results_text.h"

namespace zyk {
namespace {

using Calculation = test::CoreTest;
using Texts = std::map<Field, std::string>;

RunOutcome Calculate(CalculationState& state, test::RecordingForm& form, const Texts& texts = {},
                     const Presentation& presentation = {}) {
    for (const auto& [field, text] : texts) form.SetText(field, text);
    form.effects.clear();
    return CalculateCommand(state, form, presentation);
}

bool SameBits(const TDesignResults& a, const TDesignResults& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

const std::vector<std::string> kPending = {
    "caption res10=Calcul", "caption res1=en cours ...",
    "caption res7=x",       "caption res13=x",
    "caption res2=x",       "caption res3=x",
    "caption res4=x",       "caption res8=x",
    "caption res9=x",       "caption res5=x",
    "caption res6=x",       "caption res11=x",
    "caption res12=x",      "caption res30=x",
    "caption res31=x",      "caption res32=x",
    "caption res33=x",
};

std::vector<std::string> Then(std::vector<std::string> head, const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

TEST_F(Calculation, DefaultDesignGivesTheDocumentedFigures) {
    test::RecordingForm form;
    EXPECT_EQ(Calculate(state, form), RunOutcome::Shown);
    EXPECT_EQ(form.effects, Then(kPending, {"caption Label26=(A. = 250.0)", "timer on"}));
    const TDesignResults& r = state.DesignResults;
    EXPECT_EQ(r.PrimaryRadius, 150);
    EXPECT_EQ(r.CurvatureRadius, 3000);
    EXPECT_NEAR(r.MajorAxis, 99.0, 0.05);
    EXPECT_NEAR(r.UsefulMajorAxis, 96.2, 0.05);
    EXPECT_EQ(r.Magnification, 125);
    EXPECT_NEAR(r.TrueField, 0.656, 0.0005);
    EXPECT_NEAR(r.SphereSagitta, 3.75, 0.005);
    EXPECT_EQ(r.ParaboloidSagitta, 3.75);
    EXPECT_NEAR(r.AiryDiameter, 6.83, 0.005);
    EXPECT_NEAR(r.FocusTolerance, 0.0275, 0.00005);
    EXPECT_NEAR(r.FullLightDiameter, 20.7, 0.05);
    EXPECT_NEAR(r.FullLightAngle, 0.79, 0.005);
    EXPECT_NEAR(r.FullLightAngle * 60, 47.6, 0.05);
    EXPECT_NEAR(r.ComaFactor, 1.0 / 400, 1e-12);
    EXPECT_NEAR(r.ComaLength, 0.0778, 0.00005);
    EXPECT_NEAR(r.SecondaryOffset, 3.17, 0.005);
    EXPECT_NEAR(r.BaffleDiameter, 320, 0.5);
    EXPECT_EQ(r.DistanceCToFocus, 90);
    EXPECT_NEAR(r.BeamHalfAtSecondary, 30.8, 0.05);
    EXPECT_NEAR(r.BeamHalfAtC, 18.8, 0.05);
    EXPECT_EQ(r.EdgeIllumination, 100);
    // No eyepiece trial ran, so the working fields are still those of the search: the apex
    // at 361 mm, the first point of the micro grid where the flat is filled.
    EXPECT_NEAR(r.SearchDistance, 361, 0.5);
    EXPECT_NEAR(r.ExtraDistance, 111, 0.5);
    EXPECT_EQ(r.ExtraDistance, r.SearchDistance - 250);
    EXPECT_GE(r.RequiredMajorAxis, r.UsefulMajorAxis);
    EXPECT_LT(r.RequiredMajorAxis - r.UsefulMajorAxis, 1e-5);
}

TEST_F(Calculation, TooSmallSecondaryStopsBeforeTheSearch) {
    test::RecordingForm form;
    Calculate(state, form);  // a complete earlier run
    const TDesignResults before = state.DesignResults;

    EXPECT_EQ(Calculate(state, form, {{Field::MinorAxis, "40"}}), RunOutcome::TooSmall);
    EXPECT_EQ(form.effects,
              Then(kPending, {"caption Label26=(A. = 250.0)", "caption res10=x", "caption res1=x",
                              "message Miroir secondaire trop petit ! (mini. > 52.6)"}));
    const TDesignResults& r = state.DesignResults;
    EXPECT_NEAR(r.RequiredMajorAxis, 71.6, 0.05);
    EXPECT_NEAR(r.UsefulMajorAxis, 53.7, 0.05);
    EXPECT_EQ(r.SearchDistance, 250);  // the first solve's apex, on the focus
    // Later steps keep the earlier run's values.
    EXPECT_EQ(r.FullLightDiameter, before.FullLightDiameter);
    EXPECT_EQ(r.BaffleDiameter, before.BaffleDiameter);
    EXPECT_EQ(r.EdgeIllumination, before.EdgeIllumination);
    EXPECT_EQ(r.ExtraDistance, before.ExtraDistance);

    Calculate(state, form, {{Field::MinorAxis, "40"}}, {.decimal = ','});
    EXPECT_EQ(form.messages.back(), "Miroir secondaire trop petit ! (mini. > 52,6)");
}

TEST_F(Calculation, InvalidInputsBeepMarkAndTellWithoutTouchingResults) {
    test::RecordingForm form;
    Calculate(state, form);
    const TDesignResults before = state.DesignResults;
    EXPECT_EQ(Calculate(state, form, {{Field::DistanceC, "250"}}), RunOutcome::Invalid);
    EXPECT_EQ(
        form.effects,
        Then(kPending, {"caption Label26=(A. = 250.0)", "beep", "caption res10=x", "caption res1=x",
                        "message Erreur valeur 'Distance C.' <= 'Distance A.' !"}));
    EXPECT_TRUE(SameBits(state.DesignResults, before));
    EXPECT_EQ(state.DesignValues.DistanceC, 250);  // the new (invalid) inputs are kept
}

TEST_F(Calculation, ABadNumberLeavesThePlaceholders) {
    test::RecordingForm form;
    Calculate(state, form);
    const TDesignResults before = state.DesignResults;
    EXPECT_THROW(Calculate(state, form, {{Field::EyepieceField, "abc"}}), EConvertError);
    EXPECT_EQ(form.effects, Then(kPending, {"caption Label26=(A. = 250.0)"}));
    EXPECT_EQ(form.CaptionText(Caption::FocalRatio), "Calcul");
    EXPECT_TRUE(SameBits(state.DesignResults, before));
}

TEST_F(Calculation, TubeTooNarrowWarnsAndTheRunGoesOn) {
    test::RecordingForm form;
    EXPECT_EQ(Calculate(state, form, {{Field::TubeHalfInner, "150"}, {Field::TubeWall, "30"}}),
              RunOutcome::Warned);
    EXPECT_EQ(form.effects,
              Then(kPending, {"caption Label26=(A. = 250.0)", "caption res10=x", "caption res1=x",
                              "message Le diamètre intérieur du tube (300.0mm) est trop petit / au "
                              "diamètre B. (320.0mm) !",
                              "timer on"}));
    EXPECT_NEAR(state.DesignResults.BaffleDiameter, 320, 0.5);
    EXPECT_EQ(state.DesignResults.EdgeIllumination, 100);
}

TEST_F(Calculation, ABaffleAtTheLowestDistanceIsRaisedToTheMirrorDiameter) {
    test::RecordingForm form;
    EXPECT_EQ(Calculate(state, form, {{Field::DistanceB, "-1250"}}), RunOutcome::Shown);
    EXPECT_EQ(state.DesignResults.BaffleDiameter, 300);
    // Just above: the height is positive, the diameter above D.
    Calculate(state, form, {{Field::DistanceB, "-1240"}});
    EXPECT_GT(state.DesignResults.BaffleDiameter, 300);
}

TEST_F(Calculation, AnExactFitTakesNoStep) {
    // Find a design whose useful major axis (sqrt2 x s with no chamfer) is exactly what the
    // first solve requires: the required axis does not depend on s, so try the minor axes
    // next to required / sqrt2, for a few focus margins until one lands on it.
    bool found = false;
    for (int margin = 30; margin < 60 && !found; ++margin) {
        const Texts design = {{Field::Chamfer, "0"}, {Field::FocusMargin, std::to_string(margin)}};
        test::RecordingForm probe;
        Texts tooSmall = design;
        tooSmall[Field::MinorAxis] = "40";  // stops right after the first solve
        Calculate(state, probe, tooSmall);
        const double firstRequired = state.DesignResults.RequiredMajorAxis;
        double s = std::nextafter(firstRequired / std::sqrt(2.0), 0);
        for (int i = 0; i < 4; ++i) s = std::nextafter(s, 0);
        for (int i = 0; i < 9 && !found; ++i, s = std::nextafter(s, 1e9)) {
            char text[64];
            std::snprintf(text, sizeof text, "%.17g", s);
            Texts exact = design;
            exact[Field::MinorAxis] = text;
            test::RecordingForm form;
            Calculate(state, form, exact);
            found = state.DesignResults.UsefulMajorAxis == firstRequired;
        }
    }
    ASSERT_TRUE(found) << "no design fills the first cone exactly";
    // The eyepiece's field is wider than nothing, so the illumination ran afterwards and
    // reused the working fields; the figures of the search itself show no step was taken.
    const TDesignResults& r = state.DesignResults;
    EXPECT_EQ(r.FullLightDiameter, 0);
    EXPECT_EQ(r.FullLightAngle, 0);
    EXPECT_EQ(r.ComaLength, static_cast<double>(0.001L * r.AiryDiameter));
    EXPECT_EQ(r.BaffleDiameter, 300);
}

TEST_F(Calculation, ACone45DegreesWideIsRefusedWithAClearMessage) {
    // F/D about 0.53: the cone's half angle is over 45 degrees at the focus.
    const Texts fast = {{Field::PrimaryFocal, "160"}, {Field::TubeHalfInner, "100"},
                        {Field::TubeWall, "10"},      {Field::FocuserHeight, "20"},
                        {Field::FocusMargin, "25"},   {Field::DistanceC, "100"},
                        {Field::DistanceB, "0"}};
    test::RecordingForm form;
    EXPECT_EQ(Calculate(state, form, fast), RunOutcome::TooOpen);
    ASSERT_EQ(form.messages.size(), 1u);
    EXPECT_NE(form.messages[0].find("45°"), std::string::npos);
    EXPECT_NE(form.messages[0].find("focale"), std::string::npos);
    EXPECT_EQ(form.effects.back(), "message " + form.messages[0]);
    EXPECT_FALSE(form.timerEnabled);
    for (Caption c : kResultLabelsTopToBottom) EXPECT_EQ(form.CaptionText(c), "x");
    // Every text shown stays finite.
    ForEachField(state.DesignResults,
                 [](const char* name, double v) { EXPECT_TRUE(std::isfinite(v)) << name; });
}

TEST_F(Calculation, HugeMagnitudesEndInAFloatingPointErrorNotInfinity) {
    test::RecordingForm form;
    try {
        Calculate(state, form,
                  {{Field::PrimaryDiameter, "1e308"},
                   {Field::PrimaryFocal, "1.7e308"},
                   {Field::MinorAxis, "1e307"},
                   {Field::TubeHalfInner, "1e308"},
                   {Field::DistanceC, "1"}});
        FAIL() << "no error";
    } catch (const EMathError& e) {
        EXPECT_EQ(std::string(e.what()), "Débordement en virgule flottante");
    }
    EXPECT_FALSE(form.timerEnabled);
    ForEachField(state.DesignResults,
                 [](const char* name, double v) { EXPECT_TRUE(std::isfinite(v)) << name; });
}

}  // namespace
}  // namespace zyk

namespace zyk {
namespace {

// Focal lengths so long that a search step no longer moves the apex: the stepped definition
// would repeat the same point forever; the run ends with an error instead of freezing.
TEST_F(Calculation, ASearchWhoseStepIsLostInRoundingEndsWithAnError) {
    for (const char* focal : {"1e13", "1e15", "1e17", "1e300"}) {
        test::RecordingForm form;
        try {
            Calculate(state, form, {{Field::PrimaryFocal, focal}});
            ADD_FAILURE() << focal << ": no error";
        } catch (const EMathError& e) {
            EXPECT_NE(std::string(e.what()).find("arrondi"), std::string::npos) << e.what();
        }
        EXPECT_FALSE(form.timerEnabled) << focal;
    }
}

struct StopCase {
    const char* where;
    Texts texts;
    std::vector<std::string> messages;  // what the run told before it stopped
};

// A run stops half-way through the searches' working fields; whatever it left, the next run
// writes before it reads, so it gives what it gives in a fresh state, bit for bit.
TEST_F(Calculation, AStoppedRunLeavesNothingTheNextRunReads) {
    const StopCase cases[] = {
        {"full-light search",
         {{Field::MinorAxis, "69.9999999"},
          {Field::Chamfer, "0"},
          {Field::EyepieceFocal, "40"},
          {Field::EyepieceField, "100"}},
         {}},
        {"edge illumination",
         {{Field::EyepieceFocal, "40"},
          {Field::EyepieceField, "100"},
          {Field::TubeHalfInner, "150"},
          {Field::TubeWall, "30"}},
         {"Le diamètre intérieur du tube (300.0mm) est trop petit / au diamètre B. (320.0mm) !"}},
    };
    CalculationState fresh;
    test::RecordingForm freshForm;
    ASSERT_EQ(Calculate(fresh, freshForm), RunOutcome::Shown);

    for (const StopCase& stopCase : cases) {
        SCOPED_TRACE(stopCase.where);
        CalculationState stopped;
        std::atomic<bool> stop{false};
        stopped.Control.stop = &stop;
        test::RecordingForm form;
        if (stopCase.messages.empty()) {
            stop.store(true);
            EXPECT_THROW(Calculate(stopped, form, stopCase.texts), ECalculationStopped);
        } else {
            // The stop asked once the search is done: the edge illumination is where it ends.
            ASSERT_EQ(Calculate(stopped, form, stopCase.texts), RunOutcome::Warned);
            stop.store(true);
            EXPECT_THROW(ComputeEdgeIllumination(stopped), ECalculationStopped);
        }
        EXPECT_EQ(form.messages, stopCase.messages);

        // What the window shows then: every line "x", no display to come, then the message.
        form.timerEnabled = true;  // a display still pending from an earlier run
        ShowRunStopped(form);
        for (Caption label : kResultLabelsTopToBottom)
            EXPECT_EQ(form.CaptionText(label), "x") << CaptionName(label);
        EXPECT_FALSE(form.timerEnabled);
        EXPECT_EQ(form.effects.back(), "message Calcul interrompu.");

        stop.store(false);
        test::RecordingForm next;
        EXPECT_EQ(Calculate(stopped, next), RunOutcome::Shown);
        EXPECT_EQ(next.effects, freshForm.effects);
        EXPECT_EQ(
            std::memcmp(&stopped.DesignValues, &fresh.DesignValues, sizeof fresh.DesignValues), 0);
        EXPECT_TRUE(SameBits(stopped.DesignResults, fresh.DesignResults));
    }
}

// The command on a form with the stop asked: it ends by the stop's error, after what the run
// told before it, as the command ends by any error; the window shows the stop's own effects.
TEST_F(Calculation, AStopEndsTheCommandOnAFormByItsError) {
    std::atomic<bool> stop{true};
    state.Control.stop = &stop;
    test::RecordingForm form;
    EXPECT_THROW(Calculate(state, form), ECalculationStopped);
    EXPECT_EQ(form.effects, Then(kPending, {"caption Label26=(A. = 250.0)"}));
    EXPECT_FALSE(form.timerEnabled);
}

}  // namespace
}  // namespace zyk
