// SPDX-License-Identifier: GPL-3.0-or-later
// zyk-calc --units in: the fields, --travel and --bore read in inches as the exact millimetres,
// the text lines in inches, the JSON's numbers in millimetres with "units" said.

#include <gtest/gtest.h>

#include "results_text.h"
#include "zyk_calc_runner.h"

namespace {

using zyk::test::ParseJson;
using zyk::test::RunZykCalc;

// The ten-inch f/4.7 typed in inches and in the millimetres of its exact products: the same
// records, number for number, and so the same run.
TEST(ZykCalcUnits, InchesReadAsTheirExactMillimetres) {
    const auto inches = ParseJson(
        RunZykCalc({"--units", "in", "--json", "dia1t=10", "foc1t=47", "sec1t=2.6",
                    "dist_fst1=5.75", "--eyepieces", "30/82", "--bore", "2", "--travel", "1.5"})
            .out);
    const auto millimetres = ParseJson(
        RunZykCalc({"--json", "dia1t=254", "foc1t=1193.8", "sec1t=66.04", "dist_fst1=146.05",
                    "--eyepieces", "30/82", "--bore", "50.8", "--travel", "38.1"})
            .out);
    ASSERT_FALSE(inches.is_discarded());
    ASSERT_FALSE(millimetres.is_discarded());
    EXPECT_EQ(inches["units"], "in");
    EXPECT_FALSE(millimetres.contains("units"));
    for (const char* member : {"values", "results", "build", "eyepieces"})
        EXPECT_EQ(inches[member], millimetres[member]) << member;
    EXPECT_EQ(inches["outcome"], "shown");
    // The texts are the unit's: A. in inches, two decimals where millimetres have one.
    EXPECT_EQ(inches["label26"], "(A. = 8.90 in)");
    EXPECT_EQ(millimetres["label26"], "(A. = 226.1)");
    EXPECT_EQ(inches["lines"]["res32"], millimetres["lines"]["res32"]);  // the eye's millimetres
}

TEST(ZykCalcUnits, TextLinesAreInTheUnitWithTheTapeMeasuresSixteenths) {
    const auto run =
        RunZykCalc({"--units", "in", "dia1t=10", "foc1t=47", "sec1t=2.6", "dist_fst1=5.75"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Rapport F/D =                                            4.70"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("Sommet du primaire → axe du porte-oculaire = 38.10 in (38 1/8)"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("Grand axe du miroir secondaire =                         3.68 in"),
              std::string::npos)
        << run.out;
    // A text may name its unit in either mode; anything else is the usual conversion error.
    EXPECT_EQ(RunZykCalc({"dia1t=10in", "foc1t=47\"", "sec1t=66.04mm", "--json"}).out,
              RunZykCalc({"dia1t=254", "foc1t=1193.8", "sec1t=66.04", "--json"}).out);
    const auto bad = RunZykCalc({"--units", "in", "dia1t=10 cm"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("'10 cm'"), std::string::npos) << bad.err;
    EXPECT_EQ(RunZykCalc({"--units", "cm"}).status, 2);
}

}  // namespace
