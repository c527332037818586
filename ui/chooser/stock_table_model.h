// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The chooser's table as an item model that owns its rows: the flats tried, each with its run
// once it is in, and the picks once the whole table is weighed. A row's result is taken only for
// the flat it was computed with. The runs come as numbers and identifiers; their words and
// figures are written here, on the GUI thread, and written again when the language or the
// presentation changes.

#include <QAbstractTableModel>
#include <map>
#include <optional>
#include <vector>

#include "presentation.h"
#include "stock_table.h"

namespace zyk::ui {

class StockTableModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum Column {
        kMinorAxis,
        kOtherUnit,  // the minor axis in the unit other than the program's
        kChamfer,
        kFirstLine,  // the first of the result lines; where a stopped run's reason stands
        kFieldLight = kFirstLine + 8,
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
    // The titles and every row's words in the language of the moment.
    void Retranslate();
    // The separator and the unit of the figures; every row written again.
    void SetPresentation(const Presentation& presentation);

  private:
    // A row's words and figures, as the run's are written.
    struct Written {
        std::map<Caption, QString> lines;  // a completed run's result lines
        QString reason;                    // why a run did not complete
        QString warning;                   // the tube's warning, when the run gave one
    };
    QString Text(int row, int column) const;
    void Write(std::size_t index);
    void Rewrite();

    Presentation presentation_;
    std::vector<analysis::Candidate> candidates_;
    std::vector<std::optional<analysis::RowResult>> results_;
    std::vector<Written> written_;
    std::optional<analysis::StockTable> picked_;
};

// What each column typically holds, in bold as the design's row: its width before the table is
// filled.
QStringList TypicalStockTexts();

}  // namespace zyk::ui
