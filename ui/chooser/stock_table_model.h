// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The chooser's table as an item model that owns its rows: the flats tried, each with its run
// once it is in, and the picks once the whole table is weighed. A row's result is taken only for
// the flat it was computed with.

#include <QAbstractTableModel>
#include <optional>
#include <vector>

#include "stock_table.h"

namespace zyk::ui {

class StockTableModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum Column {
        kMinorAxis,
        kChamfer,
        kFirstLine,  // the first of the result lines; where a stopped run's reason stands
        kFieldLight = 10,
        kRemarks,
        kColumnCount
    };

    explicit StockTableModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The flats of a new table, none computed yet. The same flats as before keep their rows (and
    // the view its selection and scroll); others replace them.
    void SetCandidates(const std::vector<analysis::Candidate>& candidates);
    const std::vector<analysis::Candidate>& Candidates() const { return candidates_; }
    // Drops the rows: the table cannot be computed.
    void Clear();
    // The run of the flat on row `index`, dropped when that row holds another flat now.
    bool ShowRow(std::size_t index, const analysis::RowResult& row);
    // The whole table, weighed and picked: the field light and the picks' remarks.
    void ShowPicks(const analysis::StockTable& table);
    // The titles in the language of the moment.
    void Retranslate();

  private:
    QString Text(int row, int column) const;

    std::vector<analysis::Candidate> candidates_;
    std::vector<std::optional<analysis::RowResult>> results_;
    std::optional<analysis::StockTable> picked_;
    Presentation presentation_;
};

// What each column typically holds, in bold as the design's row: its width before the table is
// filled.
QStringList TypicalStockTexts();

}  // namespace zyk::ui
