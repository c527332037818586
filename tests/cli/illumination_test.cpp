// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zyk_calc_runner.h"

namespace {

using zyk::test::Contains;
using zyk::test::ProgramResult;
using zyk::test::RunZykCalc;

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(ZykCalcIllumination, JsonHasOneEntryPerAngleAndTheProfileMembers) {
    const ProgramResult r =
        RunZykCalc({"foc1ot=40", "--illumination", "0,0.5,1.25", "--profile", "--json"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Contains(r.out, "\"illumination\": ["));
    EXPECT_TRUE(Contains(r.out,
                         "{\"angle\": 0, \"radius_mm\": 0, \"open_end\": 100, \"primary\": 100, "
                         "\"across\": 100, \"panel_model\": 100}"));
    EXPECT_TRUE(Contains(r.out, "{\"angle\": 1.25, \"radius_mm\": "));
    EXPECT_TRUE(Contains(r.out, "\"profile\": ["));
    EXPECT_GE(Count(r.out, "{\"angle\": "), 3u + 200u);
    EXPECT_EQ(Count(r.out, "{\"direction\": "), 15u);
    EXPECT_TRUE(Contains(r.out, "\"edge\": {\"angle\": "));
    EXPECT_TRUE(Contains(r.out, "\"results\": {"));  // the usual report comes first
}

TEST(ZykCalcIllumination, TextNamesTheDirectionsAndThePanelsFigure) {
    const ProgramResult r = RunZykCalc({"foc1ot=40", "--profile"});
    EXPECT_EQ(r.status, 0) << r.err;
    for (const char* part : {"vers l'ouverture du tube :", "vers le miroir primaire :", "latéral :",
                             "modèle du panneau 62.79 %", "Lumière du miroir au bord"})
        EXPECT_TRUE(Contains(r.out, part)) << part;
}

TEST(ZykCalcIllumination, ARunThatStopsPrintsNothingMoreAndBadAnglesAreRefused) {
    const struct {
        std::vector<std::string> args;
        int status;
        const char* err;
    } cases[] = {
        {{"sec1t=40", "--illumination", "0.5", "--json"}, 1, ""},
        {{"--illumination", "0.5,abc"}, 2, "angle incorrect pour --illumination : abc"},
        {{"--illumination", "-1"}, 2, "angle incorrect pour --illumination : -1"},
        {{"--illumination"}, 2, "--illumination attend des angles"},
        {{"--stock", "--profile"}, 2, "--stock ne se combine pas"},
    };
    for (const auto& c : cases) {
        const ProgramResult r = RunZykCalc(c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_TRUE(Contains(r.err, c.err)) << r.err;
        EXPECT_FALSE(Contains(r.out, "\"illumination\"")) << r.out;
    }
}

}  // namespace
