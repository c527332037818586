// SPDX-License-Identifier: GPL-3.0-or-later
// The build dimensions against the records, each worked out again here in extended precision,
// and against figures known without the code: the default design's tube is 1500 - 250 = 1250
// from the vertex to the focuser's axis, and so on.

#include "build_dimensions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calculer_run.h"
#include "golden_designs.h"
#include "number_text.h"

namespace zyk::test {
namespace {

using analysis::BuildDimensions;
using analysis::BuildDimensionsOf;

struct Case {
    // Becomes part of the test's name, where googletest takes only letters, digits and
    // underscores.
    const char* name;
    std::map<Field, std::string> texts;
    // How the calculation must end, checked before its figures are compared.
    RunOutcome outcome;
};

std::vector<Case> Cases() {
    // The default design with B alone replaced, so that a failure points at the handling of B.
    auto withB = [](std::string b) {
        auto t = GoldenTexts(1);
        t[Field::DistanceB] = b;
        return t;
    };
    // The last two sit on limits: B = 0 still counts as a tube end, and B = -1250 puts the baffle
    // at the vertex, 1500 - 250 - 1250 = 0.
    return {
        {"default", GoldenTexts(1), RunOutcome::Shown},
        {"tube_warning", GoldenTexts(3), RunOutcome::Warned},
        {"baffle", GoldenTexts(9), RunOutcome::Shown},
        {"baffle_odd_figures", GoldenTexts(10), RunOutcome::Shown},
        {"b_zero", withB("0"), RunOutcome::Shown},
        {"b_lowest", withB("-1250"), RunOutcome::Shown},
    };
}

class BuildDimensionsTest : public ::testing::TestWithParam<Case> {};

TEST_P(BuildDimensionsTest, EveryDimensionFollowsItsRecordsInExtendedPrecision) {
    const CalculerRun run = FinishedDesign(GetParam().texts);
    // Stops here on another outcome, since the records would not be those the case is about.
    ASSERT_EQ(run.outcome, GetParam().outcome);
    const TDesignValues& v = run.state.DesignValues;
    const TDesignResults& r = run.state.DesignResults;
    const BuildDimensions d = BuildDimensionsOf(run.state);
    // Sums are formed in long double and rounded to double once, at the cast: EXPECT_EQ below
    // allows no difference, not even in the last bit.
    const long double F = v.PrimaryFocal, A = v.DistanceA, B = v.DistanceB;
    const long double o = r.SecondaryOffset;

    EXPECT_EQ(d.vertexToFocuserAxis, static_cast<double>(F - A));
    // One offset serves both directions because the flat is at 45°: sliding it in its own plane
    // moves it equally along the tube and away from the focuser.
    EXPECT_EQ(d.flatCentreTowardsPrimary, r.SecondaryOffset);
    EXPECT_EQ(d.flatCentreAwayFromFocuser, r.SecondaryOffset);
    EXPECT_EQ(d.focalPlaneFromTubeAxis, v.DistanceA);
    // The cast comes before the addition; after it, the sum would already have been rounded to
    // double.
    EXPECT_EQ(d.tubeOuterDiameter,
              static_cast<double>((static_cast<long double>(v.TubeHalfInner) + v.TubeWall) * 2));
    EXPECT_EQ(d.flatMajorAxis, r.MajorAxis);
    // The sign of B chooses which set of lengths exists: a tube end from zero up, a baffle below
    // zero.
    if (v.DistanceB >= 0) {
        // An assertion rather than an expectation, because the lines below dereference these
        // optionals.
        ASSERT_TRUE(d.focuserAxisToTubeEnd && d.vertexToTubeEnd && d.flatCentreToTubeEnd);
        EXPECT_FALSE(d.focuserAxisToBaffle || d.vertexToBaffle);
        EXPECT_EQ(*d.focuserAxisToTubeEnd, v.DistanceB);
        EXPECT_EQ(*d.vertexToTubeEnd, static_cast<double>((F - A) + B));
        EXPECT_EQ(*d.flatCentreToTubeEnd, static_cast<double>(B + o));
    } else {
        ASSERT_TRUE(d.focuserAxisToBaffle && d.vertexToBaffle);
        EXPECT_FALSE(d.focuserAxisToTubeEnd || d.vertexToTubeEnd || d.flatCentreToTubeEnd);
        // B is negative here, and the length is given as a positive distance.
        EXPECT_EQ(*d.focuserAxisToBaffle, -v.DistanceB);
        EXPECT_EQ(*d.vertexToBaffle, static_cast<double>((F - A) + B));
        // The baffle lies between the primary and the focuser's axis.
        EXPECT_GE(*d.vertexToBaffle, 0);
        // Strictly less, since B = 0 goes to the other branch.
        EXPECT_LT(*d.vertexToBaffle, d.vertexToFocuserAxis);
    }
}

// Names each test after its case instead of its index.
INSTANTIATE_TEST_SUITE_P(Designs, BuildDimensionsTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BuildDimensions, DefaultDesignGivesTheLengthsAMakerWorksOutByHand) {
    const CalculerRun run = FinishedDesign(GoldenTexts(1));
    const BuildDimensions d = BuildDimensionsOf(run.state);
    EXPECT_EQ(d.vertexToFocuserAxis, 1250.0);  // F 1500 - A 250 (170 + 10 + 40 + 30)
    EXPECT_EQ(*d.focuserAxisToTubeEnd, 200.0);
    EXPECT_EQ(*d.vertexToTubeEnd, 1450.0);
    EXPECT_EQ(d.focalPlaneFromTubeAxis, 250.0);
    EXPECT_EQ(d.tubeOuterDiameter, 360.0);  // (170 + 10) x 2
    // The offset and major axis of the golden records (an independent implementation).
    EXPECT_EQ(d.flatCentreTowardsPrimary, 0x1.961d92352018dp+1);
    // The hexadecimal literals give the exact bits, so equality is not blurred by decimal
    // rounding.
    EXPECT_EQ(d.flatMajorAxis, 0x1.8bfad401b2968p+6);
    // B plus the offset: 200 + 3.173, the offset being rounded here, hence the tolerance.
    EXPECT_NEAR(*d.flatCentreToTubeEnd, 203.173, 0.001);
}

TEST(BuildDimensions, ElevenLinesInTheirOrderThoseThatDoNotApplyWithoutAValue) {
    CalculerRun run = FinishedDesign(GoldenTexts(9));  // a baffle
    const auto lines = analysis::BuildLines(BuildDimensionsOf(run.state));
    ASSERT_EQ(lines.size(), 11u);
    int absent = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The enumerators serve as positions: each line's dimension must equal its index, so
        // reordering one side alone fails here.
        EXPECT_EQ(static_cast<std::size_t>(lines[i].dimension), i);
        // Adds 1 for each line whose optional is empty.
        absent += !lines[i].value;
    }
    EXPECT_EQ(absent, 3);  // the tube's end is unknown with a baffle
    // An empty optional equals no number, so these comparisons also check that the value is there.
    EXPECT_EQ(lines[0].value, 1250.0);
    EXPECT_EQ(lines[2].value, 1250.0);  // -B
    EXPECT_EQ(lines[5].value, run.state.DesignResults.SecondaryOffset);
}

}  // namespace
}  // namespace zyk::test
