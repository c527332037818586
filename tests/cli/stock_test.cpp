// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "length_text.h"
#include "number_text.h"
#include "zyk_calc_runner.h"

namespace {

using zyk::test::Contains;
using zyk::test::MemberNames;
using zyk::test::ParseJson;
using zyk::test::ProgramResult;
using zyk::test::RunZykCalc;

// Each row says what a plain --json run with its two texts says: outcome, messages, lines.
TEST(ZykCalcStock, JsonRowsEqualPlainRunsWithTheirTwoTexts) {
    // The design's own 66 mm flat is absent from the sizes asked for below and falls between 52.5
    // and 70, so the table has to add it and sort it in as the third row.
    const std::vector<std::string> design = {"foc1ot=30", "cha1at=50", "sec1t=66", "chanf1t=0"};
    std::vector<std::string> args = design;
    args.insert(args.end(), {"--stock=40,52.5,70", "--json"});
    const ProgramResult stock = RunZykCalc(args);
    EXPECT_EQ(stock.status, 0) << stock.err;
    const auto j = ParseJson(stock.out);
    ASSERT_FALSE(j.is_discarded()) << stock.out;
    // The parser keeps members in document order, so this pins both the names and their order, and
    // a "units" member in this millimetre run would fail it.
    EXPECT_EQ(MemberNames(j), (std::vector<std::string>{"rows", "smallest_full", "smallest_70"}));
    const auto& rows = j["rows"];
    // Fatal on a wrong count, because the loop below indexes the four expected entries by row
    // number.
    ASSERT_EQ(rows.size(), 4u) << stock.out;
    // The typed sizes name no chamfer, yet their rows carry one: 0.5 for 40 and 52.5, 1 for 70.
    // Only the row marked own takes the design's chanf1t=0.
    const struct {
        const char* minor;
        const char* chamfer;
        bool own;
    } expected[] = {
        {"40", "0.5", false}, {"52.5", "0.5", false}, {"66", "0", true}, {"70", "1", false}};
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        SCOPED_TRACE(row.dump());
        EXPECT_EQ(MemberNames(row),
                  (std::vector<std::string>{"minor_axis", "minor_axis_mm", "chamfer", "chamfer_mm",
                                            "own", "outcome", "messages", "lines"}));
        EXPECT_EQ(row["minor_axis"], expected[i].minor);
        EXPECT_EQ(row["chamfer"], expected[i].chamfer);
        EXPECT_EQ(row["minor_axis_mm"].get<double>(), zyk::StrToFloat(expected[i].minor, '.'));
        EXPECT_EQ(row["chamfer_mm"].get<double>(), zyk::StrToFloat(expected[i].chamfer, '.'));
        EXPECT_EQ(row["own"], expected[i].own);
        // The row's texts follow the design's sec1t=66 and chanf1t=0, so the comparison depends on
        // a later assignment of a field replacing the earlier one. For the first row, sec1t=40 has
        // to win over sec1t=66.
        std::vector<std::string> plainArgs = design;
        plainArgs.insert(plainArgs.end(),
                         {"sec1t=" + row["minor_axis"].get<std::string>(),
                          "chanf1t=" + row["chamfer"].get<std::string>(), "--json"});
        const auto plain = ParseJson(RunZykCalc(plainArgs).out);
        ASSERT_FALSE(plain.is_discarded());
        EXPECT_EQ(row["outcome"], plain["outcome"]);
        EXPECT_EQ(row["messages"], plain["messages"]);
        EXPECT_EQ(row["lines"], plain["lines"]);
    }
    // The picks name a row's minor axis, or nothing.
    for (const char* pick : {"smallest_full", "smallest_70"}) {
        // A pick must match the spelling of a row's minor_axis, since texts are compared here and
        // not numbers.
        const auto& chosen = j[pick];
        ASSERT_TRUE(chosen.is_null() || chosen.is_string()) << pick;
        if (chosen.is_string()) {
            EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                                    [&](const auto& row) { return row["minor_axis"] == chosen; }));
        }
    }
}

