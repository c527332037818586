// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "zyk_calc_runner.h"

namespace {

using zyk::test::Contains;
using zyk::test::MemberNames;
using zyk::test::ParseJson;
using zyk::test::ProgramResult;
using zyk::test::RunZykCalc;

// Splits standard output into rows and checks them by position: row 0 holds A., rows 1 to 17 the
// results, row 18 is blank, row 19 heads the build dimensions and the thin-mirror block starts at
// row 31. One line added or dropped shifts every index after it. No argument is given, so the
// figures are those of the default design and a changed default changes them too.
TEST(ZykCalc, DefaultDesignPrintsTheRowsAsTheWindowShowsThem) {
    const ProgramResult r = RunZykCalc({});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    std::istringstream lines(r.out);
    std::vector<std::string> rows;
    // getline drops the line end, and a newline at the very end of the output adds no empty row,
    // so the size is the number of printed lines.
    for (std::string line; std::getline(lines, line);) rows.push_back(line);
    // The panel's 18 lines, then a blank line and the eleven build dimensions under their
    // heading, then the thin-mirror figures: a blank line, a heading and four lines.
    ASSERT_EQ(rows.size(), 18u + 2 + 11 + 6) << r.out;
    // The fatal size check above has fixed the count at 37, so the fixed indexes from here on stay
    // in range.
    EXPECT_EQ(rows[18], "");
    EXPECT_EQ(rows[19], "Cotes de construction :");
    EXPECT_EQ(rows[0], "(A. = 250.0)");
    // Caption, blanks, then the result text; top to bottom as on the window.
    const std::pair<const char*, const char*> expected[] = {
        {"Rapport F/D =", "5.00"},
        {"Flèche du miroir primaire (sphère) =", "3.7523467 mm"},
        {"Flèche du miroir  (paraboloïde rév.) =", "3.7500000 mm"},
        {"Erreur de mise au point tolérable =", "0.028 mm"},
        {"Grand axe du miroir secondaire =", "99.0 mm"},
        {"Obstruction centrale (idéal < 0.3 voir < 0.25) =", "0.233"},
        {"Champ de pleine lumière (ZYK) =", "20.75 mm"},
        {"Champ de pleine lumière =", "0.79°  (47.6')"},
        {"Diamètre de la tache de diffraction =", "6.83 microns"},
        {"Longueur de l'aigrette au bord du ZYK (Coma) =", "77.81 microns"},
        {"Décalage du miroir secondaire (offset) =", "3.173 mm"},
        {"Diamètre (B.) intérieur minimum du tube (ou baffle) =", "320.0 mm"},
        {"Diamètre (C.) intérieur minimum du P.oc. (ou lentille) =", "37.5 mm"},
        {"Distance (D.) de réglage maxi. ('-y' = 25mm) =", "55.0 mm"},
        {"Grossissement avec l'oculaire , Diamètre pupille =", "125x , 2.4 mm"},
        {"Champ réel de vision sur le ciel avec l'oculaire =", "0.66°  (39.4')"},
        {"Lumière du miroir au bord du champ de l'oculaire =", "100%"},
    };
    // Result i stands in row i + 1, after the A. line. Some can be worked by hand: F/D is 1500/300
    // = 5.00, the 12 mm eyepiece magnifies 1500/12 = 125x, its pupil is 300/125 = 2.4 mm, and its
    // true field is 82/125 = 0.656°, or 39.4'.
    for (size_t i = 0; i < std::size(expected); ++i) {
        const std::string& row = rows[i + 1];
        // Searching backwards from position 0 can match only at the start of the row, so this is a
        // starts-with test.
        EXPECT_EQ(row.rfind(expected[i].first, 0), 0u) << row;
        const std::string text = expected[i].second;
        // Both sizes are unsigned: on a shorter row the subtractions below would wrap round, so
        // the test must stop here.
        ASSERT_GE(row.size(), text.size());
        EXPECT_EQ(row.substr(row.size() - text.size()), text) << row;
        EXPECT_NE(row[row.size() - text.size() - 1], '=') << "no blank before the result: " << row;
    }
    // Then the thin-mirror approximation, worked by hand for D 300, F 1500, u = 70 - 2*1 = 68,
    // d = A = 250: (68*1500 - 250*300) / (1500 - 250) = 27000 / 1250 = 21.6 mm; offset
    // 68 / (4*5) = 3.4 mm; the eyepiece's edge, 1500 tan(0.66°/2) = 8.6 mm, lies inside the
    // 10.8 mm radius of that field.
    const size_t thin = 18 + 2 + 11;
    EXPECT_EQ(rows[thin], "");
    EXPECT_EQ(rows[thin + 1], "Approximation du miroir mince (formules des autres calculateurs) :");
    EXPECT_TRUE(Contains(rows[thin + 2], "disque de 68.00 mm")) << rows[thin + 2];
    EXPECT_EQ(rows[thin + 3], "  Champ de pleine lumière (miroir mince) = 21.60 mm");
    EXPECT_EQ(rows[thin + 4], "  Décalage du miroir secondaire (miroir mince) = 3.400 mm");
    EXPECT_EQ(rows[thin + 5], "  Lumière au bord du champ de l'oculaire (miroir mince) = 100.00 %");
}

// Pins the three exit statuses: 0 when results are shown, even after a warning; 1 when the design
// is refused, with the reason on standard output; 2 when the arguments can't be read, with the
// reason on standard error.
TEST(ZykCalc, ExitStatusAndMessagesForEachOutcome) {
    // In the warned case the inner diameter is twice dist_fst1, 2*150 = 300 mm, below the 320 mm
    // of B. The 40 mm eyepiece magnifies 1500/40 = 37.5x, so 68° apparent gives 1.81° on the sky
    // and a field edge 23.7 mm off axis, while 100° puts it at 34.9 mm, where the light has
    // dropped below half. 1e400 is well formed but beyond a double, hence a message of its own.
    const struct {
        std::vector<std::string> args;
        int status;
        const char* out;  // expected inside standard output
        const char* err;  // expected inside standard error
    } cases[] = {
        {{"sec1t=40"}, 1, "Miroir secondaire trop petit ! (mini. > 52.6)\n", ""},
        {{"dist_adt=0"}, 1, "Erreur valeur 'Distance C.' <= 0.0 !\n", ""},
        {{"dist_fst1=150", "dist_fst2=30"},
         0,
         "Le diamètre intérieur du tube (300.0mm) est trop petit / au diamètre B. (320.0mm) !\n"
         "(A. = 250.0)\n",
         ""},
        {{"foc1ot=40", "cha1at=68"}, 0, "~ 73%", ""},
        {{"foc1ot=40", "cha1at=100"}, 0, "< 50%", ""},
        {{"dia1t=abc"}, 2, "", "'abc' n'est pas une valeur en virgule flottante correcte.\n"},
        {{"dia1t=1e400"}, 2, "", "Débordement en virgule flottante.\n"},
        {{"nope=1"}, 2, "", "champ inconnu : nope"},
        {{"--bogus"}, 2, "", "option inconnue : --bogus"},
        {{"foc1t=12,5e2"}, 0, "(A. = 250.0)", ""},  // either separator, as typed in the window
    };
    for (const auto& c : cases) {
        const ProgramResult r = RunZykCalc(c.args);
        // The arguments are joined only to name the failing case, as the cases share one loop.
        std::string where;
        for (const auto& a : c.args) where += a + " ";
        EXPECT_EQ(r.status, c.status) << where << r.out << r.err;
        EXPECT_TRUE(Contains(r.out, c.out)) << where << "\n" << r.out;
        EXPECT_TRUE(Contains(r.err, c.err)) << where << "\n" << r.err;
        // A refused or unreadable design must not leave even the first result line behind, where
        // it could be taken for a valid answer.
        if (c.status != 0) {
            EXPECT_FALSE(Contains(r.out, "Rapport F/D")) << where;
        }
        // Standard output stays wholly empty on status 2, while status 1 still prints its message
        // there.
        if (c.status == 2) {
            EXPECT_EQ(r.out, "") << where;
        }
    }
}

// Checks names, order and values of the JSON members. Order counts because MemberNames results are
// compared as vectors, so a member added or moved fails the test even when every value is right.
// The 30 mm / 50° eyepiece magnifies 1500/30 = 50x, which makes its true field exactly 1°.
TEST(ZykCalc, JsonCarriesOutcomeLinesAndEveryFieldExactly) {
    const ProgramResult r = RunZykCalc({"--json", "foc1ot=30", "cha1at=50"});
    EXPECT_EQ(r.status, 0);
    const auto j = ParseJson(r.out);
    ASSERT_FALSE(j.is_discarded()) << r.out;
    EXPECT_EQ(MemberNames(j), (std::vector<std::string>{"label26", "outcome", "messages", "lines",
                                                        "values", "results", "build", "thin"}));
    // Thin mirror, worked by hand: u = 70 - 2*1 = 68; (68*1500 - 250*300) / 1250 = 21.6 mm;
    // 68 / (4*5) = 3.4 mm.
    EXPECT_EQ(MemberNames(j["thin"]),
              (std::vector<std::string>{"full_light_diameter", "offset", "edge_light"}));
    // 21.6 and 3.4 have no exact binary form and come out of several operations, hence a
    // tolerance. 250, 3.75 and 50 below are exact in binary and are compared with ==.
    EXPECT_NEAR(j["thin"]["full_light_diameter"].get<double>(), 21.6, 1e-12);
    EXPECT_NEAR(j["thin"]["offset"].get<double>(), 3.4, 1e-12);
    // The 30 mm / 50° eyepiece's edge, 1500 tan(0.5°) = 13.09 mm, is outside the thin field's
    // 10.8 mm radius.
    EXPECT_LT(j["thin"]["edge_light"].get<double>(), 100);
    EXPECT_GT(j["thin"]["edge_light"].get<double>(), 90);
    EXPECT_EQ(j["label26"], "(A. = 250.0)");
    EXPECT_EQ(j["outcome"], "shown");
    EXPECT_EQ(j["messages"], nlohmann::ordered_json::array());
    EXPECT_EQ(j["lines"]["res31"], "~ 94%");
    EXPECT_EQ(j["lines"]["res4"], "0.79°  (47.6')");
    // The lines top to bottom as on the window.
    const std::vector<std::string> lines = MemberNames(j["lines"]);
    // These are the panel's 18 lines less the A. line, which has its own member, label26.
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines.front(), "res10");
    EXPECT_EQ(lines.back(), "res31");
    EXPECT_EQ(j["values"]["DistanceA"].get<double>(), 250);
    // The paraboloid's depth at the rim is r²/(4F) = 150²/(4*1500) = 3.75 mm.
    EXPECT_EQ(j["results"]["ParaboloidSagitta"].get<double>(), 3.75);
    EXPECT_EQ(j["results"]["Magnification"].get<double>(), 50);
    // Every number reads back to the double it came from.
    EXPECT_EQ(j["results"]["TrueField"].get<double>(), 50.0 / 50);
    // The same light as "~ 94%" in res31, here as a number with its decimals.
    EXPECT_NEAR(j["results"]["EdgeIllumination"].get<double>(), 94.5, 0.05);
    // Every field of the two records, in declared order.
    ASSERT_EQ(j["values"].size(), 13u);
    ASSERT_EQ(j["results"].size(), 32u);
    EXPECT_EQ(MemberNames(j["values"]).front(), "PrimaryDiameter");
    EXPECT_EQ(MemberNames(j["values"]).back(), "EyepieceField");
    EXPECT_EQ(MemberNames(j["results"]).front(), "PrimaryRadius");
    EXPECT_EQ(MemberNames(j["results"]).back(), "AiryDiameter");
    // JSON can't write NaN or infinity as a number, so a field that came out as either would fail
    // here under its own name.
    for (const auto& record : {j["values"], j["results"]})
        for (const auto& item : record.items()) EXPECT_TRUE(item.value().is_number()) << item.key();
}

