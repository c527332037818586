// SPDX-License-Identifier: GPL-3.0-or-later
#include "table_cells.h"

#include <gtest/gtest.h>
#include <QBrush>
#include <QTableView>
#include <stdexcept>

namespace zyk::ui::test {

namespace {

// A colour role may come back as nothing, a QColor or a QBrush; each is reduced to one QColor,
// left invalid when there is no value.
QColor ColourOf(const QVariant& value) {
    if (!value.isValid()) return QColor();
    if (value.typeId() == QMetaType::QColor) return value.value<QColor>();
    const QBrush brush = value.value<QBrush>();
    // A default QBrush has the style NoBrush yet still holds black as its colour, so without the
    // style test a cell with no brush would read as black.
    return brush.style() == Qt::NoBrush ? QColor() : brush.color();
}

}  // namespace

TableCells::TableCells(QWidget& window, const QString& name)
    : view_(window.findChild<QTableView*>(name)) {
    if (!view_) {
        ADD_FAILURE() << "no table " << name.toStdString();
        throw std::runtime_error("no table");
    }
}

int TableCells::rowCount() const {
    return view_->model()->rowCount();
}

int TableCells::columnCount() const {
    return view_->model()->columnCount();
}

QString TableCells::Text(int row, int column) const {
    const QModelIndex index = view_->model()->index(row, column);
    // An invalid index would yield an empty text, the same as a blank cell's; the marker keeps the
    // two apart.
    if (!index.isValid()) return QStringLiteral("<no cell>");
    return index.data(Qt::DisplayRole).toString();
}

QString TableCells::Tip(int row, int column) const {
    return view_->model()->index(row, column).data(Qt::ToolTipRole).toString();
}

QColor TableCells::Background(int row, int column) const {
    return ColourOf(view_->model()->index(row, column).data(Qt::BackgroundRole));
}

QColor TableCells::Foreground(int row, int column) const {
    const QColor own = ColourOf(view_->model()->index(row, column).data(Qt::ForegroundRole));
    return own.isValid() ? own : view_->palette().text().color();
}

QString TableCells::Header(int column) const {
    return view_->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

QString TableCells::HeaderTip(int column) const {
    return view_->model()->headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString();
}

void TableCells::Type(int row, int column, const QString& text) const {
    // The edit goes straight to the model under EditRole, with no editor widget opened. A model
    // that refuses the text returns false, which fails the test at this cell but lets it go on.
    EXPECT_TRUE(view_->model()->setData(view_->model()->index(row, column), text, Qt::EditRole))
        << row << ", " << column;
}

void TableCells::Select(int row) const {
    view_->selectRow(row);
}

}  // namespace zyk::ui::test