TEST(ZykCalcStock, TextTableListsEveryStockSizeAndThePicks) {
    const ProgramResult r = RunZykCalc({"--stock"});
    EXPECT_EQ(r.status, 0) << r.err;
    // The newline before and the space after tie each size to the start of a line and to its whole
    // text, so 25 is not found inside 250, nor 52 inside 52.5.
    for (const char* size :
         {"25", "28", "30", "32", "35", "37", "40", "42", "45", "47", "50", "52", "60", "70"})
        EXPECT_TRUE(Contains(r.out, "\n" + std::string(size) + " ")) << size;
    EXPECT_TRUE(Contains(r.out, "Miroir secondaire trop petit ! (mini. > "));
    EXPECT_TRUE(Contains(r.out, "conception"));
    EXPECT_TRUE(Contains(
        r.out, "Plus petit miroir qui éclaire tout le champ de l'oculaire (100 %) : 70 mm"));
}

// Status 0 goes with a design whose run completes, 1 with one whose values do not do, such as a 40
// mm flat, and 2 with a text or an option that cannot be read or combined.
TEST(ZykCalcStock, ExitStatusIsThatOfTheDesignAndBadSizesAreRefused) {
    // The message quotes the failing item and not the whole list: 40/0.5,52/x names 52/x alone.
    // One inch mark after a size is accepted, two are not, and a semicolon does not separate
    // sizes.
    const struct {
        std::vector<std::string> args;
        int status;
        const char* err;
    } cases[] = {
        {{"--stock", "sec1t=40"}, 1, ""},
        {{"--stock", "dist_adt=0"}, 1, ""},
        {{"--stock", "dia1t=abc"}, 2, "'abc' n'est pas une valeur en virgule flottante correcte."},
        {{"--stock=40,5x"}, 2, "taille incorrecte pour --stock : 5x"},
        {{"--stock=40;52"}, 2, "taille incorrecte pour --stock"},
        {{"--stock=40/0.5,52/x"}, 2, "taille incorrecte pour --stock : 52/x"},
        {{"--units", "in", "--stock=1.52\",1.83\"\""},
         2,
         "taille incorrecte pour --stock : 1.83\"\""},
        {{"--stock=2.6in/0.5mm", "--units=in"}, 0, ""},
        {{"--units", "cm", "--stock"}, 2, "unité inconnue pour --units : cm"},
        {{"--stock", "--save", "x.zyk"}, 2, "--stock ne se combine pas avec --save"},
    };
    for (const auto& c : cases) {
        const ProgramResult r = RunZykCalc(c.args);
        EXPECT_EQ(r.status, c.status) << c.args[0] << " " << r.err;
        EXPECT_TRUE(Contains(r.err, c.err)) << r.err;
    }
}

