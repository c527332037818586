// SPDX-License-Identifier: GPL-3.0-or-later
#include "stock_table.h"

#include <algorithm>

#include "drawtube.h"
#include "errors.h"
#include "field_area.h"
#include "length_text.h"
#include "number_text.h"
#include "numbers.h"
#include "trace_design.h"
#include "trace_error.h"

namespace zyk::analysis {

namespace {

// The length a text stands for, in millimetres, or nothing when it is no length.
std::optional<double> LengthOf(const std::string& text, const Presentation& p) {
    // ReadLength reports bad text by throwing. Turning ZykError into an empty result lets callers
    // keep such a text and compare on numbers; other exceptions still pass through.
    try {
        return ReadLength(text, p.unit, p.decimal);
    } catch (const ZykError&) {
        return std::nullopt;
    }
}

// A list's text written with the program's separator.
std::string WithSeparator(const std::string& text, const Presentation& p) {
    return NormalizeDecimal(text, p.decimal);
}

// The field text of a stock chamfer (StockChamfer: 0.5 or 1 mm) as the user would type it.
std::string StockChamferText(double chamfer, char separator) {
    // The exact comparison with 1 holds because StockChamfer returns the literals 0.5 and 1. With
    // a comma as separator the other case gives "0,5".
    return chamfer == 1 ? std::string("1") : std::string{'0', separator, '5'};
}

// A unit that SplitSizes keeps with the number before it: the word is the unit, or the unit
// followed by a bevel ("mm/0.5").
bool StartsWithUnit(const std::string& word) {
    for (const std::string_view unit : {"mm", "in", "\""}) {
        // The unit must end the word or be followed by a slash, so "mm/0.5" matches while "inch"
        // does not, although it begins with "in".
        if (word.compare(0, unit.size(), unit) == 0 &&
            (word.size() == unit.size() || word[unit.size()] == '/'))
            return true;
    }
    return false;
}

}  // namespace

const std::vector<std::string> kStockMinorAxes = {"25", "28", "30", "32", "35", "37", "40",
                                                  "42", "45", "47", "50", "52", "60", "70"};

// Written with a decimal point whatever the user's separator; Candidates rewrites them before
// reading.
const std::vector<std::string> kInchStockMinorAxes = {"0.75", "1.00", "1.30", "1.52", "1.83",
                                                      "2.14", "2.60", "3.10", "3.50", "4.00",
                                                      "4.50", "5.00", "6.00"};

const std::vector<std::string>& StockMinorAxes(LengthUnit unit) {
    return unit == LengthUnit::Inch ? kInchStockMinorAxes : kStockMinorAxes;
}

double StockChamfer(double minorAxis) {
    // The limit belongs to the smaller chamfer: 60 gets 0.5, 70 gets 1.
    return minorAxis <= 60 ? 0.5 : 1;
}

Candidate TypedFlat(const std::string& minorAxis, const std::string& chamfer,
                    const Presentation& p) {
    // Keeps the text as typed for the fields and derives the millimetre text that CalculateRow
    // puts into the run. The own mark is left to Candidates.
    return {.minorAxis = minorAxis,
            .chamfer = chamfer,
            .minorAxisMm = MillimetreText(minorAxis, p.unit, p.decimal),
            .chamferMm = MillimetreText(chamfer, p.unit, p.decimal),
            .own = false};
}

Candidate FieldsFlat(const std::string& minorAxisMm, const std::string& chamferMm,
                     const Presentation& p) {
    // The reverse of TypedFlat: the millimetre texts are taken over untouched and the field texts
    // are derived from them, so the run sees the design's own figures.
    return {.minorAxis = LengthFieldText(minorAxisMm, p.unit, p.decimal),
            .chamfer = LengthFieldText(chamferMm, p.unit, p.decimal),
            .minorAxisMm = minorAxisMm,
            .chamferMm = chamferMm,
            .own = false};
}

std::vector<Candidate> Candidates(const Candidate& own, const std::vector<std::string>& stock,
                                  const std::vector<std::string>& typed, const Presentation& p) {
    // The parsed lengths travel with the texts, so duplicates and order are judged by value and
    // not by spelling.
    struct Sized {
        Candidate candidate;
        std::optional<double> size, chamfer;
    };
    std::vector<Sized> list;
    const auto add = [&](const std::string& listed, bool stockSize) {
        const std::string text = WithSeparator(listed, p);
        const std::size_t slash = text.find('/');
        // Without a slash, find gives npos and substr returns the whole text. The chamfer starts
        // empty and one of the three branches below fills it.
        Candidate candidate = TypedFlat(text.substr(0, slash), std::string(), p);
        const std::optional<double> size = LengthOf(candidate.minorAxis, p);
        // A bevel written with the size wins: "63/0.5" gives minor axis 63 and chamfer 0.5.
        if (slash != std::string::npos) {
            candidate.chamfer = text.substr(slash + 1);
            candidate.chamferMm = MillimetreText(candidate.chamfer, p.unit, p.decimal);
        } else if (stockSize && p.unit == LengthUnit::Millimetre && size) {
            // One text serves both fields because the panel's unit is the millimetre in this
            // branch.
            candidate.chamfer = candidate.chamferMm =
                StockChamferText(StockChamfer(*size), p.decimal);
        } else {
            // Typed sizes without a bevel, and the inch stock list, take the chamfer of the user's
            // own flat.
            candidate.chamfer = own.chamfer;
            candidate.chamferMm = own.chamferMm;
        }
        // The Mm texts are read with just the decimal separator set, so the panel's unit does not
        // enter.
        const std::optional<double> chamfer = LengthOf(candidate.chamferMm, {.decimal = p.decimal});
        // Size and chamfer must both match for a duplicate. With an own chamfer of 0.5, a typed 50
        // is dropped as the stock 50 with 0.5; with an own chamfer of 1 it stays as a second 50.
        // Unreadable entries are not merged.
        for (const Sized& s : list)
            if (size && chamfer && s.size == size && s.chamfer == chamfer) return;
        list.push_back({std::move(candidate), size, chamfer});
    };
    // Stock goes first, so when a typed size repeats a stock size, the stock row is the one kept.
    for (const std::string& size : stock) add(size, true);
    for (const std::string& size : typed) add(size, false);

    const std::optional<double> size = LengthOf(own.minorAxisMm, {.decimal = p.decimal});
    const std::optional<double> chamfer = LengthOf(own.chamferMm, {.decimal = p.decimal});
    const auto same = std::find_if(list.begin(), list.end(), [&](const Sized& s) {
        return size && chamfer && s.size == size && s.chamfer == chamfer;
    });
    // Marking the matching row, or adding the own flat when none matches, leaves exactly one
    // candidate with own set. An own flat that cannot be read matches nothing and gets its own
    // row.
    if (same != list.end()) {
        same->candidate.own = true;
    } else {
        Candidate mine = own;
        mine.own = true;
        list.push_back({std::move(mine), size, chamfer});
    }

    // Ascending sizes; a text that is no length goes last, where its error shows.
    std::stable_sort(list.begin(), list.end(), [](const Sized& a, const Sized& b) {
        // Two unreadable entries compare as equal, which keeps the ordering valid for the sort.
        // Being stable, it leaves them, and rows of equal size, in the order they were added.
        if (!a.size || !b.size) return a.size.has_value() && !b.size.has_value();
        return *a.size < *b.size;
    });
    std::vector<Candidate> out;
    for (Sized& s : list) out.push_back(std::move(s.candidate));
    return out;
}

std::vector<Candidate> ChooserCandidates(const std::map<Field, std::string>& texts,
                                         const std::string& furtherSizes, const Presentation& p) {
    // The map's texts are taken as millimetres, while furtherSizes is in the panel's unit. Both
    // fields must be present, since at() throws on a missing key.
    return Candidates(FieldsFlat(texts.at(Field::MinorAxis), texts.at(Field::Chamfer), p),
                      StockMinorAxes(p.unit), SplitSizes(furtherSizes), p);
}

bool IsSizeText(const std::string& text, const Presentation& p) {
    const std::string normal = WithSeparator(text, p);
    const std::size_t slash = normal.find('/');
    // The part before the slash must be a length by itself; a bevel alone, as in "/0.5", is judged
    // by its empty first part.
    if (!LengthOf(normal.substr(0, slash), p)) return false;
    return slash == std::string::npos || LengthOf(normal.substr(slash + 1), p).has_value();
}

std::vector<std::string> SplitSizes(const std::string& text, char separator) {
    std::vector<std::string> out;
    std::string word;
    const auto end = [&] {
        if (word.empty()) return;
        // A unit separated by a space rejoins its number: "63 mm/0.5" becomes "63mm/0.5". With no
        // number before it, the unit stands as a word of its own.
        if (!out.empty() && StartsWithUnit(word))
            out.back() += word;
        else
            out.push_back(word);
        word.clear();
    };
    // The separator appended to the text makes the loop flush the last word too. Repeated
    // separators produce no empty words.
    for (char c : text + separator) {
        if (c == separator || c == ' ' || c == '\t')
            end();
        else
            word += c;
    }
    return out;
}

namespace {

// The sizes typed in unit `from` written for unit `to`, each length exactly the same: a length
// without a unit gets the one it was typed in ("63" -> "63mm"), a length naming `to` drops it
// ("2.6in" -> "2.6"); a text that is no length stays as it is. The same unit: unchanged.
std::string ReUnit(const std::string& sizes, LengthUnit from, LengthUnit to, char separator) {
    if (from == to) return sizes;
    const auto part = [&](const std::string& length) -> std::string {
        if (length.empty()) return length;
        // A length that names its unit is settled here: it loses the unit if that is the target,
        // and otherwise stays as it is. Bare numbers alone go on to be tested.
        if (const auto named = NamedUnit(length)) return named->unit == to ? named->number : length;
        try {
            // Called for its error alone; the value is discarded because the text is extended, not
            // converted, and so nothing is rounded.
            ReadLength(length, from, separator);
        } catch (const ZykError&) {
            return length;  // no length: kept as typed, its row tells why
        }
        return length + (from == LengthUnit::Inch ? "in" : "mm");
    };
    std::string out;
    for (const std::string& size : SplitSizes(sizes)) {
        const std::size_t slash = size.find('/');
        // Size and bevel are rewritten separately, and the entries are joined by single spaces:
        // from millimetres to inches, "63  50/0.5" becomes "63mm 50mm/0.5mm".
        out += (out.empty() ? "" : " ") + part(size.substr(0, slash));
        if (slash != std::string::npos) out += "/" + part(size.substr(slash + 1));
    }
    return out;
}

}  // namespace

std::string FurtherSizesInMillimetres(const std::string& sizes, const Presentation& p) {
    return ReUnit(sizes, p.unit, LengthUnit::Millimetre, p.decimal);
}

std::string FurtherSizesInUnit(const std::string& millimetres, const Presentation& p) {
    // Undoes FurtherSizesInMillimetres. On an inch panel "2.6 63mm" is kept as "2.6in 63" and
    // comes back as "2.6 63mm".
    return ReUnit(millimetres, LengthUnit::Millimetre, p.unit, p.decimal);
}

bool RowResult::ObstructionAtLeast(long double ratio) const {
    // A row that ended in an error has no outcome and so reports no obstruction. The limit itself
    // counts: 50 over 200 reaches a ratio of 0.25.
    if (!outcome || *outcome == RunOutcome::Invalid) return false;
    return static_cast<Ext>(values.MinorAxis) / values.PrimaryDiameter >= ratio;
}

RowResult CalculateRow(const std::map<Field, std::string>& texts, const Candidate& candidate,
                       char separator, const std::atomic<bool>* stop) {
    RowResult row;
    row.candidate = candidate;
    CalculationState state;
    state.Control.stop = stop;
    std::map<Field, std::string> rowTexts = texts;
    rowTexts[Field::MinorAxis] = candidate.minorAxisMm;
    rowTexts[Field::Chamfer] = candidate.chamferMm;
    // Declared outside the inner try, so the messages gathered before an exception can still be
    // copied into the row.
    Calculation calculation;
    try {
        ReadDesignValues(rowTexts, separator, state.DesignValues,
                         [&](double) { row.distanceAKnown = true; });
        try {
            CalculateDesignInto(state, state.DesignValues, calculation);
        } catch (...) {
            row.messages = calculation.messages;  // what the run told before its error
            throw;
        }
        row.messages = calculation.messages;
        if (calculation.outcome == RunOutcome::Stopped) {
            // A stop ends the row as the window's command ends: by its error, after what was
            // told before it.
            row.messages.pop_back();
            // Thrown after the inner try has ended, so the outer handler alone catches it and the
            // shortened message list is not overwritten. The outcome stays unset.
            throw ECalculationStopped();
        }
        row.outcome = calculation.outcome;
    } catch (const std::exception&) {
        row.error = std::current_exception();
    }
    // Copied after an error as well, when they may be partly filled; check the outcome or the
    // error before using them.
    row.values = state.DesignValues;
    row.results = state.DesignResults;
    return row;
}

void PickRows(StockTable& table) {
    // The picks are cleared first because the table with options is picked twice, before and after
    // weighing.
    table.smallestFull.reset();
    table.smallest70.reset();
    table.mostLight.reset();
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const RowResult& row = table.rows[i];
        if (!row.Completed()) continue;
        std::vector<std::optional<double>> edges = row.eyepieceEdges;
        // Before WeighRows has run there are no eyepiece edges, and the run's own edge
        // illumination stands in for them.
        if (edges.empty()) edges = {row.results.EdgeIllumination};
        const auto all = [&](double least) {
            // An edge without a value fails both limits. Edges of 100 and 82 pass 70 but not 100.
            return std::all_of(edges.begin(), edges.end(),
                               [&](const std::optional<double>& e) { return e && *e >= least; });
        };
        // The first row that passes is taken, so it is the smallest flat only if the rows come in
        // ascending size, as Candidates orders them.
        if (!table.smallestFull && all(100)) table.smallestFull = i;
        if (!table.smallest70 && all(70)) table.smallest70 = i;
        // The strict comparison gives a tie to the earlier row.
        if (row.fieldLight &&
            (!table.mostLight || *row.fieldLight > *table.rows[*table.mostLight].fieldLight))
            table.mostLight = i;
    }
}

