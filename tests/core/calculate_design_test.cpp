// SPDX-License-Identifier: GPL-3.0-or-later
// The calculation as values in, values out, with no form: reading the field texts, the run's
// outcome and messages as identifiers with their figures, the words written apart, and what
// the window's adapter makes of a calculation.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "calculation.h"
#include "core_fixture.h"
#include "design_names.h"
#include "errors.h"
#include "form_adapter.h"
#include "number_text.h"
#include "results_text.h"
#include "translate.h"
#include "validation.h"

namespace zyk {
namespace {

using CalculateDesignTest = test::CoreTest;
using Texts = std::map<Field, std::string>;
using Kind = RunMessage::Kind;

// The state comes from the caller and outlives the call: a test that passes the same one twice
// sees what the first run left in it.
Calculation CalculateTyped(CalculationState& state, const Texts& texts) {
    return CalculateTexts(state, texts, '.');
}

// Seventeen significant digits let a bound shifted by 0.001 survive the trip through text; the one
// decimal of the messages would lose it. The L in the format requires Ext to be long double.
std::string Text17(Ext value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17Lg", value);
    return text;
}

struct OutcomeCase {
    const char* name;
    Texts texts;
    RunOutcome outcome;
    std::vector<Kind> messages;
    std::optional<InputRule> rule;
};

// The chamfer case puts several bad fields together and still expects a single message, so only
// one broken rule is reported. C. at 250 equals the A. of the default design and is refused, so C.
// has to be strictly below it.
TEST_F(CalculateDesignTest, EachOutcomeWithItsMessagesAsIdentifiers) {
    const OutcomeCase cases[] = {
        {"shown", {}, RunOutcome::Shown, {}, {}},
        {"C. at A.",
         {{Field::DistanceC, "250"}},
         RunOutcome::Invalid,
         {Kind::BrokenRule},
         InputRule::DistanceCBelowA},
        {"chamfer and more",
         {{Field::Chamfer, "11"}, {Field::FocusMargin, "-1"}, {Field::EyepieceField, "1"}},
         RunOutcome::Invalid,
         {Kind::BrokenRule},
         InputRule::Chamfer},
        {"field",
         {{Field::EyepieceField, "19.9"}},
         RunOutcome::Invalid,
         {Kind::BrokenRule},
         InputRule::ApparentField},
        {"flat too small", {{Field::MinorAxis, "40"}}, RunOutcome::TooSmall, {Kind::TooSmall}, {}},
        {"tube too narrow",
         {{Field::TubeHalfInner, "150"}, {Field::TubeWall, "30"}},
         RunOutcome::Warned,
         {Kind::TubeTooSmall},
         {}},
        {"cone too open",
         {{Field::PrimaryFocal, "160"},
          {Field::TubeHalfInner, "100"},
          {Field::TubeWall, "10"},
          {Field::FocuserHeight, "20"},
          {Field::FocusMargin, "25"},
          {Field::DistanceC, "100"},
          {Field::DistanceB, "0"}},
         RunOutcome::TooOpen,
         {Kind::TooOpen},
         {}},
    };
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(c.name);
        CalculationState fresh;
        const Calculation calculation = CalculateTyped(fresh, c.texts);
        EXPECT_TRUE(calculation.ended);
        EXPECT_EQ(calculation.outcome, c.outcome);
        std::vector<Kind> kinds;
        for (const RunMessage& message : calculation.messages) kinds.push_back(message.kind);
        EXPECT_EQ(kinds, c.messages);
        if (c.rule) {
            ASSERT_EQ(calculation.messages.size(), 1u);
            EXPECT_EQ(calculation.messages[0].rule, *c.rule);
        }
    }
}

// Takes the bound from the message of a failed run and feeds it back as input, which ties the
// figure shown to the check the calculation really applies.
TEST_F(CalculateDesignTest, TheLeastMinorAxisGivenIsTheOneThatDoes) {
    const Calculation small = CalculateTyped(state, {{Field::MinorAxis, "40"}});
    ASSERT_EQ(small.outcome, RunOutcome::TooSmall);
    ASSERT_EQ(small.messages.at(0).figures.size(), 1u);
    // The unrounded figure is needed for the runs below: the text shows 52.6, which may lie on
    // either side of the true bound.
    const Ext least = small.messages[0].figures[0];
    EXPECT_EQ(RunMessageText(small.messages[0], Presentation{.decimal = '.'}),
              "Miroir secondaire trop petit ! (mini. > 52.6)");
    EXPECT_EQ(RunMessageText(small.messages[0], Presentation{.decimal = ','}),
              "Miroir secondaire trop petit ! (mini. > 52,6)");
    // A hair above it the flat intercepts the cone; a hair below it does not.
    CalculationState other;
    EXPECT_NE(CalculateTyped(other, {{Field::MinorAxis, Text17(least + 0.001L)}}).outcome,
              RunOutcome::TooSmall);
    EXPECT_EQ(CalculateTyped(other, {{Field::MinorAxis, Text17(least - 0.001L)}}).outcome,
              RunOutcome::TooSmall);
}

TEST_F(CalculateDesignTest, TheTubeWarningCarriesBothDiametersAndTheRunGoesOn) {
    const Calculation narrow =
        CalculateTyped(state, {{Field::TubeHalfInner, "150"}, {Field::TubeWall, "30"}});
    ASSERT_EQ(narrow.outcome, RunOutcome::Warned);
    const RunMessage& warning = narrow.messages.at(0);
    ASSERT_EQ(warning.figures.size(), 2u);
    // The field holds half the inner diameter, so 150 becomes 300. The wall of 30 has no part in
    // this figure.
    EXPECT_EQ(warning.figures[0], 300);
    EXPECT_EQ(warning.figures[1], narrow.results.BaffleDiameter);
    EXPECT_LT(warning.figures[0], warning.figures[1]);
    EXPECT_EQ(narrow.results.EdgeIllumination, 100);  // computed after the warning
    EXPECT_EQ(
        RunMessageText(warning, Presentation{.decimal = ','}),
        "Le diamètre intérieur du tube (300,0mm) est trop petit / au diamètre B. (320,0mm) !");
}

TEST_F(CalculateDesignTest, ABrokenRuleReadsAsTheValidationMessage) {
    const Calculation invalid = CalculateTyped(state, {{Field::EyepieceFocal, "0"}});
    ASSERT_EQ(invalid.messages.size(), 1u);
    EXPECT_EQ(RunMessageText(invalid.messages[0], Presentation{.decimal = '.'}), "Erreur valeur 'Focale de l'oculaire' !");
    // The values are kept, the results untouched by a refused design.
    EXPECT_EQ(invalid.values.EyepieceFocal, 0);
}

// Both runs share the fixture's state, and their order matters: the complete run must come first
// to leave the figures that the second, cut short at the flat's check, does not reach.
TEST_F(CalculateDesignTest, RecordsCarryOverFromTheRunBefore) {
    const Calculation complete = CalculateTyped(state, {});
    ASSERT_EQ(complete.outcome, RunOutcome::Shown);
    const Calculation small = CalculateTyped(state, {{Field::MinorAxis, "40"}});
    ASSERT_EQ(small.outcome, RunOutcome::TooSmall);
    // The steps after the flat's check keep the complete run's figures.
    EXPECT_EQ(small.results.FullLightDiameter, complete.results.FullLightDiameter);
    EXPECT_EQ(small.results.EdgeIllumination, complete.results.EdgeIllumination);
    // This figure is worked out before the check, so its change shows that the second run did
    // calculate and did not just return the old record.
    EXPECT_NE(small.results.SearchDistance, complete.results.SearchDistance);
}

TEST_F(CalculateDesignTest, AStopEndsTheRunWithItsMessageNotAnError) {
    std::atomic<bool> stop{true};
    // The state keeps the address of the flag and not a copy, so the flag has to outlive the run.
    state.Control.stop = &stop;
    const Calculation stopped = CalculateTyped(state, {});
    EXPECT_TRUE(stopped.ended);
    EXPECT_EQ(stopped.outcome, RunOutcome::Stopped);
    ASSERT_EQ(stopped.messages.size(), 1u);
    EXPECT_EQ(stopped.messages[0].kind, Kind::Stopped);
    EXPECT_EQ(RunMessageText(stopped.messages[0], Presentation{.decimal = '.'}), "Calcul interrompu.");
    EXPECT_EQ(RunOutcomeName(stopped.outcome), "stopped");
}

TEST_F(CalculateDesignTest, AFloatingPointFaultIsAnErrorAndKeepsTheRecordsSoFar) {
    // Made by the caller and filled in place, because a returned value would be lost with the
    // exception and the records so far could not be examined.
    Calculation calculation;
    TDesignValues huge = state.DesignValues;
    // Each text is below the largest double, about 1.797e308, so reading succeeds; the fault must
    // come from the arithmetic done later on these values.
    ReadDesignValues({{Field::PrimaryDiameter, "1e308"},
                      {Field::PrimaryFocal, "1.7e308"},
                      {Field::MinorAxis, "1e307"},
                      {Field::TubeHalfInner, "1e308"},
                      {Field::DistanceC, "1"}},
                     '.', huge);
    EXPECT_THROW(CalculateDesignInto(state, huge, calculation), EMathError);
    EXPECT_FALSE(calculation.ended);
    EXPECT_EQ(calculation.values.PrimaryDiameter, 1e308);
}

// A fault raised on a worker is worded where it is shown, in the language of that moment: the
// worker never calls the catalogue. So is the stop's message.
TEST_F(CalculateDesignTest, AnErrorIsWordedWhereItIsShownNotWhereItIsRaised) {
    ASSERT_TRUE(BindProgramCatalogue());
    SetLanguage(Language::French);
    // An exception that left the thread's function would end the process, so the worker stores it
    // and the test rethrows it on its own thread.
    std::exception_ptr raised;
    // 1.7e308 fits in a double, but the half diameter and the wall together make 3.4e308, past the
    // limit of about 1.797e308.
    std::thread worker([&] {
        try {
            CalculationState own;
            CalculateTexts(own, {{Field::TubeHalfInner, "1.7e308"}, {Field::TubeWall, "1.7e308"}},
                           '.');
        } catch (...) {
            raised = std::current_exception();
        }
    });
    worker.join();
    ASSERT_TRUE(raised);
    SetLanguage(Language::English);
    try {
        std::rethrow_exception(raised);
    } catch (const EMathError& error) {
        // what() still gives the French wording after the switch, while UserErrorText looks up the
        // translation when it is called, so English appears although French was set at the raise.
        EXPECT_STREQ(error.what(), "Débordement en virgule flottante");
        EXPECT_EQ(UserErrorText(error), "Floating point overflow.");
    }
    EXPECT_EQ(RunMessageText({.kind = Kind::Stopped, .figures = {}}, Presentation{.decimal = '.'}),
              "Calculation interrupted.");
    // Switching back shows that the stop's text follows the language too, and leaves French set at
    // the end of the test.
    SetLanguage(Language::French);
    EXPECT_EQ(UserErrorText(ECalculationStopped()), "Calcul interrompu.");
}

// Reading the texts: the separator given, whatever the program-wide one; the conversion
// error at the first text that is no number, the fields read before it kept; the sum told
// once it is known.
struct ReadingCase {
    const char* name;
    char separator;
    Texts texts;
    std::optional<std::string> error;  // the conversion error's text
    bool sumTold;
};

// A dot or a comma is taken for the separator given before conversion, which is why 1.5.0 read
// with a comma is quoted as 1,5,0 in the error, and 12,5,0 read with a dot as 12.5.0.
TEST_F(CalculateDesignTest, ReadingTheFieldsWithTheSeparatorGiven) {
    const ReadingCase cases[] = {
        {"comma, typed with a dot", ',', {{Field::TubeHalfInner, "170.25"}}, {}, true},
        {"comma, typed with a comma", ',', {{Field::TubeHalfInner, "170,25"}}, {}, true},
        {"bad diameter",
         ',',
         {{Field::PrimaryDiameter, "1.5.0"}},
         "'1,5,0' n'est pas une valeur en virgule flottante correcte",
         false},
        {"bad B. after the sum",
         '.',
         {{Field::DistanceB, "12,5,0"}},
         "'12.5.0' n'est pas une valeur en virgule flottante correcte",
         true},
    };
    for (const ReadingCase& c : cases) {
        SCOPED_TRACE(c.name);
        TDesignValues values;
        // 222 is a marker: both failing cases stop before B. is stored, so finding it unchanged
        // proves that nothing was written there.
        values.DistanceB = 222;
        // Empty until the callback runs, so it tells a sum never announced from a sum of any
        // value. A bad diameter stops the reading before the sum, a bad B. only after it.
        std::optional<double> told;
        const auto read = [&] {
            ReadDesignValues(c.texts, c.separator, values, [&](double sum) { told = sum; });
        };
        if (c.error) {
            try {
                read();
                ADD_FAILURE() << "no error";
            } catch (const EConvertError& e) {
                EXPECT_EQ(e.what(), *c.error);
            }
            EXPECT_EQ(values.DistanceB, 222);  // not reached
        } else {
            read();
            EXPECT_EQ(values.TubeHalfInner, 170.25);
            // The half diameter of 170.25 with the 80 that the remaining distances add gives
            // 250.25, shown with one decimal as 250,3.
            EXPECT_EQ(DistanceACaption(values.DistanceA, Presentation{.decimal = c.separator}), "(A. = 250,3)");
        }
        EXPECT_EQ(told.has_value(), c.sumTold);
        if (told) {
            EXPECT_EQ(*told, values.DistanceA);
        }
    }
}

TEST_F(CalculateDesignTest, ResultLinesFollowTheSeparatorGiven) {
    const Calculation shown = CalculateTyped(state, {});
    const std::map<Caption, std::string> lines = ResultLines(shown.values, shown.results, Presentation{.decimal = ','});
    EXPECT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines.at(Caption::FocalRatio), "5,00");
    EXPECT_EQ(lines.at(Caption::MagnificationAndPupil), "125x , 2,4 mm");
    // The map built in one go and the texts asked for label by label must agree, so neither way of
    // getting a line can drift from the other.
    for (const auto& [label, line] : lines) {
        EXPECT_EQ(line, ResultText(shown.values, shown.results, label, Presentation{.decimal = ','}))
            << CaptionName(label);
    }
}

