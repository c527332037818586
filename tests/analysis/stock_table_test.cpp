// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>

#include "calculation.h"
#include "core_fixture.h"
#include "errors.h"
#include "form_adapter.h"
#include "golden_designs.h"
#include "length_text.h"
#include "recording_form.h"
#include "results_text.h"
#include "stock_table.h"
#include "stock_words.h"

namespace zyk::analysis {
namespace {

using Texts = std::map<Field, std::string>;
using StockChooser = test::CoreTest;

Texts DesignTexts(const Texts& changes = {}) {
    Texts texts = zyk::DefaultTexts();
    for (const auto& [field, text] : changes) texts[field] = text;
    return texts;
}

// The separate run a row must equal: the plain command on a fresh state, its display shown.
struct SeparateRun {
    std::optional<RunOutcome> outcome;
    std::vector<std::string> messages;
    test::RecordingForm form;
    CalculationState state;
};

// The two texts as the user typed or the list gives them, in `unit`, read as the window reads
// its fields in that unit: their exact millimetre texts.
void RunSeparately(SeparateRun& run, const Texts& texts, const Candidate& candidate,
                   LengthUnit unit = LengthUnit::Millimetre) {
    for (const auto& [field, text] : texts) run.form.SetText(field, text);
    run.form.SetText(Field::MinorAxis, MillimetreText(candidate.minorAxis, unit, '.'));
    run.form.SetText(Field::Chamfer, MillimetreText(candidate.chamfer, unit, '.'));
    try {
        run.outcome = CalculateCommand(run.state, run.form, {.decimal = '.', .unit = unit});
    } catch (const ZykError& error) {
        run.form.messages.push_back(ErrorBoxText(error.what()));
    }
    if (run.form.timerEnabled) ShowResults(run.state, {.decimal = '.', .unit = unit}, run.form);
}

void ExpectRowsEqualSeparateRuns(const Texts& texts, const StockTable& table,
                                 const std::string& design,
                                 LengthUnit unit = LengthUnit::Millimetre) {
    for (const RowResult& row : table.rows) {
        SCOPED_TRACE(design + " with sec1t=" + row.candidate.minorAxis +
                     " chanf1t=" + row.candidate.chamfer);
        SeparateRun run;
        RunSeparately(run, texts, row.candidate, unit);
        EXPECT_EQ(row.outcome, run.outcome);
        const PanelTexts panel = words::StockRowPanel(row, {.decimal = '.', .unit = unit});
        EXPECT_EQ(panel.messages, run.form.messages);
        EXPECT_EQ(panel.captions.size(), static_cast<std::size_t>(kCaptionCount));
        for (const auto& [label, text] : panel.captions)
            EXPECT_EQ(text, run.form.CaptionText(label));
        EXPECT_EQ(std::memcmp(&row.values, &run.state.DesignValues, sizeof row.values), 0);
        EXPECT_EQ(std::memcmp(&row.results, &run.state.DesignResults, sizeof row.results), 0);
    }
}

// The picks, found again from the rows: the first completed row at or above each level.
void ExpectPicksFollowTheirRules(const StockTable& table) {
    std::optional<std::size_t> full, seventy;
    for (std::size_t i = table.rows.size(); i-- > 0;) {
        const RowResult& row = table.rows[i];
        if (row.outcome != RunOutcome::Shown && row.outcome != RunOutcome::Warned) continue;
        if (row.results.EdgeIllumination >= 100) full = i;
        if (row.results.EdgeIllumination >= 70) seventy = i;
    }
    EXPECT_EQ(table.smallestFull, full);
    EXPECT_EQ(table.smallest70, seventy);
}

StockTable TableFor(const Texts& texts, unsigned threads = 0) {
    const auto candidates =
        Candidates(FieldsFlat(texts.at(Field::MinorAxis), texts.at(Field::Chamfer), {}),
                   kStockMinorAxes, {}, {});
    return *CalculateStockTable(texts, candidates, '.', {.threads = threads});
}

TEST_F(StockChooser, EveryRowOfTheGoldenDesignsEqualsASeparateRunOfThatFlat) {
    const std::vector<std::string> designs = test::GoldenDesignLines();
    int count = 0;
    for (auto line = designs.begin(); line != designs.end() && !HasFailure(); ++line, ++count) {
        const Texts texts = DesignTexts(test::GoldenTexts(*line));
        const StockTable table = TableFor(texts);
        ExpectRowsEqualSeparateRuns(texts, table, *line);
        ExpectPicksFollowTheirRules(table);
    }
    EXPECT_GT(count, 100);
}

// Designs at the edges of the table: most stock flats too small, a cone of 45 degrees, a tube
// warning on every row, the design's flat in the list or beside it, a design refused. Where
// every run stops, nothing may be picked.
TEST_F(StockChooser, EdgeDesignsGiveTheSeparateRunsAndThePicks) {
    const struct {
        const char* what;
        Texts changes;
        bool everyRunStops;
    } cases[] = {
        {"default", {}, false},
        {"own flat beside the list", {{Field::MinorAxis, "66"}, {Field::Chamfer, "0"}}, false},
        {"most stock flats too small",
         {{Field::PrimaryDiameter, "600"},
          {Field::PrimaryFocal, "2400"},
          {Field::MinorAxis, "120"},
          {Field::TubeHalfInner, "320"}},
         false},
        {"cone of 45 degrees",
         {{Field::PrimaryDiameter, "300"},
          {Field::PrimaryFocal, "170"},
          {Field::TubeHalfInner, "100"},
          {Field::TubeWall, "10"},
          {Field::FocuserHeight, "20"},
          {Field::FocusMargin, "25"},
          {Field::DistanceC, "100"}},
         true},
        {"tube warning", {{Field::TubeHalfInner, "150"}, {Field::TubeWall, "30"}}, false},
        {"wide eyepiece", {{Field::EyepieceFocal, "40"}, {Field::EyepieceField, "82"}}, false},
        {"design refused", {{Field::DistanceC, "0"}}, true},
        {"minor axis that is no number", {{Field::MinorAxis, "7O"}}, false},
    };
    for (const auto& c : cases) {
        const Texts texts = DesignTexts(c.changes);
        const StockTable table = TableFor(texts);
        ExpectRowsEqualSeparateRuns(texts, table, c.what);
        ExpectPicksFollowTheirRules(table);
        const bool stopped = std::none_of(table.rows.begin(), table.rows.end(),
                                          [](const RowResult& row) { return row.Completed(); });
        EXPECT_EQ(stopped, c.everyRunStops) << c.what;
        EXPECT_EQ(std::count_if(table.rows.begin(), table.rows.end(),
                                [](const RowResult& row) { return row.candidate.own; }),
                  1)
            << c.what;
    }
}

TEST_F(StockChooser, CandidatesAreSortedOnceEachWithTheStockChamfer) {
    const struct {
        const char* minor;
        const char* chamfer;
        std::vector<std::string> sizes;
        char separator;
        std::vector<std::string> expected;  // "minor/chamfer", "*" for the design's own
    } cases[] = {
        {"70", "1", {"60", "70", "25"}, '.', {"25/0.5", "60/0.5", "70/1*"}},
        {"70", "0", {"60", "70"}, '.', {"60/0.5", "70/1", "70/0*"}},
        {"61", "0.5", {"70", "60.5", "60,5", "60"}, '.', {"60/0.5", "60.5/1", "61/0.5*", "70/1"}},
        {"60,0", "0.5", {"60", "52.5"}, ',', {"52,5/0,5", "60/0,5*"}},
        {"abc", "1", {"40"}, '.', {"40/0.5", "abc/1*"}},
    };
    for (const auto& c : cases) {
        const Presentation p{.decimal = c.separator};
        std::vector<std::string> got;
        for (const Candidate& candidate :
             Candidates(FieldsFlat(c.minor, c.chamfer, p), c.sizes, {}, p))
            got.push_back(candidate.minorAxis + "/" + candidate.chamfer +
                          (candidate.own ? "*" : ""));
        EXPECT_EQ(got, c.expected) << c.minor << "/" << c.chamfer;
    }
    EXPECT_EQ(SplitSizes("  40 52,5\t63 "), (std::vector<std::string>{"40", "52,5", "63"}));
    EXPECT_EQ(SplitSizes("40,52.5", ','), (std::vector<std::string>{"40", "52.5"}));
}

TEST_F(StockChooser, TheTableIsTheSameOnOneThreadOrMany) {
    const Texts texts = DesignTexts({{Field::EyepieceFocal, "30"}, {Field::EyepieceField, "50"}});
    const StockTable one = TableFor(texts, 1), many = TableFor(texts, 8);
    ASSERT_EQ(one.rows.size(), many.rows.size());
    for (std::size_t i = 0; i < one.rows.size(); ++i) {
        EXPECT_EQ(words::StockRowPanel(one.rows[i], {}).captions,
                  words::StockRowPanel(many.rows[i], {}).captions);
        EXPECT_EQ(std::memcmp(&one.rows[i].results, &many.rows[i].results, sizeof(TDesignResults)),
                  0);
    }
    EXPECT_EQ(one.smallest70, many.smallest70);
}

TEST_F(StockChooser, AStopRequestEndsTheTableWithoutAResult) {
    const Texts texts = DesignTexts();
    std::atomic<bool> stop{false};
    int rows = 0;
    const auto table =
        CalculateStockTable(texts, Candidates(FieldsFlat("70", "1", {}), kStockMinorAxes, {}, {}),
                            '.', {.stop = &stop, .threads = 1}, [&](std::size_t, const RowResult&) {
                                ++rows;
                                stop = true;
                            });
    EXPECT_FALSE(table.has_value());
    EXPECT_EQ(rows, 1);
}

}  // namespace
}  // namespace zyk::analysis

