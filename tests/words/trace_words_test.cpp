// SPDX-License-Identifier: GPL-3.0-or-later
// The words for what analysis/ returns as identifiers: the trace's faults and an eyepiece off
// the sky, as the error box, the windows and zyk-calc show them, in French and in English.

#include <gtest/gtest.h>

#include "calculer_run.h"
#include "eyepiece_words.h"
#include "trace_words.h"
#include "translate.h"

namespace zyk::test {
namespace {

using analysis::TraceFault;

TEST(TraceWords, EachFaultReadsAsTheErrorBoxShowsItInBothLanguages) {
    ASSERT_TRUE(BindProgramCatalogue());
    const struct {
        TraceFault fault;
        const char* french;
        const char* english;
    } cases[] = {
        {TraceFault::NoPrimary,
         "Tracé des rayons impossible : le diamètre et la focale du miroir primaire doivent être "
         "supérieurs à 0.",
         "Ray trace impossible: the primary mirror's diameter and focal length must be "},
        {TraceFault::FlatOutOfReach,
         "Tracé des rayons impossible : le miroir secondaire doit se trouver entre le primaire et "
         "le foyer.",
         "Ray trace impossible: the diagonal must lie between the primary and the focus."},
        {TraceFault::StarOffTheSky,
         "Tracé des rayons impossible : une étoile du champ est à 90° ou plus de l'axe, hors du "
         "ciel.",
         "Ray trace impossible: a star of the field is 90° or more from the axis, off "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.french);
        const analysis::ETraceError error(c.fault);
        SetLanguage(Language::French);
        EXPECT_EQ(words::ErrorText(error), c.french);
        SetLanguage(Language::English);
        EXPECT_EQ(words::ErrorText(error).rfind(c.english, 0), 0u) << words::ErrorText(error);
        SetLanguage(Language::French);
    }
    // Any other error as the core words it.
    EXPECT_EQ(words::ErrorText(EMathError("Débordement en virgule flottante")),
              "Débordement en virgule flottante.");
}

// An eyepiece off the sky on the default design (F = 1500 mm), named, with the traced limit in
// the separator handed down; one beyond a number with the floating-point error.
TEST(TraceWords, AnEyepieceOffTheSkyIsNamedWithTheLimit) {
    SetLanguage(Language::French);
    const CalculerRun finished = RunCalculer();
    const TDesignValues& v = finished.state.DesignValues;
    const Presentation point, comma{.decimal = ','};
    const struct {
        analysis::Eyepiece eyepiece;
        Presentation presentation;
        const char* says;
    } cases[] = {
        {{"2147483648/82", 2147483648.0, 82, std::nullopt, 0},
         point,
         "L'oculaire « 2147483648/82 » est hors du ciel sur cette conception : son champ réel "
         "doit rester sous 180° (le bord du champ à moins de 90° de l'axe)"},
        {{"x1 à 180°", 1500, 180, std::nullopt, 0}, point, "« x1 à 180° » est hors du ciel"},
        {{"", 5000, 100, std::nullopt, 0}, point, "L'oculaire « 5000.0 mm » est hors du ciel"},
        {{"", 5000, 100, std::nullopt, 0}, comma, "L'oculaire « 5000,0 mm » est hors du ciel"},
        {{"grand diaphragme", 24, 68, 1e300, 0}, point, "« grand diaphragme » est hors du ciel"},
        {{"minuscule", 1e-310, 82, std::nullopt, 0},
         point,
         "L'oculaire « minuscule » ne peut pas être calculé sur cette conception : Débordement "
         "en virgule flottante"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        const std::optional<analysis::OffTheSky> why = analysis::FieldOffTheSky(v, c.eyepiece);
        ASSERT_TRUE(why);
        const std::string text = words::OffTheSkyText(c.eyepiece, *why, c.presentation);
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
    }
    EXPECT_EQ(words::EyepieceLabel({"", 12, 82, std::nullopt, 0}, Presentation{.decimal = ','}),
              "12,0 mm");
}

}  // namespace
}  // namespace zyk::test
