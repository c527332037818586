// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Draws the plan's geometry (analysis/plan_geometry.h) with QPainter, so that one code serves
// the window, SVG, PDF and the printer. Lengths of the model are drawn at `scale` paper
// millimetres per millimetre; texts, pens, arrows and the rows of dimensions keep their size on
// paper whatever the scale.

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include "plan_geometry.h"

class QPainter;

namespace zyk::ui {

// The plan's size on paper, in mm: both views side by side with their dimensions, notes,
// titles and the beams' legend.
QSizeF PlanPaperSize(const analysis::PlanGeometry& plan, double scale);

// Draws the plan with its top-left corner at `topLeft` (device units); `unitsPerMm`: the
// painter's device units per paper millimetre. Leaves the painter's state as it found it.
void PaintPlan(QPainter& painter, const analysis::PlanGeometry& plan, double scale,
               double unitsPerMm, QPointF topLeft);

// Where the section's model origin (the primary's vertex) lies on paper, in mm from the plan's
// top-left corner: a model point (x, y) of the section is drawn at that + (x, -y) * scale.
QPointF SectionOriginOnPaper(const analysis::PlanGeometry& plan, double scale);

// The largest of 1:1, 1:2, 1:5, 1:10, then 1:20, 1:50, 1:100 ... at which the plan fits `room`
// (paper mm); returns the scale as paper mm per mm.
double FittingScale(const analysis::PlanGeometry& plan, QSizeF room);

// Any scale, the largest at which the plan fits `room` (paper mm) to within 0.1 %: the
// window's "Ajuster". Texts keep their size, so the plan's size is not proportional to it.
double FitScale(const analysis::PlanGeometry& plan, QSizeF room);

// "1:1", "1:10".
QString ScaleText(double scale);

}  // namespace zyk::ui