const Eyepiece& WidestEyepiece(const TDesignValues& values, const std::vector<Eyepiece>& set) {
    std::size_t widest = 0;
    for (std::size_t i = 1; i < set.size(); ++i)
        if (FieldOf(values, set[i]).radiusMm > FieldOf(values, set[widest]).radiusMm) widest = i;
    // The result refers into the caller's set, which must outlive it. Equal fields keep the
    // earlier eyepiece, and an empty set makes at() throw.
    return set.at(widest);
}

bool WeighRows(StockTable& table, const StockOptions& options, const RunControl& control) {
    for (RowResult& row : table.rows) {
        // Cleared ahead of the completion test, so a skipped row cannot keep figures from an
        // earlier weighing.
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
        // Reached when no eyepieces were given or none was left, so the set is not empty when
        // WidestEyepiece gets it.
        if (set.empty()) set = {DesignEyepiece(row.values)};
        for (const Eyepiece& eyepiece : set) {
            try {
                row.eyepieceEdges.push_back(
                    PanelEdge(state, FieldOf(row.values, eyepiece).trueField));
            } catch (const ECalculationStopped&) {
                // A stop ends the whole weighing instead of being recorded as a failed edge. The
                // table is then partly weighed, and the caller drops it.
                return false;
            } catch (const ZykError&) {
                // The empty entry keeps the failure in view of PickRows, which then refuses the
                // row for both smallest picks.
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
            // The edges already stored remain, so the row can still be a smallest pick, but
            // without fieldLight it cannot be mostLight.
            continue;  // a design the trace cannot hold has no traced figure
        }
        const Ext ratio = static_cast<Ext>(row.values.MinorAxis) / row.values.PrimaryDiameter;
        // The traced mean is reduced by the share of the primary's area that the flat covers. At a
        // ratio of 0.25 the factor is 1 - 0.0625 = 0.9375, so a mean of 80 becomes 75.
        row.fieldLight = Store(*mean * (1 - ratio * ratio));
    }
    // Catches a stop requested after the last check inside the loop.
    return !control.StopRequested();
}

std::optional<StockTable> CalculateStockTable(
    const std::map<Field, std::string>& texts, const std::vector<Candidate>& candidates,
    char separator, const RunControl& control,
    const std::function<void(std::size_t, const RowResult&)>& done) {
    StockTable table;
    // Sized before the run, so an item writes to its own slot and the vector does not grow while
    // items are working.
    table.rows.resize(candidates.size());
    const ItemsOutcome run = RunItems(
        static_cast<std::int64_t>(candidates.size()),
        [&](std::int64_t item) {
            const auto i = static_cast<std::size_t>(item);
            table.rows[i] = CalculateRow(texts, candidates[i], separator, control.stop);
            // The callback sees the row before any picks are made and before eyepiece edges or
            // field light exist.
            if (done) done(i, table.rows[i]);
            return true;
        },
        control);
    // A stopped run may leave rows empty or ended by the stop, so no table is returned, even
    // though done may already have reported some rows.
    if (run.stopped || control.StopRequested()) return std::nullopt;
    PickRows(table);
    return table;
}

std::optional<StockTable> CalculateStockTable(
    const std::map<Field, std::string>& texts, const std::vector<Candidate>& candidates,
    char separator, const StockOptions& options, const RunControl& control,
    const std::function<void(std::size_t, const RowResult&)>& done) {
    std::optional<StockTable> table =
        CalculateStockTable(texts, candidates, separator, control, done);
    if (!table) return table;
    // The second pass gets a fresh control with just the stop flag and thread count; anything else
    // the caller's control carries applies to the first pass alone.
    if (!WeighRows(*table, options, {.stop = control.stop, .threads = control.threads}))
        return std::nullopt;
    // The first picks rested on the run's own edge and had no field light, so they are made again
    // from the weighed rows.
    PickRows(*table);
    return table;
}

}  // namespace zyk::analysis
