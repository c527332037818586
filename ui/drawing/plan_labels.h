// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the texts of a plan's view stand at a scale. The geometry gives each text its place
// (a dimension's along its line, a note's beside its point); texts keep their size on paper
// while the drawing shrinks with the scale, so a text that would fall on a line, a part or
// another text is moved to the nearest free place: a dimension's along its line or past its
// end, a note (or a dimension's text with a leader) around its place, its leader following.
// For plan_painter.cpp only.

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

#include "drawing/plan_annotations.h"

namespace zyk::ui::plan_marks {

struct PlacedText {
    QString text;
    QRectF box;     // paper tenths, the view's model origin at (0, 0)
    QPointF at;     // where DrawText starts it (level texts), or its centre (turned texts)
    int align = 1;  // level texts: as DrawText
    std::optional<double> turned;  // a dimension's text along its line: its angle
    std::optional<QLineF> leader;  // from the point named to the text
};

struct PlacedView {
    std::vector<PlacedText> dimensions;  // one per dimension, in the view's order
    std::vector<PlacedText> notes;       // one per note
};

PlacedView PlaceTexts(const analysis::PlanView& view, const PlanLabels& labels, double scale);

}  // namespace zyk::ui::plan_marks
