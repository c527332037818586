// SPDX-License-Identifier: GPL-3.0-or-later
#include "stock_table.h"

#include <algorithm>

#include "drawtube.h"
#include "errors.h"
#include "field_area.h"
#include "form_adapter.h"
#include "number_text.h"
#include "numbers.h"
#include "trace_design.h"
#include "trace_error.h"

namespace zyk::analysis {

namespace {

// The size a text stands for, or nothing when it is no number.
std::optional<double> SizeOf(const std::string& text, char separator) {
    try {
        return StrToFloat(NormalizeDecimal(text, separator), separator);
    } catch (const ZykError&) {
        return std::nullopt;
    }
}

// The field text of a stock chamfer (StockChamfer: 0.5 or 1 mm) as the user would type it.
std::string ChamferText(double chamfer, char separator) {
    return chamfer == 1 ? std::string("1") : std::string{'0', separator, '5'};
}

}  // namespace

const std::vector<std::string> kStockMinorAxes = {"25", "28", "30", "32", "35", "37", "40",
                                                  "42", "45", "47", "50", "52", "60", "70"};

double StockChamfer(double minorAxis) {
    return minorAxis <= 60 ? 0.5 : 1;
}

std::vector<Candidate> Candidates(const std::string& ownMinorAxis, const std::string& ownChamfer,
                                  const std::vector<std::string>& sizes, char separator) {
    struct Sized {
        Candidate candidate;
        std::optional<double> size, chamfer;
    };
    std::vector<Sized> list;
    const auto add = [&](const std::string& text, double size) {
        const double chamfer = StockChamfer(size);
        for (const Sized& s : list)
            if (s.size == size && s.chamfer == chamfer) return;
        list.push_back({{text, ChamferText(chamfer, separator), false}, size, chamfer});
    };
    for (const std::string& typed : sizes) {
        const std::string text = NormalizeDecimal(typed, separator);
        add(text, StrToFloat(text, separator));
    }

    const std::optional<double> size = SizeOf(ownMinorAxis, separator),
                                chamfer = SizeOf(ownChamfer, separator);
    const auto same = std::find_if(list.begin(), list.end(), [&](const Sized& s) {
        return size && chamfer && s.size == size && s.chamfer == chamfer;
    });
    if (same != list.end())
        same->candidate.own = true;
    else
        list.push_back({{ownMinorAxis, ownChamfer, true}, size, chamfer});

    // Ascending sizes; a text that is no number goes last, where its error shows.
    std::stable_sort(list.begin(), list.end(), [](const Sized& a, const Sized& b) {
        if (!a.size || !b.size) return a.size.has_value() && !b.size.has_value();
        return *a.size < *b.size;
    });
    std::vector<Candidate> out;
    for (Sized& s : list) out.push_back(std::move(s.candidate));
    return out;
}

std::vector<Candidate> ChooserCandidates(const std::map<Field, std::string>& texts,
                                         const std::string& furtherSizes, char separator) {
    std::vector<std::string> sizes = kStockMinorAxes;
    for (const std::string& size : SplitSizes(furtherSizes)) sizes.push_back(size);
    return Candidates(texts.at(Field::MinorAxis), texts.at(Field::Chamfer), sizes, separator);
}

bool IsSizeText(const std::string& text, char separator) {
    return SizeOf(text, separator).has_value();
}

std::vector<std::string> SplitSizes(const std::string& text, char separator) {
    std::vector<std::string> out;
    std::string word;
    for (char c : text + separator) {
        if (c == separator || c == ' ' || c == '\t') {
            if (!word.empty()) out.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return out;
}

bool RowResult::ObstructionAtLeast(long double ratio) const {
    if (!outcome || *outcome == RunOutcome::Invalid) return false;
    return static_cast<Ext>(values.MinorAxis) / values.PrimaryDiameter >= ratio;
}

RowResult CalculateRow(const std::map<Field, std::string>& texts, const Candidate& candidate,
                       const Presentation& presentation, const std::atomic<bool>* stop) {
    RowResult row;
    row.candidate = candidate;
    CalculationState state;
    state.Control.stop = stop;
    std::map<Field, std::string> rowTexts = texts;
    rowTexts[Field::MinorAxis] = candidate.minorAxis;
    rowTexts[Field::Chamfer] = candidate.chamfer;
    PanelTexts panel;
    try {
        row.outcome = CalculateOnPanel(state, rowTexts, presentation, panel);
    } catch (const std::exception& e) {
        panel.messages.push_back(UserErrorText(e));
    }
    row.messages = panel.messages;
    row.lines = panel.captions;
    row.values = state.DesignValues;
    row.results = state.DesignResults;
    return row;
}

void PickRows(StockTable& table) {
    table.smallestFull.reset();
    table.smallest70.reset();
    table.mostLight.reset();
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const RowResult& row = table.rows[i];
        if (!row.Completed()) continue;
        std::vector<std::optional<double>> edges = row.eyepieceEdges;
        if (edges.empty()) edges = {row.results.EdgeIllumination};
        const auto all = [&](double least) {
            return std::all_of(edges.begin(), edges.end(),
                               [&](const std::optional<double>& e) { return e && *e >= least; });
        };
        if (!table.smallestFull && all(100)) table.smallestFull = i;
        if (!table.smallest70 && all(70)) table.smallest70 = i;
        if (row.fieldLight &&
            (!table.mostLight || *row.fieldLight > *table.rows[*table.mostLight].fieldLight))
            table.mostLight = i;
    }
}

const Eyepiece& WidestEyepiece(const TDesignValues& values, const std::vector<Eyepiece>& set) {
    std::size_t widest = 0;
    for (std::size_t i = 1; i < set.size(); ++i)
        if (FieldOf(values, set[i]).radiusMm > FieldOf(values, set[widest]).radiusMm) widest = i;
    return set.at(widest);
}

bool WeighRows(StockTable& table, const StockOptions& options, const RunControl& control) {
    for (RowResult& row : table.rows) {
        row.eyepieceEdges.clear();
        row.fieldLight.reset();
        if (!row.Completed()) continue;
        CalculationState state;
        state.DesignValues = row.values;
        state.DesignResults = row.results;
        state.Control.stop = control.stop;
        // An eyepiece off the sky on this design serves no pick: it is left out of the set.
        std::vector<Eyepiece> set;
        for (const Eyepiece& eyepiece : options.eyepieces)
            if (!FieldOffTheSky(row.values, eyepiece)) set.push_back(eyepiece);
        if (set.empty()) set = {DesignEyepiece(row.values)};
        for (const Eyepiece& eyepiece : set) {
            try {
                row.eyepieceEdges.push_back(
                    PanelEdge(state, FieldOf(row.values, eyepiece).trueField));
            } catch (const ECalculationStopped&) {
                return false;
            } catch (const ZykError&) {
                row.eyepieceEdges.push_back(std::nullopt);
            }
        }
        const Eyepiece& widestEyepiece = WidestEyepiece(row.values, set);
        const EyepieceField widest = FieldOf(row.values, widestEyepiece);
        // The design's own eyepiece has no known y: its drawtube stands at 'x'.
        const double y = options.eyepieces.empty() ? 0 : widestEyepiece.y;
        const double drawtubeEnd = options.bore ? DrawtubeInnerEnd(row.values, y) : 0;
        std::optional<double> mean;
        try {
            mean = TraceFieldAreaMean(
                WithDrawtube(TraceDesignOf(row.values, row.results), options.bore, drawtubeEnd),
                widest.radiusMm, control);
            if (!mean) return false;
        } catch (const ETraceError&) {
            continue;  // a design the trace cannot hold has no traced figure
        }
        const Ext ratio = static_cast<Ext>(row.values.MinorAxis) / row.values.PrimaryDiameter;
        row.fieldLight = Store(*mean * (1 - ratio * ratio));
    }
    return !control.StopRequested();
}

std::optional<StockTable> CalculateStockTable(
    const std::map<Field, std::string>& texts, const std::vector<Candidate>& candidates,
    const Presentation& presentation, const RunControl& control,
    const std::function<void(std::size_t, const RowResult&)>& done) {
    StockTable table;
    table.rows.resize(candidates.size());
    const ItemsOutcome run = RunItems(
        static_cast<std::int64_t>(candidates.size()),
        [&](std::int64_t item) {
            const auto i = static_cast<std::size_t>(item);
            table.rows[i] = CalculateRow(texts, candidates[i], presentation, control.stop);
            if (done) done(i, table.rows[i]);
            return true;
        },
        control);
    if (run.stopped || control.StopRequested()) return std::nullopt;
    PickRows(table);
    return table;
}

std::optional<StockTable> CalculateStockTable(
    const std::map<Field, std::string>& texts, const std::vector<Candidate>& candidates,
    const Presentation& presentation, const StockOptions& options, const RunControl& control,
    const std::function<void(std::size_t, const RowResult&)>& done) {
    std::optional<StockTable> table =
        CalculateStockTable(texts, candidates, presentation, control, done);
    if (!table) return table;
    if (!WeighRows(*table, options, {.stop = control.stop, .threads = control.threads}))
        return std::nullopt;
    PickRows(*table);
    return table;
}

}  // namespace zyk::analysis
