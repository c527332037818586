// SPDX-License-Identifier: GPL-3.0-or-later
// The one writer of figures against the panel's own lines: the same digits and units, with the
// separator it is handed whatever the program-wide one says.

#include "figure_format.h"

#include <gtest/gtest.h>

#include "calculer_run.h"
#include "core_fixture.h"
#include "golden_designs.h"
#include "number_text.h"
#include "results_text.h"

namespace zyk {
namespace {

using FigureFormatTest = test::CoreTest;

// Each row restates by hand the value, unit and decimals behind one panel line, so changing any of
// these in the panel's text means changing its row here too.
TEST_F(FigureFormatTest, WritesThePanelsFiguresWithTheSeparatorItIsGiven) {
    const test::CalculerRun run = test::FinishedDesign(test::GoldenTexts(1));
    const TDesignValues& v = run.state.DesignValues;
    const TDesignResults& r = run.state.DesignResults;
    const struct {
        Caption caption;
        Quantity quantity;
        // Values must already be in the unit shown, because the formatter does not scale them: a
        // coma length of 0.0778 mm is passed as 77.8 with Microns.
        Ext value;
        int decimals;
    } lines[] = {
        {Caption::SphereSagitta, Quantity::Length, r.SphereSagitta, 7},
        {Caption::FocusTolerance, Quantity::Length, r.FocusTolerance, 3},
        {Caption::FullLightDiameter, Quantity::Length, r.FullLightDiameter, 2},
        {Caption::AiryDiameter, Quantity::Microns, r.AiryDiameter, 2},
        {Caption::ComaLength, Quantity::Microns, r.ComaLength * 1000.0L, 2},
        {Caption::SecondaryOffset, Quantity::Length, r.SecondaryOffset, 3},
        {Caption::MajorAxis, Quantity::Length, r.MajorAxis, 1},
        {Caption::FocuserDiameter, Quantity::Length, r.BeamHalfAtC * 2.0L, 1},
        {Caption::FocalRatio, Quantity::Plain, v.PrimaryFocal / static_cast<Ext>(v.PrimaryDiameter),
         2},
    };
    // One finished run serves both separators, since the records hold numbers and the separator
    // matters only once text is written.
    for (const char separator : {'.', ','}) {
        const FigureFormat format(Presentation{.decimal = separator});
        for (const auto& line : lines) {
            // The panel works out its figure from the records and the label alone, which makes it
            // an independent check on the row's hand-written value.
            const std::string panel =
                ResultText(v, r, line.caption, Presentation{.decimal = separator});
            EXPECT_EQ(format.Text(line.quantity, line.value, line.decimals), panel)
                << static_cast<int>(line.caption) << " with '" << separator << "'";
        }
    }
}

TEST_F(FigureFormatTest, PutsEachQuantitysSymbolAfterTheSameDigits) {
    const FigureFormat format(Presentation{.decimal = ','});
    const struct {
        Quantity quantity;
        // The symbol carries its own spacing: a space before mm, microns and %, none before the
        // degree and minute signs, and nothing at all for Plain.
        const char* text;
    } cases[] = {
        {Quantity::Length, "47,55 mm"},       {Quantity::EyeLength, "47,55 mm"},
        {Quantity::Microns, "47,55 microns"}, {Quantity::Degrees, "47,55°"},
        {Quantity::ArcMinutes, "47,55'"},     {Quantity::Percent, "47,55 %"},
        {Quantity::Plain, "47,55"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(format.Digits(c.quantity, 47.55, 2), "47,55");
        EXPECT_EQ(format.Text(c.quantity, 47.55, 2), c.text);
        // Joining the two parts directly holds only while Symbol includes any leading space.
        EXPECT_EQ(format.Digits(c.quantity, 47.55, 2) + std::string(format.Symbol(c.quantity)),
                  c.text);
    }
    // 20.75 is exact in binary, so one decimal is a true tie, expected to go up to 20.8.
    EXPECT_EQ(LengthDigits(Presentation{}, 20.75, 1), "20.8");
    EXPECT_EQ(LengthText(Presentation{}, 3.173, 3), "3.173 mm");
}

}  // namespace
}  // namespace zyk
