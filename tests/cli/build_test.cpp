// SPDX-License-Identifier: GPL-3.0-or-later
// zyk-calc's build dimensions: the "build" member of --json and the text report's lines.

#include <gtest/gtest.h>

#include "zyk_calc_runner.h"

namespace zyk::test {
namespace {

using json = nlohmann::ordered_json;

// Runs zyk-calc with a few overrides and checks the build dimensions it prints, first as JSON,
// then as text. The JSON tests go through Report, which adds --json and parses the output; the
// text test reads the program's output directly. This list is compared whole with the member names
// of the report, so order counts as much as spelling. That works because ordered_json keeps the
// members in the order they were written, where the default json type would sort them.
const std::vector<std::string> kMembers = {"vertex_to_focuser_axis",
                                           "focuser_axis_to_tube_end",
                                           "focuser_axis_to_baffle",
                                           "vertex_to_tube_end",
                                           "vertex_to_baffle",
                                           "flat_centre_towards_primary",
                                           "flat_centre_away_from_focuser",
                                           "flat_centre_to_tube_end",
                                           "focal_plane_from_tube_axis",
                                           "tube_outer_diameter",
                                           "flat_major_axis"};

// Adds --json to a copy of the arguments. Output that does not parse is recorded as a failure with
// the raw text, but the test goes on with the discarded value.
json Report(const std::vector<std::string>& args) {
    std::vector<std::string> all = args;
    all.push_back("--json");
    const ProgramResult run = RunZykCalc(all);
    const json report = ParseJson(run.out);
    EXPECT_FALSE(report.is_discarded()) << run.out;
    return report;
}

TEST(BuildJson, DefaultDesignHasEveryMemberWithTheTubesEndAndNoBaffle) {
    const json report = Report({});
    // Stops the test here if the member is missing, since reading an absent key of a const json
    // object is not allowed.
    ASSERT_TRUE(report.contains("build"));
    const json& build = report["build"];
    // Every dimension, in the order the build sheet lists them.
    EXPECT_EQ(MemberNames(build), kMembers);
    EXPECT_EQ(build["vertex_to_focuser_axis"].get<double>(), 1250.0);
    EXPECT_EQ(build["focuser_axis_to_tube_end"].get<double>(), 200.0);
    // The sum of the two lengths above: 1250 + 200 = 1450.
    EXPECT_EQ(build["vertex_to_tube_end"].get<double>(), 1450.0);
    // The baffle members stay in the object with a null value, which is why the full name list
    // still matches.
    EXPECT_TRUE(build["focuser_axis_to_baffle"].is_null());
    EXPECT_TRUE(build["vertex_to_baffle"].is_null());
    EXPECT_EQ(build["focal_plane_from_tube_axis"].get<double>(), 250.0);
    EXPECT_EQ(build["tube_outer_diameter"].get<double>(), 360.0);
    // Read back exactly: the same doubles as the records printed beside them.
    const double offset = report["results"]["SecondaryOffset"].get<double>();
    EXPECT_EQ(build["flat_centre_towards_primary"].get<double>(), offset);
    EXPECT_EQ(build["flat_centre_away_from_focuser"].get<double>(), offset);
    // Added in long double and rounded to double at the end; EXPECT_EQ allows no difference, even
    // in the last bit.
    EXPECT_EQ(build["flat_centre_to_tube_end"].get<double>(),
              static_cast<double>(200.0L + static_cast<long double>(offset)));
    EXPECT_EQ(build["flat_major_axis"].get<double>(), report["results"]["MajorAxis"].get<double>());
}

TEST(BuildJson, BaffleDesignHasTheBaffleAndNullsForTheTubesEnd) {
    // A negative dist_aet puts a baffle on the primary's side of the focuser axis. The distance is
    // reported without its sign, 300, and the baffle stands at 1250 - 300 = 950 from the vertex.
    const json build = Report({"dist_aet=-300"})["build"];
    EXPECT_EQ(build["focuser_axis_to_baffle"].get<double>(), 300.0);
    EXPECT_EQ(build["vertex_to_baffle"].get<double>(), 950.0);
    for (const char* absent :
         {"focuser_axis_to_tube_end", "vertex_to_tube_end", "flat_centre_to_tube_end"})
        EXPECT_TRUE(build[absent].is_null()) << absent;
}

TEST(BuildJson, AbsentWhenTheRunDoesNotComplete) {
    // For a run that stops, the whole member is left out, not filled with nulls.
    EXPECT_FALSE(Report({"sec1t=40"}).contains("build"));   // flat too small
    EXPECT_FALSE(Report({"dia1t=abc"}).contains("build"));  // not a number
    // The tube warning does not stop the run.
    const json warned = Report({"dist_fst1=150", "dist_fst2=30"});
    EXPECT_EQ(warned["outcome"], "warned");
    EXPECT_TRUE(warned.contains("build"));
}

TEST(BuildText, ReportGainsTheDimensionLinesOnlyForACompletedRun) {
    // Zero still counts as a tube end and not as a baffle: the end lies at 1250 + 0 = 1250.0 mm,
    // and the baffle line shows a dash.
    const ProgramResult shown = RunZykCalc({"dist_aet=0"});
    EXPECT_TRUE(Contains(shown.out, "Cotes de construction :\n")) << shown.out;
    EXPECT_TRUE(Contains(shown.out, "Sommet du primaire → extrémité du tube = 1250.0 mm"));
    EXPECT_TRUE(Contains(shown.out, "Axe du porte-oculaire → baffle (côté primaire) = —"));
    // The same flat that removes the JSON member must remove the heading from the text.
    const ProgramResult refused = RunZykCalc({"sec1t=40"});
    EXPECT_FALSE(Contains(refused.out, "Cotes de construction"));
}

}  // namespace
}  // namespace zyk::test
