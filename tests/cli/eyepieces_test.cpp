// SPDX-License-Identifier: GPL-3.0-or-later
// zyk-calc --eyepieces and --travel, end to end: text, JSON read back, the set's picks, bad
// lists.

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "calculation.h"
#include "calculer_run.h"
#include "eyepiece_report.h"
#include "eyepiece_table.h"
#include "stock_report.h"
#include "zyk_calc_runner.h"

namespace {

using json = nlohmann::ordered_json;  // keeps the members in their written order
using zyk::test::Contains;
using zyk::test::ProgramResult;
using zyk::test::RunZykCalc;

json RunJson(const std::vector<std::string>& args) {
    const ProgramResult r = RunZykCalc(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return json::parse(r.out);
}

TEST(ZykCalcEyepieces, JsonMembersInOrderAndEqualToRunsWithEachEyepieceTyped) {
    const json out = RunJson({"--eyepieces", "12/82,31/100/y=-25,24/68/d=27", "--json"});
    ASSERT_TRUE(out.contains("eyepieces"));
    const json& list = out["eyepieces"];
    ASSERT_EQ(list.size(), 3u);
    const std::vector<std::string> members = {
        "focal",         "apparent_field", "field_stop",    "y",
        "magnification", "exit_pupil",     "true_field",    "field_radius_mm",
        "panel_edge",    "panel_text",     "edge_least",    "edge_least_azimuth",
        "edge_mean",     "field_mean",     "edge_loss_mag", "field_loss_mag",
        "travel_needed", "focus"};
    for (const json& row : list) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : row.items()) keys.push_back(key);
        EXPECT_EQ(keys, members);
    }
    // The first two without a stop: the panel's figures of a run with that eyepiece typed in.
    const char* typed[][2] = {{"12", "82"}, {"31", "100"}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(typed[i][0]);
        const json plain = RunJson(
            {std::string("foc1ot=") + typed[i][0], std::string("cha1at=") + typed[i][1], "--json"});
        const json& row = list[i];
        EXPECT_EQ(row["field_stop"], nullptr);
        EXPECT_EQ(row["magnification"].get<double>(),
                  plain["results"]["Magnification"].get<double>());
        EXPECT_EQ(row["true_field"].get<double>(), plain["results"]["TrueField"].get<double>());
        EXPECT_EQ(row["panel_edge"].get<double>(),
                  plain["results"]["EdgeIllumination"].get<double>());
        EXPECT_EQ(row["panel_text"], plain["lines"]["res31"]);
    }
    EXPECT_NE(list[1]["panel_text"], "100%");  // the wide one is dimmed at its edge
    // y = -25: the panel's "Distance (D.) de réglage maxi.", 'x' + 25.
    EXPECT_EQ(list[1]["travel_needed"].get<double>(), 55.0);
    EXPECT_EQ(out["lines"]["res33"], "55.0 mm");
    EXPECT_EQ(list[2]["field_stop"].get<double>(), 27.0);
    EXPECT_EQ(list[2]["field_radius_mm"].get<double>(), 13.5);
}

// Every number reads back to the very double the analysis computes.
TEST(ZykCalcEyepieces, NumbersReadBackToTheExactDoubles) {
    const json out = RunJson({"--eyepieces", "17.3/68/y=3.7", "--json"});
    const zyk::test::CalculerRun run = zyk::test::RunCalculer();
    ASSERT_EQ(run.outcome, zyk::RunOutcome::Shown);
    const zyk::analysis::EyepieceTable table = zyk::analysis::CalculateEyepieceTable(
        run.state, {{"", 17.3, 68, std::nullopt, 3.7}}, std::nullopt);
    ASSERT_EQ(table.rows.size(), 1u);
    const auto& row = table.rows[0];
    const json& j = out["eyepieces"][0];
    EXPECT_EQ(j["focal"].get<double>(), 17.3);
    EXPECT_EQ(j["y"].get<double>(), 3.7);
    EXPECT_EQ(j["magnification"].get<double>(), row.magnification);
    EXPECT_EQ(j["exit_pupil"].get<double>(), row.exitPupil);
    EXPECT_EQ(j["true_field"].get<double>(), row.trueField);
    EXPECT_EQ(j["field_radius_mm"].get<double>(), row.fieldRadiusMm);
    EXPECT_EQ(j["edge_mean"].get<double>(), row.edgeMean);
    EXPECT_EQ(j["field_mean"].get<double>(), row.fieldMean);
    EXPECT_EQ(j["travel_needed"].get<double>(), row.travelNeeded);
}

