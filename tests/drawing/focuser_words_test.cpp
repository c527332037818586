// SPDX-License-Identifier: GPL-3.0-or-later
// The focuser's sentence: the bore given reads as precisely as the bore needed it is compared
// with, so that the verdict never contradicts the figures beside it.

#include <gtest/gtest.h>

#include <QString>

#include "drawing/focuser_text.h"
#include "eyepiece_table.h"
#include "number_text.h"

namespace zyk::ui {
namespace {

analysis::EyepieceFigures Needing(double bore) {
    analysis::EyepieceFigures row;
    row.eyepiece = {.name = "Grand champ 30", .focal = 30, .apparentField = 82};
    row.boreNeeded = bore;
    return row;
}

TEST(FocuserWords, TheBoreGivenReadsAsPreciselyAsTheBoreNeeded) {
    const struct {
        double needed, bore;
        const char* says;
    } cases[] = {
        {47.56, 47.55, "votre porte-oculaire : 47.55 mm — il coupe la lumière de : "},
        {47.56, 47.56, "votre porte-oculaire : 47.56 mm — il ne coupe la lumière d'aucun"},
        {47.56, 47.6, "votre porte-oculaire : 47.6 mm — il ne coupe la lumière d'aucun"},
        {52.39, 47.0, "votre porte-oculaire : 47.0 mm — il coupe la lumière de : "},
        {47.56, 47.555, "votre porte-oculaire : 47.555 mm — il coupe la lumière de : "},
    };
    for (const auto& c : cases) {
        const QString text = BoreSummary({Needing(c.needed)}, c.bore, {});
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.says))) << text.toStdString();
    }
    EXPECT_EQ(FocuserTracedText(47.55, {}), QStringLiteral("porte-oculaire de 47.55 mm tracé"));
    EXPECT_EQ(FocuserTracedText(47.0, {}), QStringLiteral("porte-oculaire de 47.0 mm tracé"));
}

// In inches a bore typed in inches reads as typed; the bore needed takes one decimal more than
// its millimetres.
TEST(FocuserWords, InInchesTheBoreReadsInInches) {
    const Presentation inches{.decimal = '.', .unit = LengthUnit::Inch};
    EXPECT_EQ(FocuserTracedText(50.8, inches), QStringLiteral("porte-oculaire de 2.00 in tracé"));
    const QString text = BoreSummary({Needing(52.39)}, 50.8, inches);
    EXPECT_TRUE(text.contains(QStringLiteral("2.063 in au plus"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("votre porte-oculaire : 2.00 in — il coupe")))
        << text.toStdString();
}

}  // namespace
}  // namespace zyk::ui