// In inches the table lists the inch flats with the design's chamfer, and sizes typed with a
// bevel or a unit of their own; each row's texts are as listed or typed, its millimetres the
// exact products, and its figures those of a plain run with those millimetre texts.
TEST(ZykCalcStock, InchRowsCarryTheirTextsTheirMillimetresAndThePlainRunsFigures) {
    // In the first case the design's 2.6 is the list's 2.60, so it gets no row of its own and the
    // count stays at 13. In the second, 2.6 in and 66.04mm are the same length (2.6 × 25.4) but
    // keep a row each with their own bevels, and the design's 70 mm, about 2.76 in, falls between
    // them and 3.1 in.
    const struct {
        const char* what;
        std::vector<std::string> args;
        std::vector<std::pair<std::string, std::string>> rows;  // minor_axis, chamfer
    } cases[] = {
        {"the inch list",
         {"--units", "in", "sec1t=2.6", "chanf1t=0.02"},
         {{"0.75", "0.02"},
          {"1.00", "0.02"},
          {"1.30", "0.02"},
          {"1.52", "0.02"},
          {"1.83", "0.02"},
          {"2.14", "0.02"},
          {"2.60", "0.02"},
          {"3.10", "0.02"},
          {"3.50", "0.02"},
          {"4.00", "0.02"},
          {"4.50", "0.02"},
          {"5.00", "0.02"},
          {"6.00", "0.02"}}},
        {"sizes with their bevels",
         {"--units=in", "--stock=1.83,2.6/0.04,66.04mm/0.5mm,3.1\"", "chanf1t=0.02"},
         {{"1.83", "0.02"},
          {"2.6", "0.04"},
          {"66.04mm", "0.5mm"},
          // The design's own 70 mm, not typed: its millimetres, naming their unit.
          {"70 mm", "0.02"},
          {"3.1\"", "0.02"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = c.args;
        // The second case already holds --stock with its list; the bare --stock added here must
        // leave that list in force.
        args.insert(args.end(), {"--stock", "--json"});
        const ProgramResult stock = RunZykCalc(args);
        const auto j = ParseJson(stock.out);
        ASSERT_FALSE(j.is_discarded()) << stock.out << stock.err;
        EXPECT_EQ(j["units"], "in");
        const auto& rows = j["rows"];
        ASSERT_EQ(rows.size(), c.rows.size()) << stock.out;
        for (size_t i = 0; i < rows.size(); ++i) {
            const auto& row = rows[i];
            SCOPED_TRACE(row.dump());
            EXPECT_EQ(row["minor_axis"], c.rows[i].first);
            EXPECT_EQ(row["chamfer"], c.rows[i].second);
            // The expected number is worked out from the listed text: 1.83 is read as inches and
            // gives 46.482, while 66.04mm names its unit and stays 66.04.
            const std::string minorMm =
                zyk::MillimetreText(c.rows[i].first, zyk::LengthUnit::Inch, '.');
            const std::string chamferMm =
                zyk::MillimetreText(c.rows[i].second, zyk::LengthUnit::Inch, '.');
            EXPECT_EQ(row["minor_axis_mm"].get<double>(), zyk::StrToFloat(minorMm, '.'));
            EXPECT_EQ(row["chamfer_mm"].get<double>(), zyk::StrToFloat(chamferMm, '.'));
            // A run with the row's two texts, in the same unit.
            const auto plain = ParseJson(RunZykCalc({"--units", "in", "sec1t=" + c.rows[i].first,
                                                     "chanf1t=" + c.rows[i].second, "--json"})
                                             .out);
            ASSERT_FALSE(plain.is_discarded());
            EXPECT_EQ(row["outcome"], plain["outcome"]);
            EXPECT_EQ(row["messages"], plain["messages"]);
            EXPECT_EQ(row["lines"], plain["lines"]);
        }
    }
}

// A size that is no length in the design's own minor axis spoils its row only; the exit status
// is that row's, with its message.
TEST(ZykCalcStock, ABadOwnSizeSpoilsItsRowOnly) {
    // The second character is the letter O, not a zero, so the text fails to convert.
    const ProgramResult r = RunZykCalc({"--stock", "sec1t=7O", "--json"});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(Contains(r.err, "'7O' n'est pas une valeur en virgule flottante correcte."))
        << r.err;
    const auto j = ParseJson(r.out);
    ASSERT_FALSE(j.is_discarded()) << r.out;
    // Counted so that the test cannot pass on a table where every other row failed too; rows with
    // another outcome, such as a flat too small, are neither counted nor refused.
    size_t completed = 0;
    for (const auto& row : j["rows"]) {
        if (row["own"] == true) {
            EXPECT_EQ(row["outcome"], "error");
            EXPECT_TRUE(row["minor_axis_mm"].is_null());
        } else if (row["outcome"] == "shown" || row["outcome"] == "warned") {
            ++completed;
        }
    }
    EXPECT_GT(completed, 0u);
}

}  // namespace
