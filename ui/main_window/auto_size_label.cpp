// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window/auto_size_label.h"

namespace zyk::ui {

AutoSizeLabel::AutoSizeLabel(QWidget* parent, const QString& name, int x, int top, Anchor anchor)
    : QLabel(parent), edge_(x), anchor_(anchor) {
    setObjectName(name);
    // Plain text: captions hold "<" and must never be read as markup.
    setTextFormat(Qt::PlainText);
    setAlignment(anchor == Anchor::Right ? Qt::AlignRight | Qt::AlignTop
                                         : Qt::AlignLeft | Qt::AlignTop);
    move(x, top);
}

void AutoSizeLabel::SetCaption(const QString& text) {
    setText(text);
    // The advance of the text, trailing blanks included, like the design's auto-sized labels.
    const int width = fontMetrics().horizontalAdvance(text);
    const int left = anchor_ == Anchor::Right ? edge_ - width : edge_;
    setGeometry(left, y(), width, kHeight);
}

}  // namespace zyk::ui
