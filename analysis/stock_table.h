// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which secondary to buy: the whole calculation run once for each flat one can buy, each on a
// calculation state of its own, so the window's records never change.

#include <atomic>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "calculation.h"
#include "calculation_state.h"
#include "eyepiece_table.h"
#include "form.h"
#include "parallel_items.h"
#include "presentation.h"

namespace zyk::analysis {

// The minor axes (mm) that the window lists under the minor-axis caption.
extern const std::vector<std::string> kStockMinorAxes;

// The chamfer sold with a flat of that minor axis: 0.5 mm up to 60 mm, 1 mm above.
double StockChamfer(double minorAxis);

// One flat to try: the two texts that go into MinorAxis and Chamfer.
struct Candidate {
    std::string minorAxis;
    std::string chamfer;
    bool own = false;  // the design's own flat, as typed
};

// The sizes (number texts, either decimal separator), each with the stock chamfer, plus the
// design's own flat as typed; in ascending order of minor axis, each size and chamfer once. A
// listed size with the design's own size and chamfer is marked as the design's instead of
// repeated. Texts are read and written with `separator`. Throws EConvertError for a
// size that is not a number.
std::vector<Candidate> Candidates(const std::string& ownMinorAxis, const std::string& ownChamfer,
                                  const std::vector<std::string>& sizes, char separator);

// The chooser's list for a design's texts: every stock size, then the further sizes typed in
// its box (numbers separated by blanks), plus the design's own flat. Throws EConvertError for a
// further size that is not a number.
std::vector<Candidate> ChooserCandidates(const std::map<Field, std::string>& texts,
                                         const std::string& furtherSizes, char separator);

// Whether a text reads as a number (either decimal separator).
bool IsSizeText(const std::string& text, char separator);

// The sizes of a text: numbers separated by blanks (the chooser's box) or by `separator`.
std::vector<std::string> SplitSizes(const std::string& text, char separator = ' ');

// What a run with those texts shows: exactly what the window or zyk-calc would show.
struct RowResult {
    Candidate candidate;
    std::optional<RunOutcome> outcome;  // nothing: an error ended the run
    std::vector<std::string> messages;  // in order; an error's text with its full stop
    std::map<Caption, std::string> lines;
    TDesignValues values;
    TDesignResults results;
    // Weighed against an eyepiece set (WeighRows), for a completed row: the panel's light at the
    // edge of each eyepiece's field, in the set's order (nothing where the panel's calculation
    // ended in an error), and the traced mean light over the field of the set's widest
    // eyepiece times (1 - (s/D)²), in percent of an unobstructed mirror's.
    std::vector<std::optional<double>> eyepieceEdges;
    std::optional<double> fieldLight;

    bool Completed() const { return outcome == RunOutcome::Shown || outcome == RunOutcome::Warned; }
    // Central obstruction at or above 0.25 and 0.3, as the obstruction line ranks it.
    bool ObstructionAtLeast(long double ratio) const;
};

// One run on a fresh state with these texts (every field of `texts`, the two of the candidate);
// `stop` stops its searches.
RowResult CalculateRow(const std::map<Field, std::string>& texts, const Candidate& candidate,
                       const Presentation& presentation, const std::atomic<bool>* stop = nullptr);

struct StockTable {
    std::vector<RowResult> rows;
    std::optional<std::size_t> smallestFull;  // edge of the eyepiece's field fully lit
    std::optional<std::size_t> smallest70;    // at least 70 % at that edge
    std::optional<std::size_t> mostLight;     // the most field light; weighed tables only
};

// The picks among the completed rows, smallest minor axis first. Rows weighed against a set
// must serve every eyepiece of it; rows not weighed are judged by the design's own eyepiece.
// The most light: the largest field light, the smaller flat on a tie.
void PickRows(StockTable& table);

// The set the chooser weighs the flats against; empty: the design's own eyepiece. With a bore
// (mm), the focuser's drawtube cuts the traced field light too, racked out for the widest
// eyepiece (y = 0 for the design's own).
struct StockOptions {
    std::vector<Eyepiece> eyepieces;
    std::optional<double> bore = std::nullopt;
};

// Weighs every completed row against the set (the design's eyepiece when it is empty): each
// eyepiece's panel edge and the field light. Returns false when stopped.
bool WeighRows(StockTable& table, const StockOptions& options, const RunControl& control);

// The eyepiece whose field is the widest in the focal plane (the first of equals).
const Eyepiece& WidestEyepiece(const TDesignValues& values, const std::vector<Eyepiece>& set);

// Every candidate, one row per item of RunItems (the control's stop request also stops each
// row's searches); `done` is called from the worker threads with each row's index as soon as
// it is ready. Returns nothing when the stop request came before the table was complete: a
// row whose run it stopped shows the stop, not the design.
std::optional<StockTable> CalculateStockTable(
    const std::map<Field, std::string>& texts, const std::vector<Candidate>& candidates,
    const Presentation& presentation, const RunControl& control = {},
    const std::function<void(std::size_t, const RowResult&)>& done = {});

// The same table weighed against a set: the picks hold for every eyepiece of it, and each
// row's field light gives the third pick.
std::optional<StockTable> CalculateStockTable(
    const std::map<Field, std::string>& texts, const std::vector<Candidate>& candidates,
    const Presentation& presentation, const StockOptions& options, const RunControl& control = {},
    const std::function<void(std::size_t, const RowResult&)>& done = {});

}  // namespace zyk::analysis
