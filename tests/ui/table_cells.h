// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window's table as the user sees it: each cell's text, tip and colours read through the
// view's model, and a cell typed into as an edit of the user's would.

#include <QColor>
#include <QString>

class QTableView;
class QWidget;

namespace zyk::ui::test {

class TableCells {
  public:
    explicit TableCells(QTableView* view) : view_(view) {}
    // The table `name` of `window`; a missing one fails the test and throws, ending it.
    TableCells(QWidget& window, const QString& name);

    int rowCount() const;
    int columnCount() const;
    QString Text(int row, int column) const;  // "<no cell>" outside the table
    QString Tip(int row, int column) const;
    // The cell's own background, invalid when it has none; its text's colour, the palette's
    // when it has none of its own.
    QColor Background(int row, int column) const;
    QColor Foreground(int row, int column) const;
    QString Header(int column) const;
    QString HeaderTip(int column) const;
    // The user types `text` into the cell and leaves it.
    void Type(int row, int column, const QString& text) const;
    // The row selected, as a click on it does.
    void Select(int row) const;
    QTableView* View() const { return view_; }

  private:
    QTableView* view_;
};

}  // namespace zyk::ui::test
