// SPDX-License-Identifier: GPL-3.0-or-later
// zyk-calc's build dimensions: the "build" member of --json and the text report's lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "zyk_calc_runner.h"

namespace zyk::test {
namespace {

using nlohmann::json;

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

json Report(const std::vector<std::string>& args) {
    std::vector<std::string> all = args;
    all.push_back("--json");
    const ProgramResult run = RunZykCalc(all);
    return json::parse(run.out);
}

TEST(BuildJson, DefaultDesignHasEveryMemberWithTheTubesEndAndNoBaffle) {
    const json report = Report({});
    ASSERT_TRUE(report.contains("build"));
    const json& build = report["build"];
    std::vector<std::string> keys;
    for (const auto& [key, value] : build.items()) keys.push_back(key);
    std::vector<std::string> expected = kMembers;
    std::sort(expected.begin(), expected.end());
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(build["vertex_to_focuser_axis"].get<double>(), 1250.0);
    EXPECT_EQ(build["focuser_axis_to_tube_end"].get<double>(), 200.0);
    EXPECT_EQ(build["vertex_to_tube_end"].get<double>(), 1450.0);
    EXPECT_TRUE(build["focuser_axis_to_baffle"].is_null());
    EXPECT_TRUE(build["vertex_to_baffle"].is_null());
    EXPECT_EQ(build["focal_plane_from_tube_axis"].get<double>(), 250.0);
    EXPECT_EQ(build["tube_outer_diameter"].get<double>(), 360.0);
    // Read back exactly: the same doubles as the records printed beside them.
    const double offset = report["results"]["SecondaryOffset"].get<double>();
    EXPECT_EQ(build["flat_centre_towards_primary"].get<double>(), offset);
    EXPECT_EQ(build["flat_centre_away_from_focuser"].get<double>(), offset);
    EXPECT_EQ(build["flat_centre_to_tube_end"].get<double>(),
              static_cast<double>(200.0L + static_cast<long double>(offset)));
    EXPECT_EQ(build["flat_major_axis"].get<double>(), report["results"]["MajorAxis"].get<double>());
}

TEST(BuildJson, BaffleDesignHasTheBaffleAndNullsForTheTubesEnd) {
    const json build = Report({"dist_aet=-300"})["build"];
    EXPECT_EQ(build["focuser_axis_to_baffle"].get<double>(), 300.0);
    EXPECT_EQ(build["vertex_to_baffle"].get<double>(), 950.0);
    for (const char* absent :
         {"focuser_axis_to_tube_end", "vertex_to_tube_end", "flat_centre_to_tube_end"})
        EXPECT_TRUE(build[absent].is_null()) << absent;
}

TEST(BuildJson, AbsentWhenTheRunDoesNotComplete) {
    EXPECT_FALSE(Report({"sec1t=40"}).contains("build"));   // flat too small
    EXPECT_FALSE(Report({"dia1t=abc"}).contains("build"));  // not a number
    // The tube warning does not stop the run.
    EXPECT_TRUE(Report({"dist_fst1=150", "dist_fst2=30"}).contains("build"));
}

TEST(BuildText, ReportGainsTheDimensionLinesOnlyForACompletedRun) {
    const ProgramResult shown = RunZykCalc({"dist_aet=0"});
    EXPECT_TRUE(Contains(shown.out, "Cotes de construction :\n")) << shown.out;
    EXPECT_TRUE(Contains(shown.out, "Sommet du primaire → extrémité du tube = 1250.0 mm"));
    EXPECT_TRUE(Contains(shown.out, "Axe du porte-oculaire → baffle (côté primaire) = —"));
    const ProgramResult refused = RunZykCalc({"sec1t=40"});
    EXPECT_FALSE(Contains(refused.out, "Cotes de construction"));
}

}  // namespace
}  // namespace zyk::test
