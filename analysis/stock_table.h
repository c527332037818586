// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which secondary to buy: the whole calculation run once for each flat one can buy, each on a
// calculation state of its own, so the window's records never change. A row keeps what its run
// gave (the records, how it ended, its messages as identifiers, the error that ended it); the
// window and zyk-calc write its words and figures where they show them.

#include <atomic>
#include <exception>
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

// The minor axes of the flats sold by metric size (mm) and of those sold in the United States
// (inches), as the lists write them with '.'.
extern const std::vector<std::string> kStockMinorAxes;
extern const std::vector<std::string> kInchStockMinorAxes;

// The stock list of a unit.
const std::vector<std::string>& StockMinorAxes(LengthUnit unit);

// The chamfer sold with a flat of that minor axis: 0.5 mm up to 60 mm, 1 mm above.
double StockChamfer(double minorAxis);

// One flat to try.
struct Candidate {
    // Its size and bevel as listed or typed: in the list's unit, unless a text names its own
    // ("2.6in", "66.04 mm", "1.52\"").
    std::string minorAxis;
    std::string chamfer;
    // The millimetre texts that the run reads as MinorAxis and Chamfer, and that the window's
    // fields take.
    std::string minorAxisMm;
    std::string chamferMm;
    bool own = false;  // the design's own flat
    bool operator==(const Candidate&) const = default;
};

// A flat typed in `p`'s unit (zyk-calc's sec1t and chanf1t): the texts as typed, and the
// millimetre texts they stand for.
Candidate TypedFlat(const std::string& minorAxis, const std::string& chamfer,
                    const Presentation& p);

// The flat of the window's fields, whose texts are millimetres, shown in `p`'s unit: as a short
// inch text that keeps the field's double, otherwise as its millimetre text naming its unit
// ("70mm").
Candidate FieldsFlat(const std::string& minorAxisMm, const std::string& chamferMm,
                     const Presentation& p);

// The flats of a list, in ascending order of minor axis, each size and chamfer once:
// - `stock`: sizes sold, each with the stock chamfer in millimetres (StockChamfer), with the
//   design's own chamfer in inches (inch flats are seldom sold with a stated bevel);
// - `typed`: the user's further sizes, each with the design's own chamfer;
// - any size may be followed by its own bevel after a slash: "66.04/0.5", "2.6/0.02";
// - `own`: the design's flat; a listed flat of the same size and chamfer is marked as the
//   design's instead of repeated.
// Texts are in `p`'s unit unless they name theirs, and written with its separator. A size or a
// bevel that is no length is kept, after the others: its row gives the conversion error.
std::vector<Candidate> Candidates(const Candidate& own, const std::vector<std::string>& stock,
                                  const std::vector<std::string>& typed, const Presentation& p);

// The chooser's list for a design's field texts (millimetres): the stock list of `p`'s unit,
// then the further sizes typed in its box (SplitSizes), plus the design's own flat.
std::vector<Candidate> ChooserCandidates(const std::map<Field, std::string>& texts,
                                         const std::string& furtherSizes, const Presentation& p);

// Whether a size of a list reads: its size, and its bevel when it has one, are lengths.
bool IsSizeText(const std::string& text, const Presentation& p);

// The sizes of a text: separated by blanks (the chooser's box) or by `separator`. A unit
// written apart from its number ("66 mm", "2.6 in/0.5") stays with it.
std::vector<std::string> SplitSizes(const std::string& text, char separator = ' ');

// The further sizes of the chooser's box (SplitSizes, each SIZE or SIZE/BEVEL) between the unit
// they are typed in and millimetres, in which they are kept; each length stays exactly the same:
// a length without a unit gets the one it was typed in ("63" shown in inches is "63mm", "2.6"
// kept in millimetres is "2.6in"), a length naming the unit it is written for drops it, and a
// text that is no length stays as typed. In millimetres the box's text is kept as it is.
std::string FurtherSizesInMillimetres(const std::string& sizes, const Presentation& p);
std::string FurtherSizesInUnit(const std::string& millimetres, const Presentation& p);

// What a run with the row's flat gave: exactly what the window or zyk-calc would show, once
// worded (words/stock_words.h).
struct RowResult {
    Candidate candidate;
    std::optional<RunOutcome> outcome;  // nothing: an error (or a stop) ended the run
    std::vector<RunMessage> messages;   // in order, those before the error included
    std::exception_ptr error;           // the error that ended the run, if one did
    bool distanceAKnown = false;        // the reading got as far as the sum A.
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

// One run on a fresh state: the design's field texts `texts` (millimetres, typed with
// `separator`; a field not given keeps its default text) with the candidate's two millimetre
// texts, read and calculated as the window's Calculer reads and calculates them; `stop` stops
// its searches (the row then ends in ECalculationStopped).
RowResult CalculateRow(const std::map<Field, std::string>& texts, const Candidate& candidate,
                       char separator, const std::atomic<bool>* stop = nullptr);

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

// Every candidate on the design's texts (as CalculateRow), one row per item of RunItems (the
// control's stop request also stops each row's searches); `done` is called from the worker
// threads with each row's index as soon as it is ready. Returns nothing when the stop request
// came before the table was complete.
std::optional<StockTable> CalculateStockTable(
    const std::map<Field, std::string>& texts, const std::vector<Candidate>& candidates,
    char separator, const RunControl& control = {},
    const std::function<void(std::size_t, const RowResult&)>& done = {});

// The same table weighed against a set: the picks hold for every eyepiece of it, and each
// row's field light gives the third pick.
std::optional<StockTable> CalculateStockTable(
    const std::map<Field, std::string>& texts, const std::vector<Candidate>& candidates,
    char separator, const StockOptions& options, const RunControl& control = {},
    const std::function<void(std::size_t, const RowResult&)>& done = {});

}  // namespace zyk::analysis
