// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>

#include "calculation.h"
#include "core_fixture.h"
#include "errors.h"
#include "form_adapter.h"
#include "golden_designs.h"
#include "recording_form.h"
#include "results_text.h"
#include "stock_table.h"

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

void RunSeparately(SeparateRun& run, const Texts& texts, const Candidate& candidate) {
    for (const auto& [field, text] : texts) run.form.SetText(field, text);
    run.form.SetText(Field::MinorAxis, candidate.minorAxis);
    run.form.SetText(Field::Chamfer, candidate.chamfer);
    try {
        run.outcome = CalculateCommand(run.state, run.form, Presentation{});
    } catch (const ZykError& error) {
        run.form.messages.push_back(ErrorBoxText(error.what()));
    }
    if (run.form.timerEnabled) ShowResults(run.state, Presentation{}, run.form);
}

void ExpectRowsEqualSeparateRuns(const Texts& texts, const StockTable& table,
                                 const std::string& design) {
    for (const RowResult& row : table.rows) {
        SCOPED_TRACE(design + " with sec1t=" + row.candidate.minorAxis +
                     " chanf1t=" + row.candidate.chamfer);
        SeparateRun run;
        RunSeparately(run, texts, row.candidate);
        EXPECT_EQ(row.outcome, run.outcome);
        EXPECT_EQ(row.messages, run.form.messages);
        for (const auto& [label, text] : row.lines) EXPECT_EQ(text, run.form.CaptionText(label));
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
        Candidates(texts.at(Field::MinorAxis), texts.at(Field::Chamfer), kStockMinorAxes, '.');
    return *CalculateStockTable(texts, candidates, Presentation{}, {.threads = threads});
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
        std::vector<std::string> got;
        for (const Candidate& candidate : Candidates(c.minor, c.chamfer, c.sizes, c.separator))
            got.push_back(candidate.minorAxis + "/" + candidate.chamfer +
                          (candidate.own ? "*" : ""));
        EXPECT_EQ(got, c.expected) << c.minor << "/" << c.chamfer;
    }
    EXPECT_THROW(Candidates("70", "1", {"5O"}, '.'), EConvertError);
    EXPECT_EQ(SplitSizes("  40 52,5\t63 "), (std::vector<std::string>{"40", "52,5", "63"}));
    EXPECT_EQ(SplitSizes("40,52.5", ','), (std::vector<std::string>{"40", "52.5"}));
}

TEST_F(StockChooser, TheTableIsTheSameOnOneThreadOrMany) {
    const Texts texts = DesignTexts({{Field::EyepieceFocal, "30"}, {Field::EyepieceField, "50"}});
    const StockTable one = TableFor(texts, 1), many = TableFor(texts, 8);
    ASSERT_EQ(one.rows.size(), many.rows.size());
    for (std::size_t i = 0; i < one.rows.size(); ++i) {
        EXPECT_EQ(one.rows[i].lines, many.rows[i].lines);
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
        CalculateStockTable(texts, Candidates("70", "1", kStockMinorAxes, '.'), Presentation{},
                            {.stop = &stop, .threads = 1}, [&](std::size_t, const RowResult&) {
                                ++rows;
                                stop = true;
                            });
    EXPECT_FALSE(table.has_value());
    EXPECT_EQ(rows, 1);
}

}  // namespace
}  // namespace zyk::analysis
