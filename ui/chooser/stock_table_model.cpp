// SPDX-License-Identifier: GPL-3.0-or-later
#include "chooser/stock_table_model.h"

#include <QBrush>
#include <QFont>
#include <QGuiApplication>

#include "drawing/eyepiece_text.h"
#include "drawing/field_colours.h"
#include "drawing/texts.h"
#include "results_text.h"
#include "stock_words.h"

namespace zyk::ui {

namespace {

using analysis::RowResult;
using Model = StockTableModel;

// Serves the chooser's table to its view, holding the flats, the run result of each flat once it
// arrives, and the texts written from that result. SetCandidates comes first and empties the
// results; ShowRow then fills them one at a time, and ShowPicks stores the finished table, which
// brings in the field light, the picks' remarks and their colour. The candidates, results and
// written texts are parallel lists sharing one row index. A change of language or presentation
// rewrites the texts from the stored results, with no new calculation.
struct ColumnInfo {
    const char* title;            // French; translated where it is shown
    std::optional<Caption> line;  // the result line it shows, none for the flat's own texts
};

// Indexed by the model's column numbers, so the order must match them. Text() dereferences the
// caption of the columns from "ZYK" to "Bord du champ": each of these must name one.
const ColumnInfo kColumns[Model::kColumnCount] = {
    {N_("Petit axe"), std::nullopt},
    // TRANSLATORS: the title of the column that gives the minor axis in inches.
    {N_("en pouces"), std::nullopt},
    {N_("Chanfrein"), std::nullopt},
    {"ZYK", Caption::FullLightDiameter},
    {N_("ZYK (angle)"), Caption::FullLightAngle},
    {N_("Obstruction"), Caption::Obstruction},
    {N_("Décalage"), Caption::SecondaryOffset},
    {N_("Grand axe"), Caption::MajorAxis},
    {N_("Tube B."), Caption::BaffleDiameter},
    {N_("P.oc. C."), Caption::FocuserDiameter},
    {N_("Bord du champ"), Caption::EdgeIllumination},
    {N_("Lumière du champ"), std::nullopt},
    {N_("Remarques"), std::nullopt},
};

// One sample per column, in the order of kColumns. The chooser sizes its columns from these before
// a result exists.
const char* const kTypical[Model::kColumnCount] = {
    "82.5",
    "66.04 mm",
    "0.5",
    "20.75 mm",
    "0.79°  (47.6')",
    "0.233",
    "3.173 mm",
    "99.0 mm",
    "320.0 mm",
    "37.5 mm",
    "~ 83%",
    "94.6 %",
    "conception, plein champ, le plus de lumière",
};

// Exact equality of the candidates. The chooser's own search for the flat to reselect is looser:
// it also compares lengths.
bool SameFlat(const analysis::Candidate& a, const analysis::Candidate& b) {
    return a == b;
}

}  // namespace

QStringList TypicalStockTexts() {
    QStringList typical;
    for (const char* text : kTypical) typical << QString::fromUtf8(text);
    return typical;
}

StockTableModel::StockTableModel(QObject* parent) : QAbstractTableModel(parent) {}

// Zero under a valid parent, as Qt expects of a table, whose cells have no children.
int StockTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(candidates_.size());
}

int StockTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant StockTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < kColumnCount) {
        // TRANSLATORS: the title of the column that gives the minor axis in millimetres.
        if (section == kOtherUnit && presentation_.unit == LengthUnit::Inch) return QTr("en mm");
        // Translated at each call, so a language change only has to announce the headers as
        // changed.
        return QTr(kColumns[section].title);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

// Writes the cached texts of one row from results_[index], which must therefore be stored first.
void StockTableModel::Write(std::size_t index) {
    Written& written = written_[index];
    // Emptied first, so that a row with no result, or one that now stops, keeps no text of an
    // earlier run.
    written = {};
    const std::optional<RowResult>& row = results_[index];
    if (!row) return;
    if (row->Completed()) {
        for (const ColumnInfo& column : kColumns)
            if (column.line)
                written.lines[*column.line] =
                    Utf8(ResultText(row->values, row->results, *column.line, presentation_));
    } else {
        written.reason = Utf8(words::StockRowReason(*row, presentation_));
    }
    if (row->outcome == RunOutcome::Warned && !row->messages.empty())
        written.warning = Utf8(RunMessageText(row->messages.front(), presentation_));
}

void StockTableModel::Rewrite() {
    for (std::size_t i = 0; i < results_.size(); ++i) Write(i);
    // An empty table has no last row to name in the signal.
    if (!candidates_.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, kColumnCount - 1));
}

