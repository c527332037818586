// SPDX-License-Identifier: GPL-3.0-or-later
#include "stock_report.h"

#include "errors.h"
#include "length_text.h"
#include "number_text.h"
#include "report.h"
#include "results_text.h"
#include "stock_words.h"
#include "translate.h"

namespace zyk::cli {

namespace {

using analysis::RowResult;
using analysis::StockTable;

// Turns a stock table into an aligned terminal table or a JSON document. The text form takes its
// figure titles and cells from kColumns, so the order of that array is the order of the columns.
// The JSON form takes each row's messages and lines from the row's panel texts instead. Both end
// with the table's picks, which are optional indices into its rows, and both add the field light
// and the third pick only when `weighed` is set.
struct Column {
    const char* title;  // French ("ZYK" is the figure's name in every language); translated
                        // where it is written
    Caption line;
};

// The figures that tell one flat from another, as the results panel writes them.
const Column kColumns[] = {
    {"ZYK", Caption::FullLightDiameter},        {"ZYK (angle)", Caption::FullLightAngle},
    {N_("Obstruction"), Caption::Obstruction},  {N_("Décalage"), Caption::SecondaryOffset},
    {N_("Grand axe"), Caption::MajorAxis},      {N_("Tube B."), Caption::BaffleDiameter},
    {N_("P.oc. C."), Caption::FocuserDiameter}, {N_("Bord du champ"), Caption::EdgeIllumination},
};

// Collects the remarks that apply to a row, separated by commas; the result is empty when none
// does, and the text report relies on that to leave out the parentheses.
std::string Remarks(const RowResult& row) {
    std::string out;
    const auto add = [&](const char* remark) {
        out += (out.empty() ? "" : ", ") + std::string(remark);
    };
    // TRANSLATORS: a remark of the stock table: this row is the design's own diagonal.
    if (row.candidate.own) add(Tr("conception"));
    if (row.outcome == RunOutcome::Warned) add(Tr("tube trop petit"));
    // The higher threshold is tested first, so a row at 0.32 gets the 0.3 remark alone and one at
    // 0.27 gets the 0.25 remark.
    if (row.ObstructionAtLeast(0.3L))
        add(Tr("obstruction >= 0.3"));
    else if (row.ObstructionAtLeast(0.25L))
        add(Tr("obstruction >= 0.25"));
    return out;
}

// The pick must be an index into this same table, since the row is read without a bounds check. No
// pick gives the translated word for none.
std::string PickText(const StockTable& table, const std::optional<std::size_t>& pick,
                     const Presentation& presentation) {
    return pick ? words::StockSizeText(table.rows[*pick].candidate, presentation) : Tr("aucun");
}

// Gives the picked row's minor axis as its text, the same value as that row's "minor_axis", not
// the length in millimetres; no pick gives null.
Json JsonPick(const StockTable& table, const std::optional<std::size_t>& pick) {
    if (!pick) return nullptr;
    return table.rows[*pick].candidate.minorAxis;
}

std::string FieldLightText(const RowResult& row, char separator) {
    return row.fieldLight ? Fixed(*row.fieldLight, 2, separator) + " %" : "x";
}

// A millimetre text's length, or null for one that is no length.
Json JsonLength(const std::string& millimetres, char separator) {
    try {
        // A ZykError is turned into null here, so one unreadable size does not end the whole
        // report.
        return JsonFigure(ReadLength(millimetres, LengthUnit::Millimetre, separator));
    } catch (const ZykError&) {
        return nullptr;
    }
}

}  // namespace

std::string StockTextReport(const StockTable& table, const Presentation& presentation,
                            bool weighed) {
    const bool inches = presentation.unit == LengthUnit::Inch;
    // Every cell first, then each column as wide as its widest cell. In inches each size is
    // also given in millimetres, beside it.
    std::vector<std::vector<std::string>> cells;
    std::vector<std::string> header = {Tr("Petit axe")};
    // TRANSLATORS: the title of the column that gives the minor axis in millimetres.
    if (inches) header.push_back(Tr("en mm"));
    header.push_back(Tr("Chanfrein"));
    // Taken before the figure titles are added: 2 in millimetres (minor axis, chamfer), 3 in
    // inches, where the millimetre column sits between them.
    const std::size_t flat = header.size();  // the columns that name the flat
    for (const Column& column : kColumns) header.push_back(Tr(column.title));
    if (weighed) header.push_back(Tr("Lumière du champ"));
    header.push_back(Tr("Remarques"));
    cells.push_back(header);
    // Starts with one empty entry for the header line, so that reasons[r] belongs to cells[r] in
    // the printing loop.
    std::vector<std::string> reasons(1);
    for (const RowResult& row : table.rows) {
        std::vector<std::string> line = {row.candidate.minorAxis};
        if (inches) line.push_back(words::StockOtherUnitText(row.candidate, presentation));
        line.push_back(row.candidate.chamfer);
        // A completed row gets a cell for each title, while a stopped row gets the flat's cells
        // and its remarks only. Unweighed and in millimetres that is 2 + 8 + 1 = 11 cells against
        // 3. The printing loop tells the two apart by this count, so a column added to the header
        // needs its cell here too.
        if (row.Completed())
            for (const Column& column : kColumns)
                line.push_back(ResultText(row.values, row.results, column.line, presentation));
        if (row.Completed() && weighed) line.push_back(FieldLightText(row, presentation.decimal));
        line.push_back(Remarks(row));
        cells.push_back(line);
        // Pushed for completed rows as well, to keep the indices in step; the text is used only
        // for a stopped row.
        reasons.push_back(words::StockRowReason(row, presentation));
    }
    std::vector<size_t> width(header.size(), 0);
    for (const auto& line : cells)
        if (line.size() == header.size())
            for (size_t i = 0; i < line.size(); ++i)
                width[i] = std::max(width[i], CodePoints(line[i]));

    std::string out;
    for (size_t r = 0; r < cells.size(); ++r) {
        const auto& line = cells[r];
        std::string text;
        const auto cell = [&](size_t i, const std::string& value) {
            text += value + std::string(width[i] + 2 - CodePoints(value), ' ');
        };
        for (size_t i = 0; i < flat; ++i) cell(i, line[i]);
        if (line.size() == header.size()) {
            // Stops before the last cell: the remarks are appended without padding, as nothing
            // follows them.
            for (size_t i = flat; i + 1 < line.size(); ++i) cell(i, line[i]);
            text += line.back();
        } else {
            // A run that stops: why, in place of the figures.
            text += reasons[r];
            if (!line.back().empty()) text += "  (" + line.back() + ")";
        }
        while (!text.empty() && text.back() == ' ') text.pop_back();
        out += text + "\n";
    }
    out += "\n" +
           Format(Tr("Plus petit miroir qui éclaire tout le champ de l'oculaire (100 %%) : %s"),
                  {PickText(table, table.smallestFull, presentation)}) +
           "\n";
    out += Format(Tr("Plus petit miroir qui garde au moins 70 %% au bord du champ de l'oculaire : "
                     "%s"),
                  {PickText(table, table.smallest70, presentation)}) +
           "\n";
    if (weighed)
        out += Format(Tr("Le plus de lumière (champ de l'oculaire le plus large) : %s"),
                      {PickText(table, table.mostLight, presentation)}) +
               "\n";
    return out;
}

std::string StockJsonReport(const StockTable& table, const Presentation& presentation, bool weighed,
                            const Json& extra) {
    Json rows = Json::array();
    for (const RowResult& row : table.rows) {
        // The panel is built for stopped rows too, so each row carries "messages" and "lines"
        // whatever its outcome.
        const PanelTexts panel = words::StockRowPanel(row, presentation);
        Json line = Json::object();
        // The texts as listed or typed, in the unit; the lengths they stand for in millimetres.
        line["minor_axis"] = row.candidate.minorAxis;
        line["minor_axis_mm"] = JsonLength(row.candidate.minorAxisMm, presentation.decimal);
        line["chamfer"] = row.candidate.chamfer;
        line["chamfer_mm"] = JsonLength(row.candidate.chamferMm, presentation.decimal);
        line["own"] = row.candidate.own;
        line["outcome"] = std::string(OutcomeName(row.outcome));
        line["messages"] = panel.messages;
        line["lines"] = JsonLines([&](Caption label) { return panel.captions.at(label); });
        // In a weighed table the key is present in each row, null where the row has no field
        // light; in an unweighed table the key is absent.
        if (weighed)
            line["field_light"] = row.fieldLight ? JsonFigure(*row.fieldLight) : Json(nullptr);
        rows.push_back(std::move(line));
    }
    Json report = Json::object();
    if (presentation.unit == LengthUnit::Inch) report["units"] = "in";
    report["rows"] = std::move(rows);
    report["smallest_full"] = JsonPick(table, table.smallestFull);
    report["smallest_70"] = JsonPick(table, table.smallest70);
    if (weighed) report["most_light"] = JsonPick(table, table.mostLight);
    // Assigned last, so a member of `extra` named like one of the table's own, such as "rows",
    // would replace it.
    for (const auto& [name, value] : extra.items()) report[name] = value;
    return JsonText(report);
}

}  // namespace zyk::cli
