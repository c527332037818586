// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/fitting_table.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLayout>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

namespace zyk::ui {

FittingTable::FittingTable(int rowsInSight, int leastRows, QWidget* parent)
    : QTableView(parent), rowsInSight_(rowsInSight), leastRows_(leastRows) {
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setStretchLastSection(true);
    setWordWrap(false);
}

int FittingTable::Columns() const {
    return model() ? model()->columnCount() : 0;
}

int FittingTable::RowsHeight(int rows) const {
    return horizontalHeader()->sizeHint().height() + rows * verticalHeader()->defaultSectionSize() +
           2 * frameWidth();
}

void FittingTable::WidenToTypical(const QStringList& typical, bool bold) {
    QFont font = this->font();
    font.setBold(bold);
    const QFontMetrics metrics(font);
    // A cell's text margins as the item view draws them, the grid line, and room for one more
    // digit than the typical figure has.
    const int margins =
        2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 1 +
        metrics.horizontalAdvance(QLatin1Char('0'));
    const int last = Columns() - 1;
    for (int c = 0; c <= last && c < typical.size(); ++c) {
        // What the column holds already, its title, its typical text.
        const int width = std::max({sizeHintForColumn(c), horizontalHeader()->sectionSizeHint(c),
                                    metrics.horizontalAdvance(typical[c]) + margins});
        setColumnWidth(c, width);
        if (c == last) lastWidth_ = width;
    }
}

void FittingTable::FitColumnsToContents() {
    resizeColumnsToContents();
    if (Columns() > 0) lastWidth_ = columnWidth(Columns() - 1);
    // Sizing the last column ended its stretch until the next resize of the table, which no
    // longer comes with the figures: it fills the room left again.
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setStretchLastSection(true);
}

QSize FittingTable::sizeHint() const {
    // The columns' own widths: the last one's, stretched, would follow the table's.
    int columns = 0;
    for (int c = 0; c < Columns() - 1; ++c) columns += columnWidth(c);
    if (Columns() > 0)
        columns += std::max(lastWidth_, horizontalHeader()->sectionSizeHint(Columns() - 1));
    const int rowNumbers = verticalHeader()->isHidden() ? 0 : verticalHeader()->sizeHint().width();
    return {columns + rowNumbers + verticalScrollBar()->sizeHint().width() + 2 * frameWidth(),
            RowsHeight(rowsInSight_)};
}

QSize FittingTable::minimumSizeHint() const {
    // A few rows at least, with the scroll bar under them; the columns scroll.
    return {360, RowsHeight(leastRows_) + horizontalScrollBar()->sizeHint().height()};
}

namespace {

class WrappedTextsGuard : public QObject {
  public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        // A resize changes the lines a text wraps to, a layout request comes with a new text.
        // A hidden window waits for its showing, at the size it is given by then.
        auto& window = *static_cast<QWidget*>(watched);
        const QEvent::Type type = event->type();
        if ((type == QEvent::Show || type == QEvent::Resize || type == QEvent::LayoutRequest) &&
            window.isVisible())
            KeepRoom(window);
        return false;
    }

    static void KeepRoom(QWidget& window) {
        const QLayout* layout = window.layout();
        if (!layout) return;
        const int needed = layout->totalMinimumHeightForWidth(window.width());
        if (needed != window.minimumHeight()) window.setMinimumHeight(needed);
    }
};

}  // namespace

void KeepWrappedTextsWhole(QWidget& window) {
    window.installEventFilter(new WrappedTextsGuard(&window));
}

}  // namespace zyk::ui
