// SPDX-License-Identifier: GPL-3.0-or-later
// The build dimensions' words: a caption for each, the value in the separator handed down, the
// offsets with the panel's three decimals, "—" where a dimension does not apply.

#include "build_words.h"

#include <gtest/gtest.h>

#include <set>

#include "calculer_run.h"
#include "golden_designs.h"
#include "number_text.h"

namespace zyk::test {
namespace {

TEST(BuildWords, EachLineHasItsOwnCaptionAndItsValueInTheSeparatorGiven) {
    CalculerRun run = FinishedDesign(GoldenTexts(9));  // a baffle
    const auto lines = analysis::BuildLines(analysis::BuildDimensionsOf(run.state));
    std::set<std::string> captions;
    for (const auto& line : lines) captions.insert(words::BuildCaption(line.dimension));
    EXPECT_EQ(captions.size(), lines.size());
    EXPECT_FALSE(captions.count(""));
    const Presentation comma{.decimal = ','};
    for (const auto& line : lines)
        if (!line.value) EXPECT_EQ(words::BuildValueText(line, comma), "—");
    EXPECT_EQ(words::BuildValueText(lines[0], comma), "1250,0 mm");
    EXPECT_EQ(words::BuildValueText(lines[2], comma), "1250,0 mm");  // -B
    EXPECT_EQ(words::BuildValueText(lines[5], comma),
              Fixed(run.state.DesignResults.SecondaryOffset, 3, ',') + " mm");
    EXPECT_EQ(words::BuildCaption(analysis::BuildDimension::FocalPlaneFromTubeAxis),
              "Axe du tube → plan focal (A.)");
}

// In inches each build dimension also gives its nearest sixteenth, for the tape measure.
TEST(BuildWords, InInchesEachDimensionGivesItsSixteenth) {
    CalculerRun run = FinishedDesign(GoldenTexts(9));
    const auto lines = analysis::BuildLines(analysis::BuildDimensionsOf(run.state));
    const Presentation inches{.decimal = '.', .unit = LengthUnit::Inch};
    EXPECT_EQ(words::BuildValueText(lines[0], inches), "49.21 in (49 3/16)");  // 1250.0 mm
    for (const auto& line : lines) {
        if (!line.value) continue;
        const std::string text = words::BuildValueText(line, inches);
        const std::size_t open = text.find(" in (");
        ASSERT_NE(open, std::string::npos) << text;
        EXPECT_EQ(text.back(), ')') << text;
    }
}

}  // namespace
}  // namespace zyk::test