// Subscripts without checks: data() has verified the row. The flat's own texts come first because
// they need no result.
QString StockTableModel::Text(int r, int c) const {
    const analysis::Candidate& candidate = candidates_[r];
    if (c == kMinorAxis) return Utf8(candidate.minorAxis);
    if (c == kOtherUnit) return Utf8(words::StockOtherUnitText(candidate, presentation_));
    if (c == kChamfer) return Utf8(candidate.chamfer);
    const std::optional<RowResult>& row = results_[r];
    if (!row) return c == kFirstLine ? QTr("calcul ...") : QString();
    const Written& written = written_[r];
    if (c < kFieldLight) {
        // Write() fills a text for each captioned column of a completed row, so at() finds its
        // key.
        if (row->Completed()) return written.lines.at(*kColumns[c].line);
        // Why the run stopped, in a few words.
        return c == kFirstLine ? written.reason : QString();
    }
    if (c == kFieldLight) {
        // The light stays blank until the picks are in, even when the row already has its figure.
        if (!picked_ || !row->fieldLight) return QString();
        return PercentText(*row->fieldLight, presentation_);
    }
    QStringList remarks;
    if (candidate.own) remarks << QTr("conception");
    if (row->outcome == RunOutcome::Warned) remarks << QTr("tube trop petit !");
    if (picked_) {
        const auto index = static_cast<std::size_t>(r);
        // An empty pick equals no index. One flat may be several picks, and its remarks are then
        // joined by commas.
        if (picked_->smallestFull == index) remarks << QTr("plein champ");
        // xgettext:no-c-format
        if (picked_->smallest70 == index) remarks << QTr("≥ 70 %");
        if (picked_->mostLight == index) remarks << QTr("le plus de lumière");
    }
    return remarks.join(QStringLiteral(", "));
}

QVariant StockTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const int r = index.row(), c = index.column();
    const std::optional<RowResult>& row = results_[r];
    switch (role) {
        case Qt::DisplayRole:
            return Text(r, c);
        case Qt::ToolTipRole:
            // The tube's warning, when the run gave one.
            if (c == kRemarks && row && !written_[r].warning.isEmpty()) return written_[r].warning;
            return {};
        case Qt::BackgroundRole: {
            const QPalette palette = QGuiApplication::palette();
            // The pick colour wins, but in the first and last columns only: a picked flat with an
            // obstruction of 0.27 keeps the 0.25 colour in its other cells.
            if (picked_ && (c == kMinorAxis || c == kRemarks)) {
                const auto at = static_cast<std::size_t>(r);
                if (picked_->smallestFull == at || picked_->smallest70 == at ||
                    picked_->mostLight == at)
                    return QBrush(MeaningColour(Meaning::Picked, palette));
            }
            if (!row) return {};
            // The higher threshold is tested first: 0.31 passes both and must take the 0.30
            // colour.
            if (row->ObstructionAtLeast(0.3L))
                return QBrush(MeaningColour(Meaning::Obstruction30, palette));
            if (row->ObstructionAtLeast(0.25L))
                return QBrush(MeaningColour(Meaning::Obstruction25, palette));
            return {};
        }
        case Qt::FontRole:
            if (candidates_[r].own) {
                QFont bold = QGuiApplication::font();
                bold.setBold(true);
                return bold;
            }
            return {};
        default:
            return {};
    }
}

void StockTableModel::SetCandidates(const std::vector<analysis::Candidate>& candidates) {
    // Picks are row numbers of the previous table and would mark the wrong flats in a new list.
    picked_.reset();
    // The sizes are compared first because this form of std::equal reads as many elements from the
    // second list as the first holds.
    const bool same =
        candidates.size() == candidates_.size() &&
        std::equal(candidates.begin(), candidates.end(), candidates_.begin(), SameFlat);
    if (same) {
        // The same rows, computed again: the view keeps its selection and its scroll.
        results_.assign(candidates.size(), std::nullopt);
        written_.assign(candidates.size(), {});
        if (!candidates_.empty())
            emit dataChanged(index(0, 0), index(rowCount() - 1, kColumnCount - 1));
        return;
    }
    // A reset makes the view drop its selection, which is why the chooser looks for the kept flat
    // again after this call.
    beginResetModel();
    candidates_ = candidates;
    results_.assign(candidates.size(), std::nullopt);
    written_.assign(candidates.size(), {});
    endResetModel();
}

void StockTableModel::Clear() {
    SetCandidates({});
}

// Refuses a row whose flat is not the one listed at that index. The chooser spans a stopped run's
// reason only when this returns true.
bool StockTableModel::ShowRow(std::size_t index, const RowResult& row) {
    if (index >= candidates_.size() || !SameFlat(candidates_[index], row.candidate)) return false;
    results_[index] = row;
    Write(index);
    const int r = static_cast<int>(index);
    emit dataChanged(this->index(r, 0), this->index(r, kColumnCount - 1));
    return true;
}

void StockTableModel::ShowPicks(const analysis::StockTable& table) {
    // With another number of rows the picks' indices would not fit this list, so nothing is taken.
    if (table.rows.size() != candidates_.size()) return;
    for (std::size_t i = 0; i < table.rows.size(); ++i)
        if (SameFlat(candidates_[i], table.rows[i].candidate)) {
            // Stored again from the finished table, which replaces what ShowRow received for the
            // same flat.
            results_[i] = table.rows[i];
            Write(i);
        }
    picked_ = table;
    if (!candidates_.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, kColumnCount - 1));
}

void StockTableModel::Retranslate() {
    emit headerDataChanged(Qt::Horizontal, 0, kColumnCount - 1);
    Rewrite();
}

void StockTableModel::SetPresentation(const Presentation& presentation) {
    // Equal presentations stop here, sparing the rewriting of each row.
    if (presentation == presentation_) return;
    presentation_ = presentation;
    emit headerDataChanged(Qt::Horizontal, 0, kColumnCount - 1);
    Rewrite();
}

}  // namespace zyk::ui
