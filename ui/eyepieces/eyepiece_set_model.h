// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The eyepiece set of "Mes oculaires" as an item model that owns its rows: each row's texts as
// the user typed them, what they read as, and the figures last computed for its eyepiece. Every
// row has an identity of its own, kept through additions, removals, moves and edits: figures
// computed off the GUI thread come back to a row by that identity, and only while the row still
// reads as the eyepiece they were computed for.

#include <QAbstractTableModel>
#include <cstdint>
#include <optional>
#include <vector>

#include "eyepiece_table.h"
#include "settings/eyepiece_set.h"

namespace zyk::ui {

class EyepieceSetModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    // The table's columns after the five the user types.
    enum Figure {
        kMagnification = kEyepieceInputs,
        kExitPupil,
        kTrueField,
        kFieldRadius,
        kPanelEdge,
        kEdgeLeast,
        kEdgeMean,
        kFieldMean,
        kLosses,
        kTravelNeeded,
        kFocus,
        kBoreNeeded,
        kColumnCount
    };

    using RowId = std::uint64_t;
    // A row that reads as an eyepiece.
    struct Entry {
        RowId id;
        analysis::Eyepiece eyepiece;
    };

    explicit EyepieceSetModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // A typed cell: the row is read again, and edited() follows. Another eyepiece keeps the
    // figures of before, greyed, until its own are shown; a row that is no eyepiece shows none.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The rows, in place of those there were; none has figures yet.
    void SetRows(const std::vector<EyepieceRowTexts>& rows);
    void AppendRow(const EyepieceRowTexts& texts);
    void RemoveRow(int row);
    // The row `from` goes to `to`, with its figures.
    void MoveRow(int from, int to);
    std::vector<EyepieceRowTexts> Texts() const;
    const EyepieceRowTexts& TextsAt(int row) const { return rows_.at(row).texts; }
    const EyepieceRowReading& ReadingAt(int row) const { return rows_.at(row).reading; }
    // The rows that read as an eyepiece, in order.
    std::vector<Entry> Set() const;

    // The figures of the eyepiece on the row `id`: the panel's alone (their traced ones of
    // before greyed, if any), or with the traced ones; all greyed when newer ones are being
    // computed. Dropped when the row has gone or no longer reads as that eyepiece.
    void ShowFigures(RowId id, const analysis::EyepieceFigures& figures, bool traced, bool stale);
    // The drawtube's bore, whose cut turns the bore needed red.
    void SetBore(std::optional<double> bore);
    // How the figures are written: every figure is written again on a change.
    void SetPresentation(const Presentation& presentation);
    // The titles and tips in the language of the moment.
    void Retranslate();

  signals:
    // The user typed into a cell.
    void edited();

  private:
    struct Row {
        RowId id = 0;
        EyepieceRowTexts texts;
        EyepieceRowReading reading;
        std::optional<analysis::EyepieceFigures> figures;  // the panel's columns and the focus
        std::optional<analysis::EyepieceFigures> traced;   // the traced columns
        bool stale = false, tracedStale = false;
    };
    Row MakeRow(const EyepieceRowTexts& texts);
    int RowOf(RowId id) const;
    QVariant FigureData(const Row& row, int column, int role) const;
    void RowChanged(int row);

    std::vector<Row> rows_;
    RowId nextId_ = 1;
    std::optional<double> bore_;
    Presentation presentation_;
};

// The same eyepiece, its name aside: what figures computed for one are valid for.
bool SameEyepiece(const analysis::Eyepiece& a, const analysis::Eyepiece& b);

// What each column typically holds, as the table writes it: its width before the figures are in.
QStringList TypicalEyepieceTexts(const Presentation& p);

}  // namespace zyk::ui
