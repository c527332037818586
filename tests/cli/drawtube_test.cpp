// SPDX-License-Identifier: GPL-3.0-or-later
// zyk-calc --bore, end to end: the value, the focuser's members and lines, each eyepiece's
// drawtube, the chooser's field light, and nothing new without it.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "zyk_calc_runner.h"

namespace {

using json = nlohmann::ordered_json;
using zyk::test::Contains;
using zyk::test::MemberNames;
using zyk::test::ProgramResult;
using zyk::test::RunZykCalc;

// Runs a command that must succeed and returns its parsed output. The status check is not fatal,
// since a fatal one can't be used in a function that returns a value; output that isn't JSON makes
// parse throw, which fails the calling test.
json RunJson(const std::vector<std::string>& args) {
    const ProgramResult r = RunZykCalc(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return json::parse(r.out);
}

// The bore is reported in millimetres however it was typed: 2 in is 2*25.4 = 50.8, whether the
// unit follows the number or comes from --units.
TEST(ZykCalcBore, PointOrCommaAboveZero) {
    // A bore may name its unit, as the window's field takes it.
    for (const auto& [args, bore] :
         {std::pair{std::vector<std::string>{"--bore", "47,5", "--json"}, 47.5},
          {std::vector<std::string>{"--bore=47.5", "--json"}, 47.5},
          {std::vector<std::string>{"--bore", "47.5mm", "--json"}, 47.5},
          {std::vector<std::string>{"--bore", "2in", "--json"}, 50.8},
          {std::vector<std::string>{"--bore", "2", "--units", "in", "--json"}, 50.8}}) {
        const json out = RunJson(args);
        ASSERT_TRUE(out.contains("focuser")) << args[1];
        EXPECT_EQ(out["focuser"]["bore"].get<double>(), bore) << args[1];
    }
    // Zero and negative bores are numbers but no diameters. "nan" and "inf" are spellings that C's
    // number parsing accepts, so they need a refusal of their own, as does 1e999, which overflows
    // a double. A unit of cm, a second separator, a leading blank and a missing value are refused
    // as well.
    const std::vector<std::vector<std::string>> bad = {
        {"--bore", "0"},     {"--bore", "-3"},    {"--bore", "abc"}, {"--bore", "47.5 cm"},
        {"--bore="},         {"--bore"},          {"--bore", "nan"}, {"--bore", "inf"},
        {"--bore", "1e999"}, {"--bore", "4,7,5"}, {"--bore", " 47"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args.back());
        const ProgramResult r = RunZykCalc(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.out.empty()) << r.out;
        // The message must name both the option and what it expects, so a user with a long command
        // line finds the culprit.
        EXPECT_TRUE(Contains(r.err, "--bore")) << r.err;
        EXPECT_TRUE(Contains(r.err, "diamètre")) << r.err;
    }
}

// The default design: C is 160 mm, the tube's inner radius 170 mm, 'x' 30 mm.
TEST(ZykCalcBore, FocuserEyepiecesAndEdgeMembers) {
    // Three of the four eyepieces are the same 30 mm / 82° one at different y, so what differs
    // between them comes from the drawtube's position alone. The 12 mm / 82° one matches the
    // design's own and is compared with it at the end.
    const json out = RunJson({"--bore", "47.5", "--profile", "--illumination", "0.5", "--eyepieces",
                              "30/82/y=40,30/82/y=30,30/82/y=10,12/82", "--json"});
    ASSERT_TRUE(out.contains("focuser"));
    EXPECT_EQ(MemberNames(out["focuser"]),
              (std::vector<std::string>{"bore", "inner_end_racked_in", "protrudes_mm"}));
    EXPECT_EQ(out["focuser"]["inner_end_racked_in"].get<double>(), 160.0);
    // The inner end racked in stands at 160 mm and the tube wall at 170 mm, so 10 mm stick into
    // the tube.
    EXPECT_EQ(out["focuser"]["protrudes_mm"].get<double>(), 10.0);
    // After the run's own members, before the traces.
    const std::vector<std::string> names = MemberNames(out);
    // Gives a member's place in the output. An absent name ranks after all the others, as find
    // then returns the end.
    const auto at = [&](const char* name) {
        return std::find(names.begin(), names.end(), name) - names.begin();
    };
    EXPECT_LT(at("thin"), at("focuser"));
    EXPECT_LT(at("focuser"), at("illumination"));

    // Each eyepiece's drawtube stands at C + 'x' - y, at C when its focus is out of reach.
    const json& list = out["eyepieces"];
    ASSERT_EQ(list.size(), 4u);
    // With y = 40 the end would stand at 160 + 30 - 40 = 150 mm, further in than the focuser goes,
    // so it stays at 160 and the focus is "too-far-in". y = 30 gives exactly 160, y = 10 gives
    // 180, and the eyepiece without y gives 190.
    const double ends[] = {160, 160, 180, 190};
    for (std::size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(i);
        const std::vector<std::string> members = MemberNames(list[i]);
        // Keeps size() - 3 below from wrapping round, since the size is unsigned.
        ASSERT_GE(members.size(), 3u);
        EXPECT_EQ(members[members.size() - 3], "focus");
        EXPECT_EQ(members[members.size() - 2], "drawtube_end");
        EXPECT_EQ(members.back(), "bore_needed");
        EXPECT_EQ(list[i]["drawtube_end"].get<double>(), ends[i]);
    }
    EXPECT_EQ(list[0]["focus"], "too-far-in");
    // Nearer the flat the beam is wider: the 30 mm needs more there, and there a 47.5 mm
    // drawtube takes light that it leaves further out.
    EXPECT_GT(list[0]["bore_needed"].get<double>(), list[2]["bore_needed"].get<double>());
    // By simple geometry the 30 mm eyepiece's field is 2*1500 tan(0.82°) = 42.9 mm wide at the
    // focus, 250 mm from the axis. The beam widens towards the flat, to about 55 mm at 180 and 58
    // mm at 160, so 47.5 mm cuts it at both places.
    EXPECT_GT(list[0]["bore_needed"].get<double>(), 47.5);
    EXPECT_LT(list[0]["field_mean"].get<double>(), list[2]["field_mean"].get<double>());
    // The 12 mm eyepiece's field is only about 17 mm wide, and its beam about 28.5 mm at 190 mm.
    // The drawtube takes nothing from it, so even the darkest point of its edge keeps full light.
    EXPECT_LT(list[3]["bore_needed"].get<double>(), 47.5);
    EXPECT_EQ(list[3]["edge_least"].get<double>(), 100.0);

    // The design's own eyepiece (12 mm) in the profile's edge, racked out by 'x'.
    EXPECT_EQ(out["edge"]["drawtube_end"].get<double>(), 190.0);
    // The same eyepiece at the same position, reached once through --profile and once through
    // --eyepieces, must need exactly the same bore.
    EXPECT_EQ(out["edge"]["bore_needed"].get<double>(), list[3]["bore_needed"].get<double>());
}

// Runs one design with and without a 35 mm drawtube and compares the traces. The 30 mm eyepiece is
// chosen because its field, about 43 mm across, is wider than that bore, so light is sure to be
// lost.
TEST(ZykCalcBore, ADrawtubeThatCutsDimsEveryTrace) {
    const std::vector<std::string> design = {"foc1ot=30", "--profile", "--illumination", "0.8",
                                             "--json"};
    std::vector<std::string> cut = design;
    cut.insert(cut.end(), {"--bore", "35"});
    const json plain = RunJson(design), narrow = RunJson(cut);
    // The loss must exceed one point of percentage, so a mere rounding difference can't pass for
    // the drawtube's effect.
    EXPECT_LT(narrow["edge"]["least"].get<double>(), plain["edge"]["least"].get<double>() - 1);
    EXPECT_LT(narrow["edge"]["mean"].get<double>(), plain["edge"]["mean"].get<double>() - 1);
    for (const char* direction : {"open_end", "primary", "across"})
        EXPECT_LT(narrow["illumination"][0][direction].get<double>(),
                  plain["illumination"][0][direction].get<double>() - 1)
            << direction;
    EXPECT_GT(narrow["edge"]["bore_needed"].get<double>(), 35);

    // The text gives two positions of the same drawtube: 160 mm racked in, which decides how far
    // it protrudes, and 190 mm racked out by 'x' for the design's eyepiece, which decides what it
    // cuts.
    const ProgramResult text = RunZykCalc({"foc1ot=30", "--profile", "--bore", "35"});
    EXPECT_EQ(text.status, 0);
    EXPECT_TRUE(Contains(text.out,
                         "Porte-oculaire : tube de tirage de 35.00 mm de diamètre intérieur, "
                         "extrémité intérieure à 160.0 mm de l'axe du tube (rentré)\n"
                         "Le porte-oculaire rentré dépasse de 10.0 mm dans le tube\n"))
        << text.out;
    EXPECT_TRUE(Contains(text.out,
                         "Tube de tirage pour l'oculaire de la conception (extrémité "
                         "intérieure à 190.0 mm de l'axe du tube) : diamètre nécessaire "))
        << text.out;
    EXPECT_TRUE(Contains(text.out, "le tube de tirage coupe la lumière")) << text.out;
}

// At 175 mm the end lies 5 mm outside the tube's 170 mm radius. The text then drops the protrusion
// line, while the JSON keeps its member and gives 0, not -5.
TEST(ZykCalcBore, ProtrusionOnlyWhenTheFocuserSticksIn) {
    const ProgramResult outside = RunZykCalc({"dist_adt=175", "--bore", "47.5"});
    EXPECT_EQ(outside.status, 0);
    EXPECT_TRUE(Contains(outside.out, "extrémité intérieure à 175.0 mm")) << outside.out;
    EXPECT_FALSE(Contains(outside.out, "dépasse")) << outside.out;
    const json out = RunJson({"dist_adt=175", "--bore", "47.5", "--json"});
    EXPECT_EQ(out["focuser"]["protrudes_mm"].get<double>(), 0.0);

    const ProgramResult comma = RunZykCalc({"--bore", "47.5"}, {"LC_ALL=fr_FR.UTF-8"});
    EXPECT_EQ(comma.status, 0);
    // Without a French locale installed the separator is ".".
    EXPECT_TRUE(Contains(comma.out, "Le porte-oculaire rentré dépasse de 10,0 mm dans le tube") ||
                Contains(comma.out, "Le porte-oculaire rentré dépasse de 10.0 mm dans le tube"))
        << comma.out;
}

// At y = 10 the end stands at 160 + 30 - 10 = 180 mm.
TEST(ZykCalcBore, EyepieceLines) {
    const ProgramResult r = RunZykCalc({"--bore", "47.5", "--eyepieces", "30/82/y=10,12/82"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(
        Contains(r.out, "  Tube de tirage : extrémité intérieure   180.0 mm de l'axe du tube\n"))
        << r.out;
    EXPECT_TRUE(Contains(r.out, "  Tube de tirage : diamètre nécessaire    ")) << r.out;
    // Both verdicts must appear in one run: the 12 mm eyepiece passes whole through 47.5 mm and
    // the 30 mm one is cut, so each eyepiece is judged by its own beam.
    EXPECT_TRUE(Contains(r.out, "le tube de tirage ne coupe rien")) << r.out;
    EXPECT_TRUE(Contains(r.out, "le tube de tirage coupe la lumière")) << r.out;
}

// The chooser weighs its field light with the drawtube: a narrow one dims every flat's.
TEST(ZykCalcBore, StockFieldLightWithTheDrawtube) {
    // The two bores lie on either side of what the design's 12 mm eyepiece needs, about 28.5 mm:
    // 100 mm leaves its beam whole and 20 mm cuts into it whichever flat is fitted.
    const json wide = RunJson({"--stock=60,70", "--bore", "100", "--json"});
    const json narrow = RunJson({"--stock=60,70", "--bore", "20", "--json"});
    ASSERT_TRUE(wide.contains("focuser"));
    EXPECT_EQ(wide["focuser"]["inner_end_racked_in"].get<double>(), 160.0);
    ASSERT_TRUE(wide.contains("most_light"));
    ASSERT_EQ(wide["rows"].size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        // Fatal, because reading a null or absent value as a double below would throw and hide
        // which row was at fault.
        ASSERT_TRUE(wide["rows"][i]["field_light"].is_number());
        EXPECT_LT(narrow["rows"][i]["field_light"].get<double>(),
                  wide["rows"][i]["field_light"].get<double>() - 1);
    }
    const ProgramResult text = RunZykCalc({"--stock=60,70", "--bore", "20"});
    EXPECT_TRUE(Contains(text.out, "Lumière du champ")) << text.out;
    EXPECT_TRUE(Contains(text.out, "Porte-oculaire : tube de tirage de 20.00 mm")) << text.out;
}

// Without --bore nothing of it shows: no member, no line.
TEST(ZykCalcBore, NothingWithoutIt) {
    // The eyepiece list and the profile are asked for on purpose, so the objects that would hold
    // the drawtube's members exist and their absence means something.
    const json out = RunJson({"--eyepieces", "12/82", "--profile", "--json"});
    EXPECT_FALSE(out.contains("focuser"));
    EXPECT_FALSE(out["edge"].contains("bore_needed"));
    EXPECT_FALSE(out["eyepieces"][0].contains("drawtube_end"));
    // "focus" comes last here, while with a bore the two drawtube members follow it.
    EXPECT_EQ(MemberNames(out["eyepieces"][0]).back(), "focus");
    const json stock = RunJson({"--stock=60,70", "--json"});
    EXPECT_FALSE(stock.contains("focuser"));
    EXPECT_FALSE(stock.contains("most_light"));
    const ProgramResult text = RunZykCalc({"--eyepieces", "12/82"});
    EXPECT_FALSE(Contains(text.out, "tirage")) << text.out;
    EXPECT_FALSE(Contains(text.out, "Porte-oculaire :")) << text.out;
}

TEST(ZykCalcBore, HelpDocumentsIt) {
    const ProgramResult r = RunZykCalc({"--help"});
    EXPECT_EQ(r.status, 0);
    // The JSON names are looked for with their quotes, as the help must show them in the form in
    // which they appear in the output.
    for (const char* part : {"[--bore MM]", "--bore MM", "\"focuser\"", "\"inner_end_racked_in\"",
                             "\"protrudes_mm\"", "\"drawtube_end\"", "\"bore_needed\""})
        EXPECT_TRUE(Contains(r.out, part)) << part;
}

}  // namespace
