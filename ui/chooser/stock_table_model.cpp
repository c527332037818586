// SPDX-License-Identifier: GPL-3.0-or-later
#include "chooser/stock_table_model.h"

#include <QBrush>
#include <QFont>
#include <QGuiApplication>

#include "drawing/eyepiece_text.h"
#include "drawing/field_colours.h"
#include "drawing/texts.h"

namespace zyk::ui {

namespace {

using analysis::RowResult;
using Model = StockTableModel;

struct ColumnInfo {
    const char* title;            // French; translated where it is shown
    std::optional<Caption> line;  // the result line it shows, none for the flat's own texts
};

const ColumnInfo kColumns[Model::kColumnCount] = {
    {N_("Petit axe"), std::nullopt},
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

const char* const kTypical[Model::kColumnCount] = {
    "82.5",    "0.5",      "20.75 mm", "0.79°  (47.6')",
    "0.233",   "3.173 mm", "99.0 mm",  "320.0 mm",
    "37.5 mm", "~ 83%",    "94.6 %",   "conception, plein champ, le plus de lumière",
};

bool SameFlat(const analysis::Candidate& a, const analysis::Candidate& b) {
    return a.minorAxis == b.minorAxis && a.chamfer == b.chamfer && a.own == b.own;
}

}  // namespace

QStringList TypicalStockTexts() {
    QStringList typical;
    for (const char* text : kTypical) typical << QString::fromUtf8(text);
    return typical;
}

StockTableModel::StockTableModel(QObject* parent) : QAbstractTableModel(parent) {}

int StockTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(candidates_.size());
}

int StockTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant StockTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < kColumnCount)
        return QTr(kColumns[section].title);
    return QAbstractTableModel::headerData(section, orientation, role);
}

QString StockTableModel::Text(int r, int c) const {
    const analysis::Candidate& candidate = candidates_[r];
    if (c == kMinorAxis) return Utf8(candidate.minorAxis);
    if (c == kChamfer) return Utf8(candidate.chamfer);
    const std::optional<RowResult>& row = results_[r];
    if (!row) return c == kFirstLine ? QTr("calcul ...") : QString();
    if (c < kFieldLight) {
        if (row->Completed()) return Utf8(row->lines.at(*kColumns[c].line));
        if (c != kFirstLine) return QString();
        // Why the run stopped, in a few words.
        if (row->outcome == RunOutcome::TooOpen)
            return QTr("Cône de lumière trop ouvert (45° ou plus)");
        return row->messages.empty() ? QString() : Utf8(row->messages.back());
    }
    if (c == kFieldLight) {
        if (!picked_ || !row->fieldLight) return QString();
        return PercentText(*row->fieldLight, presentation_);
    }
    QStringList remarks;
    if (candidate.own) remarks << QTr("conception");
    if (row->outcome == RunOutcome::Warned) remarks << QTr("tube trop petit !");
    if (picked_) {
        const auto index = static_cast<std::size_t>(r);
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
            if (c == kRemarks && row && row->outcome == RunOutcome::Warned &&
                !row->messages.empty())
                return Utf8(row->messages.front());
            return {};
        case Qt::BackgroundRole: {
            const QPalette palette = QGuiApplication::palette();
            if (picked_ && (c == kMinorAxis || c == kRemarks)) {
                const auto at = static_cast<std::size_t>(r);
                if (picked_->smallestFull == at || picked_->smallest70 == at ||
                    picked_->mostLight == at)
                    return QBrush(MeaningColour(Meaning::Picked, palette));
            }
            if (!row) return {};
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
    picked_.reset();
    const bool same =
        candidates.size() == candidates_.size() &&
        std::equal(candidates.begin(), candidates.end(), candidates_.begin(), SameFlat);
    if (same) {
        // The same rows, computed again: the view keeps its selection and its scroll.
        results_.assign(candidates.size(), std::nullopt);
        if (!candidates_.empty())
            emit dataChanged(index(0, 0), index(rowCount() - 1, kColumnCount - 1));
        return;
    }
    beginResetModel();
    candidates_ = candidates;
    results_.assign(candidates.size(), std::nullopt);
    endResetModel();
}

void StockTableModel::Clear() {
    SetCandidates({});
}

bool StockTableModel::ShowRow(std::size_t index, const RowResult& row) {
    if (index >= candidates_.size() || !SameFlat(candidates_[index], row.candidate)) return false;
    results_[index] = row;
    const int r = static_cast<int>(index);
    emit dataChanged(this->index(r, 0), this->index(r, kColumnCount - 1));
    return true;
}

void StockTableModel::ShowPicks(const analysis::StockTable& table) {
    if (table.rows.size() != candidates_.size()) return;
    for (std::size_t i = 0; i < table.rows.size(); ++i)
        if (SameFlat(candidates_[i], table.rows[i].candidate)) results_[i] = table.rows[i];
    picked_ = table;
    if (!candidates_.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, kColumnCount - 1));
}

void StockTableModel::Retranslate() {
    emit headerDataChanged(Qt::Horizontal, 0, kColumnCount - 1);
}

}  // namespace zyk::ui
