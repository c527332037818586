// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the windows with a table of results share: a table that asks for room for all its
// columns, and a window that keeps its wrapped texts whole under it.

#include <QStringList>
#include <QTableView>

namespace zyk::ui {

// A view of a table model that asks for every column at its width and for `rowsInSight` rows;
// in a smaller window it shows fewer, down to `leastRows`, and scrolls. Its last column fills
// the room left.
class FittingTable : public QTableView {
  public:
    FittingTable(int rowsInSight, int leastRows, QWidget* parent);

    // Each column as wide as what it holds, its title and `typical[c]` (in bold when asked):
    // the widths before the figures are in, so that a window opened at its asked size has
    // every column in sight then and when they come.
    void WidenToTypical(const QStringList& typical, bool bold = false);
    // Each column as wide as what it holds; past the window's width the table scrolls.
    void FitColumnsToContents();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  private:
    int RowsHeight(int rows) const;
    int Columns() const;

    int rowsInSight_;
    int leastRows_;
    int lastWidth_ = 0;  // the last column's own width, before its stretch
};

// Keeps `window` tall enough for its layout at its width: a label that wraps to more lines in
// a narrower window takes the room from what may shrink (a table, down to its least rows), and
// the window is never made smaller than that, so that nothing overlaps the label. The window
// itself grows only when what it holds cannot shrink any more.
void KeepWrappedTextsWhole(QWidget& window);

}  // namespace zyk::ui