// What the window is told of a calculation, after the placeholders and DistanceA.
std::vector<std::string> Spelled(const FormEffects& effects) {
    std::vector<std::string> out;
    // The effects keep their order, which the tests compare along with their content. There is no
    // default branch: a kind without a case here would leave no trace in the list.
    for (const FormEffect& effect : effects) switch (effect.kind) {
            case FormEffect::Kind::Caption:
                out.push_back(std::string(CaptionName(effect.caption)) + "=" + effect.text);
                break;
            case FormEffect::Kind::Beep:
                out.push_back("beep");
                break;
            case FormEffect::Kind::Message:
                out.push_back("message " + effect.text);
                break;
            case FormEffect::Kind::EnableTimer:
                out.push_back("timer on");
                break;
            case FormEffect::Kind::DisableTimer:
                out.push_back("timer off");
                break;
        }
    return out;
}

// No calculation runs here: the records are put together by hand so that the adapter's translation
// is checked alone.
TEST_F(CalculateDesignTest, TheAdapterTellsEachEndInTheWindowsOrder) {
    const RunMessage tube{.kind = Kind::TubeTooSmall, .figures = {300, 320}};
    const RunMessage stop{.kind = Kind::Stopped, .figures = {}};
    const RunMessage rule{.kind = Kind::BrokenRule, .rule = InputRule::TubeWall, .figures = {}};
    const std::string tubeText =
        "message Le diamètre intérieur du tube (300.0mm) est trop petit / au diamètre B. "
        "(320.0mm) !";
    // A warning resets two captions to x and then gives its message. A stop after it resets them
    // again and turns the timer off before its own message, while a refusal beeps first and leaves
    // the timer alone. In the last case the outcome reads Stopped but ended is false, so no stop
    // is displayed: there ended decides, not the outcome.
    const struct {
        const char* name;
        RunOutcome outcome;
        std::vector<RunMessage> messages;
        bool ended;
        std::vector<std::string> effects;
    } cases[] = {
        {"shown", RunOutcome::Shown, {}, true, {"timer on"}},
        {"warned", RunOutcome::Warned, {tube}, true, {"res10=x", "res1=x", tubeText, "timer on"}},
        {"refused",
         RunOutcome::Invalid,
         {rule},
         true,
         {"beep", "res10=x", "res1=x", "message Erreur valeur 'Epaisseur du tube' !"}},
        {"stopped after the warning",
         RunOutcome::Stopped,
         {tube, stop},
         true,
         {"res10=x", "res1=x", tubeText, "res10=x", "res1=x", "timer off",
          "message Calcul interrompu."}},
        // An error ended it after the warning: the warning, and no display.
        {"error after the warning",
         RunOutcome::Stopped,
         {tube},
         false,
         {"res10=x", "res1=x", tubeText}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Calculation calculation;
        calculation.outcome = c.outcome;
        calculation.messages = c.messages;
        calculation.ended = c.ended;
        EXPECT_EQ(Spelled(CalculationEffects(calculation, Presentation{.decimal = '.'})), c.effects);
    }
}

TEST_F(CalculateDesignTest, APanelShowsTheDisplayAtOnceAndWhatAnErrorLeaves) {
    PanelTexts shown;
    ASSERT_EQ(CalculateOnPanel(state, {}, Presentation{.decimal = '.'}, shown), RunOutcome::Shown);
    EXPECT_EQ(shown.captions.at(Caption::FocalRatio), "5.00");
    EXPECT_EQ(shown.captions.at(Caption::DistanceA), "(A. = 250.0)");
    EXPECT_TRUE(shown.messages.empty());

    // The texts are filled through a reference, so what was shown before an error remains readable
    // after the throw.
    PanelTexts bad;
    EXPECT_THROW(
        CalculateOnPanel(state, {{Field::EyepieceField, "abc"}, {Field::TubeHalfInner, "1170"}}, Presentation{.decimal = '.'}, bad),
        EConvertError);
    // The half diameter is read before the apparent field, so A. is already known, 1170 + 80 =
    // 1250, when abc fails. The result captions still hold the placeholders set before the
    // reading.
    EXPECT_EQ(bad.captions.at(Caption::FocalRatio), "Calcul");
    EXPECT_EQ(bad.captions.at(Caption::SphereSagitta), "en cours ...");
    EXPECT_EQ(bad.captions.at(Caption::FullLightDiameter), "x");
    EXPECT_EQ(bad.captions.at(Caption::DistanceA), "(A. = 1250.0)");
}

}  // namespace
}  // namespace zyk