namespace zyk::analysis {
namespace {

using StockInUnits = test::CoreTest;

// "shown=millimetres" for each flat, "*" for the design's own.
std::vector<std::string> Described(const std::vector<Candidate>& candidates) {
    std::vector<std::string> out;
    for (const Candidate& c : candidates)
        out.push_back(c.minorAxis + "/" + c.chamfer + "=" + c.minorAxisMm + "/" + c.chamferMm +
                      (c.own ? "*" : ""));
    return out;
}

// A metric stock size takes the stock bevel, an inch stock size and a typed size the design's
// chamfer as its field shows it, and any size the bevel typed after its slash; each text may
// name its unit. The millimetre texts are the exact products.
TEST_F(StockInUnits, EachSizeTakesTheBevelOfItsKind) {
    const struct {
        const char* what;
        LengthUnit unit;
        const char* ownMinorMm;
        const char* ownChamferMm;
        std::vector<std::string> stock, typed;
        std::vector<std::string> expected;
    } cases[] = {
        {"millimetres",
         LengthUnit::Millimetre,
         "70",
         "0",
         {"60", "70"},
         {"63", "66.04/0.5", "2.6in/0.02in", "2.6\"/0.5mm"},
         {"60/0.5=60/0.5", "63/0=63/0", "66.04/0.5=66.04/0.5", "2.6in/0.02in=66.04/0.508",
          "70/1=70/1", "70/0=70/0*"}},
        {"inches",
         LengthUnit::Inch,
         "66.04",
         "0.508",
         {"1.83", "2.60", "3.10"},
         {"2.14/0.04", "70mm", "78.74 mm/0,5 mm"},
         {"1.83/0.02=46.482/0.508", "2.14/0.04=54.356/1.016", "2.60/0.02=66.04/0.508*",
          "70mm/0.02=70/0.508", "3.10/0.02=78.74/0.508", "78.74 mm/0.5 mm=78.74/0.5"}},
        {"inches, the design's flat beside the list",
         LengthUnit::Inch,
         "52.07",
         "1.016",
         {"2.00", "5x"},
         {"2,5/x"},
         {"2.00/0.04=50.8/1.016", "2.05/0.04=52.07/1.016*", "2.5/x=63.5/x", "5x/0.04=5x/1.016"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Presentation p{.decimal = '.', .unit = c.unit};
        EXPECT_EQ(
            Described(Candidates(FieldsFlat(c.ownMinorMm, c.ownChamferMm, p), c.stock, c.typed, p)),
            c.expected);
    }
    // The box's words: a unit written apart stays with its number, a bevel's too.
    EXPECT_EQ(SplitSizes("66 mm 2.6 in/0.5 1.52\" 78.74 mm/0.5 mm"),
              (std::vector<std::string>{"66mm", "2.6in/0.5", "1.52\"", "78.74mm/0.5mm"}));
}

}  // namespace
}  // namespace zyk::analysis

namespace zyk::analysis {
namespace {

using StockInInches = test::CoreTest;

// In inches the chooser lists the inch flats, each with the design's chamfer, and each row is a
// separate run with the row's two inch texts read as the window reads inch fields: the records
// bit for bit, every line and message.
TEST_F(StockInInches, InchRowsEqualSeparateRunsOfTheirInchTexts) {
    const Presentation inches{.decimal = '.', .unit = LengthUnit::Inch};
    const struct {
        const char* what;
        Texts changes;  // millimetre texts, as the fields hold them
    } cases[] = {
        {"default", {}},
        // A 10-inch f/4.7 with a 2.60 in flat and a 0.02 in bevel.
        {"10-inch f/4.7",
         {{Field::PrimaryDiameter, "254"},
          {Field::PrimaryFocal, "1193.8"},
          {Field::MinorAxis, "66.04"},
          {Field::Chamfer, "0.508"},
          {Field::TubeHalfInner, "146.05"},
          {Field::TubeWall, "6.35"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Texts texts = DesignTexts(c.changes);
        const std::vector<Candidate> candidates = ChooserCandidates(texts, "", inches);
        // Every inch size once, with the design's chamfer, and the design's flat.
        std::vector<std::string> sizes;
        for (const Candidate& candidate : candidates) {
            if (candidate.own) continue;
            sizes.push_back(candidate.minorAxis);
            EXPECT_EQ(candidate.chamferMm, texts.at(Field::Chamfer));
        }
        std::vector<std::string> listed = kInchStockMinorAxes;
        if (std::string(c.what) == "10-inch f/4.7")  // 2.60 in is the design's own flat
            listed.erase(std::find(listed.begin(), listed.end(), "2.60"));
        EXPECT_EQ(sizes, listed);
        const StockTable table = *CalculateStockTable(texts, candidates, '.');
        ExpectRowsEqualSeparateRuns(texts, table, c.what, LengthUnit::Inch);
        ExpectPicksFollowTheirRules(table);
        // 1.83 in is read exactly as 46.482 mm.
        const auto row = std::find_if(table.rows.begin(), table.rows.end(), [](const RowResult& r) {
            return r.candidate.minorAxis == "1.83";
        });
        ASSERT_NE(row, table.rows.end());
        EXPECT_EQ(row->values.MinorAxis, StrToFloat("46.482", '.'));
    }
}

// A size that is no length, or a bevel that is none, spoils its own row: that row gives the
// conversion error naming it, as a run with that text would; every other row is computed.
TEST_F(StockInInches, ABadSizeSpoilsItsOwnRowOnly) {
    const struct {
        const char* what;
        LengthUnit unit;
        const char* further;
        std::vector<std::string> spoiled;  // the texts named, in the rows' order
    } cases[] = {
        {"millimetres",
         LengthUnit::Millimetre,
         "40 5x 45/0,5 1.52\" 63/x",
         {"'x' n'est pas une valeur en virgule flottante correcte.",
          "'5x' n'est pas une valeur en virgule flottante correcte."}},
        {"inches",
         LengthUnit::Inch,
         "1.52\" 1.83\"\" 2,6/0.02 66.04mm",
         {"'1.83\"\"' n'est pas une valeur en virgule flottante correcte."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Texts texts = DesignTexts();
        const std::vector<Candidate> candidates =
            ChooserCandidates(texts, c.further, {.decimal = '.', .unit = c.unit});
        const StockTable table = *CalculateStockTable(texts, candidates, '.');
        ExpectRowsEqualSeparateRuns(texts, table, c.what, c.unit);
        std::vector<std::string> spoiled;
        std::size_t completed = 0;
        for (const RowResult& row : table.rows) {
            if (row.Completed()) ++completed;
            if (!row.error) continue;
            EXPECT_FALSE(row.outcome);
            spoiled.push_back(words::StockRowReason(row, {.decimal = '.', .unit = c.unit}));
        }
        EXPECT_EQ(spoiled, c.spoiled);
        EXPECT_GE(completed, 2u);
    }
}

// The box's sizes are kept in millimetres and shown in the unit: back and forth, every length
// keeps its double, and what names its unit or is no length stays as typed.
TEST_F(StockInInches, FurtherSizesGoBetweenUnitsKeepingTheirLengths) {
    const Presentation inches{.decimal = '.', .unit = LengthUnit::Inch};
    const Presentation millimetres{.decimal = '.'};
    // Each length keeps its text and names the unit it was typed in; a length naming the unit
    // it is written for drops it.
    const struct {
        const char* inInches;
        const char* inMillimetres;
    } boxes[] = {
        {"2.6 3,1/0.04 66mm 5x", "2.6in 3,1in/0.04in 66 5x"},
        {"63mm 1.52\" 2.6/1mm 40/", "63 1.52\" 2.6in/1 40in/"},
    };
    for (const auto& box : boxes) {
        const std::string kept = FurtherSizesInMillimetres(box.inInches, inches);
        EXPECT_EQ(kept, box.inMillimetres);
        // Read in millimetres, every size is the length typed in inches.
        const std::vector<std::string> typed = SplitSizes(box.inInches), stored = SplitSizes(kept);
        ASSERT_EQ(typed.size(), stored.size());
        for (std::size_t i = 0; i < typed.size(); ++i)
            EXPECT_EQ(IsSizeText(typed[i], inches), IsSizeText(stored[i], millimetres)) << typed[i];
        const auto lengths = [](const std::vector<Candidate>& flats) {
            std::vector<std::optional<double>> out;
            for (const Candidate& flat : flats) {
                for (const std::string& text : {flat.minorAxisMm, flat.chamferMm}) {
                    try {
                        out.push_back(ReadLength(text, LengthUnit::Millimetre, '.'));
                    } catch (const ZykError&) {
                        out.push_back(std::nullopt);
                    }
                }
            }
            return out;
        };
        EXPECT_EQ(lengths(Candidates(FieldsFlat("70", "1", inches), {}, typed, inches)),
                  lengths(Candidates(FieldsFlat("70", "1", millimetres), {}, stored, millimetres)));
    }
    EXPECT_EQ(FurtherSizesInUnit("66 2.6in/1 5x", inches), "66mm 2.6/1mm 5x");
    // Back and forth, the box comes back as typed.
    EXPECT_EQ(FurtherSizesInUnit(FurtherSizesInMillimetres("2.6 3.1/0.04 66mm 5x", inches), inches),
              "2.6 3.1/0.04 66mm 5x");
    // In millimetres the box's text is kept byte for byte.
    EXPECT_EQ(FurtherSizesInMillimetres("63  82,5", millimetres), "63  82,5");
    EXPECT_EQ(FurtherSizesInUnit("63  82,5", millimetres), "63  82,5");
    const struct {
        const char* text;
        bool size;
    } sizes[] = {{"40", true},   {"2.6in/0.5mm", true}, {"66,04/0,5", true}, {"5x", false},
                 {"40/", false}, {"40/x", false},       {"1.83\"\"", false}, {"/0.5", false}};
    for (const auto& s : sizes) EXPECT_EQ(IsSizeText(s.text, inches), s.size) << s.text;
}

}  // namespace
}  // namespace zyk::analysis