// With --json the outcome goes to standard output whatever the status, so even a status 2 run must
// give a document that parses. The "lines" member stays too: res10 holds the focal ratio when
// results are shown, "x" when the design is refused and "Calcul" when an argument is bad. The last
// case sets a 160 mm focal length against the 300 mm mirror, F/D 0.53, for a cone too wide to
// compute.
TEST(ZykCalc, JsonReportsRefusalsAndErrors) {
    const struct {
        std::vector<std::string> args;
        int status;
        const char* outcome;
        const char* message;  // inside the one message
        const char* FocalRatio;
    } cases[] = {
        {{"--json", "sec1t=40"},
         1,
         "too-small",
         "Miroir secondaire trop petit ! (mini. > 52.6)",
         "x"},
        {{"--json", "cha1at=10"},
         1,
         "invalid",
         "Erreur valeur 'Champ apparent de l'oculaire' !",
         "x"},
        {{"--json", "dist_fst1=150", "dist_fst2=30"},
         0,
         "warned",
         "Le diamètre intérieur du tube (300.0mm) est trop petit / au diamètre B. (320.0mm) !",
         "5.00"},
        {{"--json", "dist_aet=x"},
         2,
         "error",
         "'x' n'est pas une valeur en virgule flottante correcte",
         "Calcul"},
        {{"--json", "foc1t=160", "dist_fst1=100", "dist_fst3=20", "dist_fst4=25", "dist_adt=100",
          "dist_aet=0"},
         1,
         "too-open",
         "45°",
         "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outcome);
        const ProgramResult r = RunZykCalc(c.args);
        EXPECT_EQ(r.status, c.status);
        const auto j = ParseJson(r.out);
        ASSERT_FALSE(j.is_discarded()) << r.out;
        EXPECT_EQ(j["outcome"], c.outcome);
        // Fatal, because element 0 is read next; it also proves that no second message comes
        // along.
        ASSERT_EQ(j["messages"].size(), 1u) << r.out;
        EXPECT_TRUE(Contains(j["messages"][0].get<std::string>(), c.message)) << r.out;
        EXPECT_EQ(j["lines"]["res10"], c.FocalRatio);
    }
}

// The argument is typed with a point although the locale prints a comma, so reading must not
// depend on the locale. Half a millimetre more on dist_fst1 moves A. from 250.0 to 250.5, which
// puts a digit other than 0 behind the separator.
TEST(ZykCalc, FollowsTheRegionalDecimalSeparator) {
    const ProgramResult r = RunZykCalc({"dist_fst1=170.5"}, {"LC_ALL=fr_FR.UTF-8"});
    if (!Contains(r.out, "(A. = 250,5)")) {
        // Without a French locale installed the separator is ".".
        EXPECT_TRUE(Contains(r.out, "(A. = 250.5)")) << r.out;
    } else {
        EXPECT_TRUE(Contains(r.out, "5,00")) << r.out;
    }
    EXPECT_EQ(r.status, 0);
}

TEST(ZykCalc, HelpExplainsTheArguments) {
    const ProgramResult r = RunZykCalc({"--help"});
    EXPECT_EQ(r.status, 0);
    // 130 is the usual status of a program ended by Ctrl-C: 128 plus 2, the number of SIGINT.
    for (const char* word : {"dia1t", "cha1at", "--json", "--save", "FICHIER.zyk", "too-small",
                             "Code de sortie", "130", "Ctrl-C"})
        EXPECT_TRUE(Contains(r.out, word)) << word;
}

TEST(ZykCalc, VersionNamesTheProgramItsVersionAndItsLicence) {
    const ProgramResult r = RunZykCalc({"--version"});
    EXPECT_EQ(r.status, 0);
    // The match is tied to the start of the output and includes the line end, so nothing may come
    // before the name or follow the version on that line.
    EXPECT_EQ(r.out.rfind("zyk-calc (ZYK-ZAZIDUZAVU) 2.00\n", 0), 0u) << r.out;
    EXPECT_TRUE(Contains(r.out, "GNU GPL version 3 ou ultérieure")) << r.out;
}

}  // namespace
