// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "zyk_calc_runner.h"

namespace {

using zyk::test::Contains;
using zyk::test::ProgramResult;
using zyk::test::RunZykCalc;

// The text between `from` and the end of the line in which it stands, from `from` on.
std::string Between(const std::string& text, const std::string& from, const std::string& to) {
    const size_t start = text.find(from);
    if (start == std::string::npos) return {};
    const size_t end = text.find(to, start + from.size());
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::vector<std::string> RowLines(const std::string& json) {
    std::vector<std::string> rows;
    std::istringstream lines(json);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("    {\"minor_axis\"")) rows.push_back(line);
    return rows;
}

// Each row says what a plain --json run with its two texts says: outcome, messages, lines.
TEST(ZykCalcStock, JsonRowsEqualPlainRunsWithTheirTwoTexts) {
    const std::vector<std::string> design = {"foc1ot=30", "cha1at=50", "sec1t=66", "chanf1t=0"};
    std::vector<std::string> args = design;
    args.insert(args.end(), {"--stock=40,52.5,70", "--json"});
    const ProgramResult stock = RunZykCalc(args);
    EXPECT_EQ(stock.status, 0) << stock.err;
    const std::vector<std::string> rows = RowLines(stock.out);
    ASSERT_EQ(rows.size(), 4u) << stock.out;
    const char* expectedStart[] = {
        R"({"minor_axis": "40", "chamfer": "0.5", "own": false,)",
        R"({"minor_axis": "52.5", "chamfer": "0.5", "own": false,)",
        R"({"minor_axis": "66", "chamfer": "0", "own": true,)",
        R"({"minor_axis": "70", "chamfer": "1", "own": false,)",
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i]);
        EXPECT_TRUE(Contains(rows[i], expectedStart[i]));
        const std::string minor = Between(rows[i], "\"minor_axis\": \"", "\",").substr(15);
        const std::string chamfer = Between(rows[i], "\"chamfer\": \"", "\",").substr(12);
        std::vector<std::string> plainArgs = design;
        plainArgs.insert(plainArgs.end(), {"sec1t=" + minor, "chanf1t=" + chamfer, "--json"});
        const ProgramResult plain = RunZykCalc(plainArgs);
        const std::string outcome = Between(plain.out, "\"outcome\": ", ",");
        const std::string messages = Between(plain.out, "\"messages\": ", ",\n");
        const std::string lines = Between(plain.out, "\"lines\": ", ",\n");
        ASSERT_FALSE(outcome.empty() || messages.empty() || lines.empty()) << plain.out;
        EXPECT_TRUE(Contains(rows[i], outcome + ", " + messages + ", " + lines + "}")) << plain.out;
    }
    EXPECT_TRUE(Contains(stock.out, "\"smallest_full\": "));
    EXPECT_TRUE(Contains(stock.out, "\"smallest_70\": "));
}

TEST(ZykCalcStock, TextTableListsEveryStockSizeAndThePicks) {
    const ProgramResult r = RunZykCalc({"--stock"});
    EXPECT_EQ(r.status, 0) << r.err;
    for (const char* size :
         {"25", "28", "30", "32", "35", "37", "40", "42", "45", "47", "50", "52", "60", "70"})
        EXPECT_TRUE(Contains(r.out, "\n" + std::string(size) + " ")) << size;
    EXPECT_TRUE(Contains(r.out, "Miroir secondaire trop petit ! (mini. > "));
    EXPECT_TRUE(Contains(r.out, "conception"));
    EXPECT_TRUE(Contains(
        r.out, "Plus petit miroir qui éclaire tout le champ de l'oculaire (100 %) : 70 mm"));
}

TEST(ZykCalcStock, ExitStatusIsThatOfTheDesignAndBadSizesAreRefused) {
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
        {{"--stock", "--save", "x.zyk"}, 2, "--stock ne se combine pas avec --save"},
    };
    for (const auto& c : cases) {
        const ProgramResult r = RunZykCalc(c.args);
        EXPECT_EQ(r.status, c.status) << c.args[0] << " " << r.err;
        EXPECT_TRUE(Contains(r.err, c.err)) << r.err;
    }
}

}  // namespace
