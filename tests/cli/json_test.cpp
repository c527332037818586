// SPDX-License-Identifier: GPL-3.0-or-later
// Every kind of JSON zyk-calc writes, for designs that end every way a run can end: always a
// document that parses, never a NaN or an infinity.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "field_report_text.h"
#include "report.h"
#include "thin_report.h"
#include "zyk_calc_runner.h"

namespace {

using zyk::test::ParseJson;
using zyk::test::ProgramResult;
using zyk::test::RunZykCalc;

struct Design {
    const char* what;
    std::vector<std::string> fields;
    int status;
    const char* outcome;
};

const Design kDesigns[] = {
    {"bad_number", {"dia1t=abc"}, 2, "error"},
    {"refused", {"cha1at=10"}, 1, "invalid"},
    {"too_small", {"sec1t=40"}, 1, "too-small"},
    {"too_open",
     {"foc1t=160", "dist_fst1=100", "dist_fst3=20", "dist_fst4=25", "dist_adt=100", "dist_aet=0"},
     1,
     "too-open"},
    {"shown", {"foc1ot=40"}, 0, "shown"},
};

struct Output {
    const char* what;
    std::vector<std::string> options;
    const char* traced;  // the member a shown run adds, or nullptr
};

const Output kOutputs[] = {
    {"json", {"--json"}, nullptr},
    {"stock", {"--stock=40,70", "--json"}, nullptr},
    {"illumination", {"--illumination", "0,0.5,1.5", "--json"}, "illumination"},
    {"profile", {"--profile", "--json"}, "profile"},
    {"eyepieces", {"--eyepieces", "12/82,40/68/d=46/y=-25", "--json"}, "eyepieces"},
    {"stock_eyepieces", {"--stock=40,70", "--eyepieces", "12/82,40/68", "--json"}, nullptr},
};

// A number JSON does not have, where a value stands.
bool HasNonNumber(const std::string& text) {
    static const std::regex bad(R"([:\[,]\s*-?(nan|NaN|inf|Infinity)\b)");
    return std::regex_search(text, bad);
}

TEST(ZykCalcJson, EveryOutputOfEveryEndingIsValidJsonWithoutNaN) {
    for (const Output& output : kOutputs)
        for (const Design& design : kDesigns) {
            SCOPED_TRACE(std::string(output.what) + " " + design.what);
            std::vector<std::string> args = design.fields;
            args.insert(args.end(), output.options.begin(), output.options.end());
            const ProgramResult r = RunZykCalc(args);
            EXPECT_EQ(r.status, design.status) << r.err;
            EXPECT_FALSE(HasNonNumber(r.out)) << r.out;
            const auto j = ParseJson(r.out);
            ASSERT_FALSE(j.is_discarded()) << r.out;
            ASSERT_TRUE(j.is_object()) << r.out;
            if (output.options[0].starts_with("--stock")) {
                // The design's own row ends as the design does.
                const auto& rows = j["rows"];
                ASSERT_GE(rows.size(), 2u) << r.out;
                const auto own = std::find_if(rows.begin(), rows.end(),
                                              [](const auto& row) { return row["own"] == true; });
                ASSERT_NE(own, rows.end()) << r.out;
                EXPECT_EQ((*own)["outcome"], design.outcome);
                // Weighed against a set: every row's field light and the third pick, each a
                // number or null.
                const bool weighed = std::find(output.options.begin(), output.options.end(),
                                               "--eyepieces") != output.options.end();
                EXPECT_EQ(j.contains("most_light"), weighed) << r.out;
                for (const auto& row : rows)
                    EXPECT_EQ(row.contains("field_light"), weighed) << r.out;
                continue;
            }
            EXPECT_EQ(j["outcome"], design.outcome);
            EXPECT_EQ(j.contains("build"), design.status == 0) << r.out;
            EXPECT_EQ(j.contains("thin"), design.status == 0) << r.out;
            if (output.traced) {
                // Traced figures only for a run that shows its results.
                EXPECT_EQ(j.contains(output.traced), design.status == 0) << r.out;
            }
        }
}

TEST(ZykCalcJson, AFigureThatDoesNotExistIsNull) {
    using zyk::cli::JsonFigure;
    using zyk::cli::JsonText;
    EXPECT_TRUE(JsonFigure(std::numeric_limits<double>::quiet_NaN()).is_null());
    EXPECT_TRUE(JsonFigure(std::numeric_limits<double>::infinity()).is_null());
    EXPECT_TRUE(JsonFigure(-std::numeric_limits<double>::infinity()).is_null());
    EXPECT_EQ(JsonFigure(-0.1).get<double>(), -0.1);
    EXPECT_EQ(JsonFigure(std::numeric_limits<double>::max()).get<double>(),
              std::numeric_limits<double>::max());
    // A point traced without the panel's model keeps its NaN default: null in the JSON.
    zyk::CalculationState state;
    state.DesignValues.PrimaryDiameter = 200;
    state.DesignValues.PrimaryFocal = 1000;
    state.DesignValues.MinorAxis = 50;
    state.DesignValues.DistanceA = 200;
    const auto json = zyk::cli::IlluminationJson({zyk::analysis::ProfilePoint{}}, state);
    EXPECT_TRUE(json["illumination"][0]["panel_model"].is_null());
    EXPECT_EQ(json["illumination"][0]["angle"].get<double>(), 0);
    const std::string text = JsonText(json);
    EXPECT_FALSE(HasNonNumber(text)) << text;
    EXPECT_FALSE(ParseJson(text).is_discarded()) << text;
}

// The shortest text that reads back to the same double, for awkward doubles.
TEST(ZykCalcJson, NumbersReadBackToTheSameDouble) {
    for (double value :
         {0.1, 1.0 / 3, 2.0 / 3 * 1e-300, 4.9406564584124654e-324, 1e21, 123456789.125, -0.0}) {
        const std::string text =
            zyk::cli::JsonText(zyk::cli::Json{{"v", zyk::cli::JsonFigure(value)}});
        const auto back = ParseJson(text);
        ASSERT_FALSE(back.is_discarded()) << text;
        const double read = back["v"].get<double>();
        EXPECT_EQ(std::memcmp(&read, &value, sizeof value), 0) << text;
    }
}

// D 200, F 1000, d 200: (u*1000 - 200*200) / 800 is 12.5 for u 50, 0 for u 40 and -12.5 for u 30,
// where the thin formula finds no fully lit field; the offset is u / (4*5).
TEST(ThinReport, NoFullyLitFieldIsAucunInTheTextAndZeroInTheJson) {
    const struct {
        double minor;
        const char* field;
        double json;
        const char* offset;
    } cases[] = {{50, "= 12.50 mm", 12.5, "= 2.500 mm"},
                 {40, "= 0.00 mm", 0, "= 2.000 mm"},
                 {30, "= aucun", 0, "= 1.500 mm"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minor);
        zyk::CalculationState state;
        state.DesignValues.PrimaryDiameter = 200;
        state.DesignValues.PrimaryFocal = 1000;
        state.DesignValues.MinorAxis = c.minor;
        state.DesignValues.DistanceA = 200;
        const std::string text = zyk::cli::ThinText(state, zyk::Presentation{});
        EXPECT_TRUE(zyk::test::Contains(
            text, std::string("Champ de pleine lumière (miroir mince) ") + c.field + "\n"))
            << text;
        EXPECT_TRUE(zyk::test::Contains(
            text, std::string("Décalage du miroir secondaire (miroir mince) ") + c.offset + "\n"))
            << text;
        const auto json = zyk::cli::ThinJson(state);
        EXPECT_EQ(json["thin"]["full_light_diameter"].get<double>(), c.json);
    }
}

}  // namespace
