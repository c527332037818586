// SPDX-License-Identifier: GPL-3.0-or-later
// The chooser's picks against an eyepiece set: each pick serves every eyepiece, judged by
// runs with that eyepiece typed in; the field light and the flat that gives the most.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "stock_table.h"
#include "stock_words.h"

namespace zyk::analysis {
namespace {

using Texts = std::map<Field, std::string>;

Texts DesignTexts(const Texts& changes = {}) {
    Texts texts = DefaultTexts();
    for (const auto& [field, text] : changes) texts[field] = text;
    return texts;
}

Eyepiece Typed(const std::string& focal, const std::string& field) {
    return {focal + "/" + field, std::stod(focal), std::stod(field), std::nullopt, 0};
}

std::string Pick(const StockTable& table, const std::optional<std::size_t>& pick) {
    return pick ? table.rows[*pick].candidate.minorAxis : "aucun";
}

// The pick a set must give, from one plain table per eyepiece with that eyepiece typed in: the
// first completed row whose panel edge reaches `least` in every one of them.
std::string PickByTypedRuns(const Texts& texts, const std::vector<Candidate>& candidates,
                            const std::vector<std::pair<std::string, std::string>>& set,
                            double least) {
    std::vector<StockTable> tables;
    for (const auto& [focal, field] : set) {
        Texts typed = texts;
        typed[Field::EyepieceFocal] = focal;
        typed[Field::EyepieceField] = field;
        tables.push_back(*CalculateStockTable(typed, candidates, '.'));
    }
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        bool serves = true;
        for (const StockTable& t : tables)
            serves = serves && t.rows[i].Completed() && t.rows[i].results.EdgeIllumination >= least;
        if (serves) return candidates[i].minorAxis;
    }
    return "aucun";
}

struct PicksCase {
    const char* name;
    Texts changes;
    std::vector<std::pair<std::string, std::string>> set;  // focal, apparent field
    const char* full;  // the expected picks, where the reason is stated below
    const char* least70;
};

// F/8 lets small flats complete; a 9 mm / 52° eyepiece is lit by a 40 mm flat, a 12 mm / 82°
// one needs a 50 mm flat. A 40 mm / 100° eyepiece on the default f/5 keeps 70 % with no flat.
TEST(StockPicks, PicksServeEveryEyepieceOfTheSet) {
    const PicksCase cases[] = {
        {"f/8, two eyepieces",
         {{Field::PrimaryFocal, "2400"}},
         {{"9", "52"}, {"12", "82"}},
         "50",
         "35"},
        {"f/8, the narrow one alone", {{Field::PrimaryFocal, "2400"}}, {{"9", "52"}}, "40", "35"},
        {"f/5, a flat for no wide eyepiece", {}, {{"12", "82"}, {"40", "100"}}, "aucun", "aucun"},
        {"f/5, the design's eyepiece", {}, {{"12", "82"}}, "70", "52"},
    };
    for (const PicksCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Texts texts = DesignTexts(c.changes);
        const std::vector<Candidate> candidates =
            Candidates(FieldsFlat("70", "1", {}), kStockMinorAxes, {}, {});
        StockOptions options;
        for (const auto& [focal, field] : c.set) options.eyepieces.push_back(Typed(focal, field));
        const std::optional<StockTable> table =
            CalculateStockTable(texts, candidates, '.', options);
        ASSERT_TRUE(table);
        EXPECT_EQ(Pick(*table, table->smallestFull),
                  PickByTypedRuns(texts, candidates, c.set, 100));
        EXPECT_EQ(Pick(*table, table->smallest70), PickByTypedRuns(texts, candidates, c.set, 70));
        EXPECT_EQ(Pick(*table, table->smallestFull), c.full);
        EXPECT_EQ(Pick(*table, table->smallest70), c.least70);
    }
}

// A flat that lights the widest field fully passes 100 % of its light over the field, so its
// field light is what its shadow leaves, 100 (1 - (s/D)²); a smaller flat that dims only the
// field's edge a little can pass more.
TEST(StockPicks, MostLightCanBeASmallerFlatThanTheLargest) {
    const Texts texts = DesignTexts({{Field::PrimaryFocal, "2400"}});
    const std::vector<Candidate> candidates =
        Candidates(FieldsFlat("70", "1", {}), kStockMinorAxes, {}, {});
    StockOptions options;
    options.eyepieces = {Typed("9", "52"), Typed("12", "82")};
    const std::optional<StockTable> table = CalculateStockTable(texts, candidates, '.', options);
    ASSERT_TRUE(table);
    ASSERT_TRUE(table->mostLight);
    std::size_t fullyLit = 0;
    for (const RowResult& row : table->rows) {
        if (!row.Completed()) {
            EXPECT_FALSE(row.fieldLight);
            continue;
        }
        ASSERT_TRUE(row.fieldLight);
        const long double s = row.values.MinorAxis, D = row.values.PrimaryDiameter;
        const double shadow = static_cast<double>(100 * (1 - (s / D) * (s / D)));
        // The widest eyepiece is the 12 mm / 82°; its edge is what the panel judges.
        ASSERT_EQ(row.eyepieceEdges.size(), 2u);
        if (row.eyepieceEdges[1] >= 100) {
            EXPECT_NEAR(*row.fieldLight, shadow, 1e-9) << row.candidate.minorAxis;
            ++fullyLit;
        } else {
            EXPECT_LT(*row.fieldLight, shadow) << row.candidate.minorAxis;
        }
        EXPECT_LE(*row.fieldLight, *table->rows[*table->mostLight].fieldLight);
    }
    EXPECT_GE(fullyLit, 2u);
    const std::string most = Pick(*table, table->mostLight);
    EXPECT_NE(most, "70");
    EXPECT_NE(most, Pick(*table, table->smallestFull));
    // It beats the smallest flat that lights the whole field, whose light is its shadow's.
    EXPECT_GT(*table->rows[*table->mostLight].fieldLight,
              *table->rows[*table->smallestFull].fieldLight);
}

// Without a set the design's eyepiece stands for it: the two picks are those of the plain table,
// and the field light is that of a set holding only the design's eyepiece.
TEST(StockPicks, WithoutASetTheDesignsEyepieceStandsForIt) {
    for (const Texts& changes :
         {Texts{}, Texts{{Field::PrimaryFocal, "2400"}, {Field::EyepieceFocal, "20"}}}) {
        const Texts texts = DesignTexts(changes);
        const std::vector<Candidate> candidates =
            Candidates(FieldsFlat("70", "1", {}), {"40", "52", "60"}, {}, {});
        const std::optional<StockTable> plain = CalculateStockTable(texts, candidates, '.');
        const std::optional<StockTable> none =
            CalculateStockTable(texts, candidates, '.', StockOptions{});
        StockOptions own;
        own.eyepieces = {Typed(texts.at(Field::EyepieceFocal), texts.at(Field::EyepieceField))};
        const std::optional<StockTable> design = CalculateStockTable(texts, candidates, '.', own);
        ASSERT_TRUE(plain && none && design);
        EXPECT_EQ(none->smallestFull, plain->smallestFull);
        EXPECT_EQ(none->smallest70, plain->smallest70);
        EXPECT_FALSE(plain->mostLight);
        ASSERT_TRUE(none->mostLight);
        EXPECT_EQ(none->mostLight, design->mostLight);
        for (std::size_t i = 0; i < none->rows.size(); ++i) {
            EXPECT_EQ(none->rows[i].fieldLight, design->rows[i].fieldLight);
            EXPECT_EQ(none->rows[i].eyepieceEdges, design->rows[i].eyepieceEdges);
            EXPECT_EQ(words::StockRowPanel(none->rows[i], {}).captions,
                      words::StockRowPanel(plain->rows[i], {}).captions);
            EXPECT_FALSE(plain->rows[i].fieldLight);
        }
    }
}

// An eyepiece off the sky on the design serves no pick: the table is that of the set without
// it, and a set of such eyepieces alone is weighed as no set.
TEST(StockPicks, AnEyepieceOffTheSkyIsLeftOutOfTheWeighing) {
    const Texts texts = DesignTexts({{Field::PrimaryFocal, "2400"}});
    const std::vector<Candidate> candidates =
        Candidates(FieldsFlat("70", "1", {}), {"35", "40", "50"}, {}, {});
    const Eyepiece off{"2147483648/82", 2147483648.0, 82, std::nullopt, 0};
    const struct {
        std::vector<Eyepiece> withOff, without;
    } cases[] = {
        {{Typed("9", "52"), off, Typed("12", "82")}, {Typed("9", "52"), Typed("12", "82")}},
        {{off}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.withOff.size());
        const std::optional<StockTable> a =
            CalculateStockTable(texts, candidates, '.', StockOptions{c.withOff});
        const std::optional<StockTable> b =
            CalculateStockTable(texts, candidates, '.', StockOptions{c.without});
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->smallestFull, b->smallestFull);
        EXPECT_EQ(a->smallest70, b->smallest70);
        EXPECT_EQ(a->mostLight, b->mostLight);
        for (std::size_t i = 0; i < a->rows.size(); ++i) {
            EXPECT_EQ(a->rows[i].eyepieceEdges, b->rows[i].eyepieceEdges);
            EXPECT_EQ(a->rows[i].fieldLight, b->rows[i].fieldLight);
        }
    }
}

TEST(StockPicks, WidestEyepieceIsTheLargestFieldRadius) {
    TDesignValues values;
    values.PrimaryFocal = 1500;
    const std::vector<Eyepiece> set = {
        {"a", 12, 82, std::nullopt, 0},   // 0.656° true field
        {"b", 30, 52, std::nullopt, 0},   // 1.04°
        {"c", 10, 60, 30.0, 0},           // a 30 mm stop: 1.146°, beats its apparent field
        {"d", 30, 52, std::nullopt, 5}};  // as wide as b: the first of equals stays
    EXPECT_EQ(WidestEyepiece(values, set).name, "c");
    EXPECT_EQ(WidestEyepiece(values, {set[0], set[1], set[3]}).name, "b");
}

}  // namespace
}  // namespace zyk::analysis
