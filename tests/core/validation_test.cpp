// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "core_fixture.h"
#include "design_names.h"
#include "errors.h"
#include "recording_form.h"
#include "records.h"
#include "validation.h"

namespace zyk {
namespace {

using Validation = test::CoreTest;

// One row of the boundary table. An empty map means the default design itself, and two or more
// entries either keep the other rules satisfied or break several at once to show which is
// reported.
struct RuleCase {
    std::map<Field, std::string> texts;  // over the window's defaults
    const char* message;                 // nullptr: the design passes
};

// Expected messages are compared with ErrorText in full, so an accent, a space or a bound changed
// on one side alone fails the rows that use it.
const char* const kDiameter = "Erreur valeur 'Diamètre du miroir primaire' !";
const char* const kFocal = "Erreur valeur 'Focale du miroir primaire' !";
const char* const kMinor = "Erreur valeur 'Petit axe du miroir secondaire' !";
const char* const kChamfer = "Erreur valeur 'Chanfrein du miroir secondaire (0..10)' !";
const char* const kTube = "Erreur valeur 'Diamètre intérieur du tube' !";
const char* const kWall = "Erreur valeur 'Epaisseur du tube' !";
const char* const kFocuser = "Erreur valeur 'Hauteur du porte-oculaire' !";
const char* const kMargin = "Erreur valeur 'x' !";
const char* const kDistanceA = "Erreur valeur 'Distance secondaire / foyer' !";
const char* const kDistanceB =
    "Erreur valeur 'Distance axe porte-oculaire / extrémité du tube (ou baffle)' !";
const char* const kCZero = "Erreur valeur 'Distance C.' <= 0.0 !";
const char* const kCA = "Erreur valeur 'Distance C.' <= 'Distance A.' !";
const char* const kEyepiece = "Erreur valeur 'Focale de l'oculaire' !";
const char* const kField = "Erreur valeur 'Champ apparent de l'oculaire' !";

// Each row changes as little as possible from a valid design: D = 300, F = 1500, minor axis 70, A
// = 170 + 10 + 40 + 30 = 250, B = 200, C = 160. Limits are tried at equality and just past it,
// which pins whether a comparison is strict.
TEST_F(Validation, EachRuleAtItsBoundary) {
    using F = Field;
    // A is a sum, so a negative part is offset elsewhere: half inner -1 with wall 181 still gives
    // 250, and only the tube rule breaks. Half inner 70 gives A = 70 + 80 = 150, exactly D/2, and
    // is refused; 70.001 passes, but needs C lowered to 100 because the default 160 would exceed
    // A. 1420 gives A = 1500 = F, refused too. 270.00000000000006 is the next double above 270,
    // the smallest step past that limit.
    const RuleCase cases[] = {
        {{}, nullptr},
        {{{F::PrimaryDiameter, "0"}}, kDiameter},
        {{{F::PrimaryDiameter, "-300"}}, kDiameter},
        {{{F::PrimaryFocal, "0"}}, kFocal},
        {{{F::MinorAxis, "0"}}, kMinor},
        {{{F::MinorAxis, "270"}}, nullptr},  // 0.9 x 300: equality passes
        {{{F::MinorAxis, "270.00000000000006"}}, kMinor},
        {{{F::MinorAxis, "400"}}, kMinor},
        {{{F::Chamfer, "0"}}, nullptr},
        {{{F::Chamfer, "10"}}, nullptr},
        {{{F::Chamfer, "-0.5"}}, kChamfer},
        {{{F::Chamfer, "10.5"}}, kChamfer},
        {{{F::TubeHalfInner, "-1"}, {F::TubeWall, "181"}}, kTube},
        {{{F::TubeWall, "-1"}, {F::TubeHalfInner, "181"}}, kWall},
        {{{F::FocuserHeight, "-1"}, {F::TubeHalfInner, "171"}}, kFocuser},
        {{{F::FocusMargin, "0"}}, nullptr},
        {{{F::FocusMargin, "-1"}, {F::TubeHalfInner, "171"}}, kMargin},
        {{{F::TubeHalfInner, "70"}}, kDistanceA},  // A = 150 = D/2
        {{{F::TubeHalfInner, "70.001"}, {F::DistanceC, "100"}}, nullptr},
        {{{F::TubeHalfInner, "1420"}}, kDistanceA},  // A = F
        {{{F::DistanceB, "-1250"}}, nullptr},        // B = A - F
        {{{F::DistanceB, "-1250.0001"}}, kDistanceB},
        {{{F::DistanceC, "0"}}, kCZero},
        {{{F::DistanceC, "250"}}, kCA},  // C = A
        {{{F::DistanceC, "249.99"}}, nullptr},
        {{{F::EyepieceFocal, "0"}}, kEyepiece},
        {{{F::EyepieceField, "20"}}, nullptr},
        {{{F::EyepieceField, "19.9"}}, kField},
        // Only the first broken rule counts.
        {{{F::PrimaryDiameter, "0"},
          {F::PrimaryFocal, "0"},
          {F::MinorAxis, "0"},
          {F::Chamfer, "-1"},
          {F::DistanceC, "0"},
          {F::EyepieceFocal, "0"},
          {F::EyepieceField, "1"}},
         kDiameter},
        {{{F::Chamfer, "11"}, {F::FocusMargin, "-1"}, {F::EyepieceField, "1"}}, kChamfer},
        {{{F::DistanceC, "0"}, {F::EyepieceFocal, "-1"}}, kCZero},
    };
    for (const auto& c : cases) {
        test::RecordingForm form;
        for (const auto& [field, text] : c.texts) form.SetText(field, text);
        // The state is shared by all the rows, so the marker is put back each time; without it, a
        // message left by an earlier row could pass for this one's.
        state.ErrorText = "previous";
        const bool valid = ReadAndValidateInputs(state, form, Presentation{});
        // Lists the fields typed for this row, since the expectations below are the same lines for
        // the whole table.
        std::string where;
        for (const auto& [field, text] : c.texts)
            where += std::string(FieldName(field)) + "=" + text + " ";
        EXPECT_EQ(valid, c.message == nullptr) << where;
        EXPECT_EQ(state.ErrorText, c.message ? c.message : "previous") << where;
    }
}

TEST_F(Validation, ReadsEveryFieldAndShowsDistanceA) {
    test::RecordingForm form;
    ASSERT_TRUE(ReadAndValidateInputs(state, form, Presentation{}));
    const TDesignValues& v = state.DesignValues;
    EXPECT_EQ(v.PrimaryDiameter, 300);
    EXPECT_EQ(v.PrimaryFocal, 1500);
    EXPECT_EQ(v.MinorAxis, 70);
    // No field holds A: it is 170 + 10 + 40 + 30, from the half inner, wall, focuser height and
    // margin.
    EXPECT_EQ(v.DistanceA, 250);
    EXPECT_EQ(v.TubeHalfInner, 170);
    EXPECT_EQ(v.TubeWall, 10);
    EXPECT_EQ(v.FocuserHeight, 40);
    EXPECT_EQ(v.FocusMargin, 30);
    EXPECT_EQ(v.DistanceB, 200);
    EXPECT_EQ(v.Chamfer, 1);
    EXPECT_EQ(v.DistanceC, 160);
    EXPECT_EQ(v.EyepieceFocal, 12);
    EXPECT_EQ(v.EyepieceField, 82);
    EXPECT_EQ(form.CaptionText(Caption::DistanceA), "(A. = 250.0)");
    EXPECT_EQ(state.ErrorText, "");
}

// The expected value adds the fields in the same order, starting from a long double, and narrows
// to double only at the end. The comparison is exact because rounding after each addition could
// change the last bit.
TEST_F(Validation, DistanceAIsOneExtendedSumRoundedOnce) {
    test::RecordingForm form;
    form.SetText(Field::TubeHalfInner, "0.1");
    form.SetText(Field::TubeWall, "0.2");
    form.SetText(Field::FocuserHeight, "0.3");
    form.SetText(Field::FocusMargin, "200");
    ReadAndValidateInputs(state, form, Presentation{});
    EXPECT_EQ(state.DesignValues.DistanceA, static_cast<double>(((0.1L + 0.2) + 0.3) + 200));
    EXPECT_EQ(form.CaptionText(Caption::DistanceA), "(A. = 200.6)");
}

TEST_F(Validation, Label26FollowsTheSeparator) {
    // Typed text may use either separator whatever the presentation says; only the caption follows
    // it. 170.25 + 80 = 250.25 is exact in binary, so 250.3 also pins a tie rounding up. The last
    // row, 1170 + 80, shows that thousands are not grouped.
    for (const auto& [separator, typed, caption, half] :
         {std::tuple{'.', "170,25", "(A. = 250.3)", 170.25},
          std::tuple{',', "170.25", "(A. = 250,3)", 170.25},
          std::tuple{',', "1170", "(A. = 1250,0)", 1170.0}}) {
        test::RecordingForm form;
        form.SetText(Field::TubeHalfInner, typed);
        ReadAndValidateInputs(state, form, Presentation{.decimal = separator});
        EXPECT_EQ(form.CaptionText(Caption::DistanceA), caption);
        EXPECT_EQ(state.DesignValues.TubeHalfInner, half);
    }
}

TEST_F(Validation, AConversionErrorKeepsWhatWasReadBefore) {
    // Markers unlike any typed or default value, so that a field never reached can be told from
    // one that was read.
    state.DesignValues.PrimaryFocal = 111;
    state.DesignValues.DistanceB = 222;
    test::RecordingForm form;
    form.SetText(Field::PrimaryDiameter, "250");
    form.SetText(Field::PrimaryFocal, "");
    try {
        ReadAndValidateInputs(state, form, Presentation{});
        // Reached only if nothing is thrown; an exception of another type is not caught here and
        // fails the test as well.
        FAIL() << "an empty focal length was accepted";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'' n'est pas une valeur en virgule flottante correcte");
    }
    EXPECT_EQ(state.DesignValues.PrimaryDiameter, 250);               // read before the bad field
    EXPECT_EQ(state.DesignValues.PrimaryFocal, 111);                  // untouched
    EXPECT_EQ(form.CaptionText(Caption::DistanceA), "(A. = 250.0)");  // not rewritten
    // The sum of the default parts is 250 again, so the caption alone could not reveal a rewrite.
    EXPECT_EQ(form.effects.size(), 2u);  // the two SetText calls of the test, nothing else

    // A bad B (read after the sum) still shows the new sum.
    test::RecordingForm later;
    // 1170 + 10 + 40 + 30 = 1250, a sum different from the default, so the caption proves it was
    // written before B was converted.
    later.SetText(Field::TubeHalfInner, "1170");
    later.SetText(Field::DistanceB, "12,5,0");
    EXPECT_THROW(ReadAndValidateInputs(state, later, Presentation{}), EConvertError);
    EXPECT_EQ(later.CaptionText(Caption::DistanceA), "(A. = 1250.0)");
    EXPECT_EQ(state.DesignValues.DistanceA, 1250);
    // Still the marker set at the start: neither aborted read reached the assignment of B.
    EXPECT_EQ(state.DesignValues.DistanceB, 222);
    // A conversion error is reported by the exception alone; ErrorText is for broken rules.
    EXPECT_EQ(state.ErrorText, "");
}

TEST_F(Validation, ErrorTextChangesOnlyOnAFailure) {
    test::RecordingForm bad;
    bad.SetText(Field::EyepieceFocal, "0");
    EXPECT_FALSE(ReadAndValidateInputs(state, bad, Presentation{}));
    EXPECT_EQ(state.ErrorText, kEyepiece);
    test::RecordingForm good;
    EXPECT_TRUE(ReadAndValidateInputs(state, good, Presentation{}));
    // A passing design does not clear the old message, so callers must go by the returned value
    // and not by whether ErrorText is empty.
    EXPECT_EQ(state.ErrorText, kEyepiece);
    // Repairs the first fault and adds another, so that a new message must replace the old one.
    bad.SetText(Field::EyepieceFocal, "12");
    bad.SetText(Field::EyepieceField, "5");
    EXPECT_FALSE(ReadAndValidateInputs(state, bad, Presentation{}));
    EXPECT_EQ(state.ErrorText, kField);
}

TEST_F(Validation, AnOverflowingFieldIsAFloatingPointError) {
    test::RecordingForm form;
    // Well-formed as a number but beyond the largest double, about 1.8e308, hence EMathError where
    // malformed text gives EConvertError.
    form.SetText(Field::MinorAxis, "1e400");
    try {
        ReadAndValidateInputs(state, form, Presentation{});
        FAIL();
    } catch (const EMathError& e) {
        EXPECT_STREQ(e.what(), "Débordement en virgule flottante");
    }
    // Two large terms whose sum does not fit.
    test::RecordingForm sum;
    // Each term fits in a double, but their sum, 3.4e308, does not: the range check covers the
    // computed A as well as the typed fields.
    sum.SetText(Field::TubeHalfInner, "1.7e308");
    sum.SetText(Field::TubeWall, "1.7e308");
    EXPECT_THROW(ReadAndValidateInputs(state, sum, Presentation{}), EMathError);
}

}  // namespace
}  // namespace zyk
