// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zyk_calc_runner.h"

namespace {

using zyk::test::Contains;
using zyk::test::MemberNames;
using zyk::test::ParseJson;
using zyk::test::ProgramResult;
using zyk::test::RunZykCalc;

// One run asks for three angles and the whole profile together, so the two lists can be compared
// within the same document. Member names are checked as whole vectors: a name added, dropped or
// moved fails the test, and a deliberate change to the report has to be made here too.
TEST(ZykCalcIllumination, JsonHasOneEntryPerAngleAndTheProfileMembers) {
    const ProgramResult r =
        RunZykCalc({"foc1ot=40", "--illumination", "0,0.5,1.25", "--profile", "--json"});
    EXPECT_EQ(r.status, 0) << r.err;
    const auto j = ParseJson(r.out);
    ASSERT_FALSE(j.is_discarded()) << r.out;
    // The usual report comes first, then the traced members.
    EXPECT_EQ(MemberNames(j), (std::vector<std::string>{
                                  "label26", "outcome", "messages", "lines", "values", "results",
                                  "build", "thin", "illumination", "profile", "contours", "edge"}));
    const auto& points = j["illumination"];
    // Fatal, unlike the checks around it, because points[0] to points[2] are indexed below.
    ASSERT_EQ(points.size(), 3u);
    const std::vector<std::string> profileMembers = {"angle",   "radius_mm", "open_end",
                                                     "primary", "across",    "panel_model"};
    // An angle asked for has the members of a profile point plus "thin" at the end; the profile's
    // own points go without it.
    std::vector<std::string> pointMembers = profileMembers;
    pointMembers.push_back("thin");
    // On the axis every direction and the panel's model see the whole mirror.
    EXPECT_EQ(points[0], (nlohmann::ordered_json{{"angle", 0.0},
                                                 {"radius_mm", 0.0},
                                                 {"open_end", 100.0},
                                                 {"primary", 100.0},
                                                 {"across", 100.0},
                                                 {"panel_model", 100.0},
                                                 {"thin", 100.0}}));
    // Exact comparison is sound here: 0.5 and 1.25 are both exact in binary.
    EXPECT_EQ(points[1]["angle"].get<double>(), 0.5);
    EXPECT_EQ(points[2]["angle"].get<double>(), 1.25);
    for (const auto& point : points) EXPECT_EQ(MemberNames(point), pointMembers);
    EXPECT_EQ(j["profile"].size(), 201u);
    for (const auto& point : j["profile"]) EXPECT_EQ(MemberNames(point), profileMembers);
    // The thin model's light falls with the radius; at the eyepiece's edge it is "edge_light".
    EXPECT_GE(points[1]["thin"].get<double>(), points[2]["thin"].get<double>());
    // The contours lie in one flat array grouped by direction, so with five levels each the groups
    // start at 0, 5 and 10.
    ASSERT_EQ(j["contours"].size(), 15u);  // three directions, five levels
    EXPECT_EQ(j["contours"][0]["direction"], "open_end");
    EXPECT_EQ(j["contours"][5]["direction"], "primary");
    EXPECT_EQ(j["contours"][10]["direction"], "across");
    EXPECT_EQ(j["contours"][0]["level"].get<double>(), 100);
    // A level that is not reached has "found" false and no "radius_mm" at all, rather than a null
    // or a zero.
    for (const auto& contour : j["contours"])
        EXPECT_EQ(contour.contains("radius_mm"), contour["found"].get<bool>()) << contour;
    EXPECT_EQ(MemberNames(j["edge"]),
              (std::vector<std::string>{"angle", "least", "least_azimuth", "mean", "panel"}));
    // Compared as JSON values without tolerance: the edge's panel figure must be the very one in
    // the results.
    EXPECT_EQ(j["edge"]["panel"], j["results"]["EdgeIllumination"]);
}

// The 62.79 % belongs to the default design with foc1ot=40, so a change to the defaults or to the
// panel's calculation moves it.
TEST(ZykCalcIllumination, TextNamesTheDirectionsAndThePanelsFigure) {
    const ProgramResult r = RunZykCalc({"foc1ot=40", "--profile"});
    EXPECT_EQ(r.status, 0) << r.err;
    for (const char* part : {"vers l'ouverture du tube :", "vers le miroir primaire :", "latéral :",
                             "modèle du panneau 62.79 %", "Lumière du miroir au bord"})
        EXPECT_TRUE(Contains(r.out, part)) << part;
}

// Status 1 is a design whose run stops, status 2 a command line that is refused. One bad entry
// refuses the whole list, and the message names that entry alone: "0.5,abc" reports abc.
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
        // The quotes in the pattern make it match the JSON member, not the option's name.
        EXPECT_FALSE(Contains(r.out, "\"illumination\"")) << r.out;
    }
}

}  // namespace
