// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plan on an A4 page (landscape), at a scale that is written on it: the largest standard
// scale that fits (plan_painter.h).

#include <QString>

#include "drawing/plan_annotations.h"

class QPainter;

namespace zyk::ui {

// The page's size in mm.
inline constexpr double kPlanPageWidthMm = 297, kPlanPageHeightMm = 210;

// Draws the page: title, scale, the plan, the footnote. Returns the scale used.
double PaintPlanPage(QPainter& painter, const PlanDrawing& plan, double unitsPerMm);

// Writes the page as SVG (".svg") or PDF (any other name). False, with a French message, when
// the file cannot be written.
bool ExportPlan(const QString& path, const PlanDrawing& plan, QString& error);

}  // namespace zyk::ui