TEST(ZykCalcEyepieces, FocusVerdicts) {
    // 'x' is 30 mm: y 40 lies below the racked-in focuser; y 0 needs 30 mm, y 10 needs 20 mm.
    const std::string set = "12/82/y=40,12/82,12/82/y=10";
    const json unknown = RunJson({"--eyepieces", set, "--json"});
    const json travel = RunJson({"--eyepieces", set, "--travel", "25", "--json"});
    const char* withoutTravel[] = {"too-far-in", nullptr, nullptr};
    const char* withTravel[] = {"too-far-in", "too-far-out", "ok"};
    for (int i = 0; i < 3; ++i) {
        const json& a = unknown["eyepieces"][i]["focus"];
        if (withoutTravel[i])
            EXPECT_EQ(a, withoutTravel[i]);
        else
            EXPECT_TRUE(a.is_null());
        EXPECT_EQ(travel["eyepieces"][i]["focus"], withTravel[i]);
    }
    EXPECT_EQ(travel["eyepieces"][0]["travel_needed"].get<double>(), -10.0);
    const ProgramResult text = RunZykCalc({"--eyepieces", set, "--travel=25"});
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_TRUE(Contains(text.out, "Oculaires (course du porte-oculaire : 25.0 mm)")) << text.out;
    EXPECT_TRUE(Contains(text.out, "impossible (il manque 10.0 mm)")) << text.out;
    EXPECT_TRUE(Contains(text.out, "30.0 mm : course insuffisante")) << text.out;
    EXPECT_TRUE(Contains(text.out, "20.0 mm : ok")) << text.out;
    EXPECT_TRUE(Contains(text.out, "12/82/y=40 : focale 12.0 mm, champ apparent 82.0°"))
        << text.out;
}

TEST(ZykCalcEyepieces, BadListsGetAFrenchMessageAndStatus2) {
    const std::vector<std::vector<std::string>> bad = {
        {"--eyepieces", "12"},
        {"--eyepieces", "12/"},
        {"--eyepieces", "12,82"},
        {"--eyepieces", "12/82,,9/52"},
        {"--eyepieces", "0/82"},
        {"--eyepieces", "12/19"},
        {"--eyepieces", "12,5/82"},
        {"--eyepieces", "12/82/x=3"},
        {"--eyepieces", "12/82/d=0"},
        {"--eyepieces", "12/82/d=-3"},
        {"--eyepieces", "12/82/y=1/y=2"},
        {"--eyepieces", "12/82/y="},
        {"--eyepieces=12/8a"},
        {"--eyepieces"},
        {"--eyepieces", "12/82", "--travel", "-3"},
        {"--eyepieces", "12/82", "--travel", "abc"},
        {"--travel", "50"},
    };
    for (const auto& args : bad) {
        const ProgramResult r = RunZykCalc(args);
        SCOPED_TRACE(args.back());
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_TRUE(Contains(r.err, "oculaire") || Contains(r.err, "course") ||
                    Contains(r.err, "--travel"))
            << r.err;
    }
}

