// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A label that fits its text, 13 pixels high, and keeps one edge where it was placed:
// the left edge for ordinary labels, the right edge for a right-justified one (DistanceA).

#include <QLabel>

namespace zyk::ui {

class AutoSizeLabel : public QLabel {
  public:
    enum class Anchor { Left, Right };

    // `x` is the anchored edge: the left of the label, or one past its right.
    AutoSizeLabel(QWidget* parent, const QString& name, int x, int top, Anchor anchor);

    // Sets the text and resizes around it; the anchored edge stays put.
    void SetCaption(const QString& text);

    static constexpr int kHeight = 13;

  private:
    int edge_;
    Anchor anchor_;
};

}  // namespace zyk::ui