// An eyepiece whose field the trace cannot follow on the design (its true field there 180° or
// more) is refused as a bad list is: its French message naming it and the limit, status 2, no
// report; never the trace's own text.
TEST(ZykCalcEyepieces, AnEyepieceOffTheSkyIsRefusedWithItsNameAndTheLimit) {
    const std::string says =
        "L'oculaire « 2147483648/82 » est hors du ciel sur cette conception : son champ réel "
        "doit rester sous 180° (le bord du champ à moins de 90° de l'axe)";
    const std::vector<std::vector<std::string>> refused = {
        {"--eyepieces", "2147483648/82"},
        {"--eyepieces", "12/82,2147483648/82", "--travel", "40"},
        {"--stock=40,50", "--eyepieces", "9/52,2147483648/82"},
    };
    for (const auto& args : refused) {
        SCOPED_TRACE(args[1]);
        const ProgramResult r = RunZykCalc(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_TRUE(Contains(r.err, says)) << r.err;
        EXPECT_FALSE(Contains(r.err, "sky")) << r.err;
    }
    // In JSON the run says it too.
    const ProgramResult json = RunZykCalc({"--eyepieces", "2147483648/82", "--json"});
    EXPECT_EQ(json.status, 2);
    EXPECT_TRUE(Contains(json.err, says)) << json.err;
    const auto document = zyk::test::ParseJson(json.out);
    ASSERT_FALSE(document.is_discarded()) << json.out;
    EXPECT_TRUE(Contains(document.dump(), "hors du ciel")) << json.out;
    // A field nearly as wide, on the sky, is traced: a 1500 mm eyepiece of 170° magnifies once
    // on the default design (F = 1500 mm).
    const ProgramResult wide = RunZykCalc({"--eyepieces", "1500/170", "--json"});
    EXPECT_EQ(wide.status, 0) << wide.err;
}

// With --stock the set drives the picks, each row has its field light and the JSON the most
// light; without a set the table is what it was.
TEST(ZykCalcEyepieces, StockWeighedAgainstTheSet) {
    const std::vector<std::string> design = {"foc1t=2400", "--stock=35,40,47,50", "--json"};
    std::vector<std::string> args = design;
    args.insert(args.end(), {"--eyepieces", "9/52,12/82"});
    const json weighed = RunJson(args);
    const json plain = RunJson(design);
    EXPECT_FALSE(plain.contains("most_light"));
    for (const json& row : plain["rows"]) EXPECT_FALSE(row.contains("field_light"));
    // The 9 mm alone is lit by the 40 mm flat (the plain table's pick with the 12 mm typed in is
    // 50); both need the 50 mm.
    EXPECT_EQ(weighed["smallest_full"], "50");
    ASSERT_TRUE(weighed.contains("most_light"));
    double most = -1;
    std::string mostAxis;
    for (const json& row : weighed["rows"]) {
        ASSERT_TRUE(row.contains("field_light"));
        if (row["field_light"].is_number() && row["field_light"].get<double>() > most)
            most = row["field_light"].get<double>(), mostAxis = row["minor_axis"];
    }
    EXPECT_EQ(weighed["most_light"], mostAxis);
    EXPECT_EQ(mostAxis, "47");
    const ProgramResult text =
        RunZykCalc({"foc1t=2400", "--stock=35,40,47,50", "--eyepieces", "9/52,12/82"});
    EXPECT_TRUE(
        Contains(text.out, "Le plus de lumière (champ de l'oculaire le plus large) : 47 mm"))
        << text.out;
    EXPECT_TRUE(Contains(text.out, "Lumière du champ")) << text.out;
}

// A figure that does not exist is null in both members: an eyepiece without a stop, without
// light on its edge, with the panel's calculation ended in an error, a figure gone NaN; a flat
// whose run stopped has no field light, and a table where no flat gives any has no pick.
TEST(ZykCalcEyepieces, MissingFiguresAreNull) {
    zyk::analysis::EyepieceTable table;
    zyk::analysis::EyepieceFigures row;
    row.eyepiece = {"12/82", 12, 82, std::nullopt, 0};
    row.edgeMean = std::numeric_limits<double>::quiet_NaN();
    row.travelNeeded = 30;
    table.rows.push_back(row);
    const json eyepiece = zyk::cli::EyepieceJson(table)["eyepieces"][0];
    for (const char* name :
         {"field_stop", "panel_edge", "edge_loss_mag", "field_loss_mag", "edge_mean", "focus"})
        EXPECT_TRUE(eyepiece[name].is_null()) << name;
    EXPECT_EQ(eyepiece["panel_text"], "x");
    EXPECT_EQ(eyepiece["travel_needed"].get<double>(), 30.0);

    zyk::analysis::StockTable stock;
    stock.rows.resize(1);
    stock.rows[0].candidate = zyk::analysis::TypedFlat("40", "0.5", {});
    const json weighed = json::parse(zyk::cli::StockJsonReport(stock, {}, true));
    EXPECT_TRUE(weighed["rows"][0]["field_light"].is_null());
    ASSERT_TRUE(weighed.contains("most_light"));
    EXPECT_TRUE(weighed["most_light"].is_null());
}

TEST(ZykCalcEyepieces, HelpDocumentsTheOptions) {
    const ProgramResult r = RunZykCalc({"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* part : {"--eyepieces F/A[/d=DIAPHRAGME][/y=Y]", "--travel MM",
                             "\"edge_loss_mag\"", "\"most_light\"", "\"too-far-out\""})
        EXPECT_TRUE(Contains(r.out, part)) << part;
}

}  // namespace
