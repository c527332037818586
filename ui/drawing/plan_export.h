// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plan on an A4 page (landscape), at a scale that is written on it: 1:1 where it fits,
// otherwise the largest of 1:2, 1:5, 1:10 (then 1:20, 1:50 ...) that fits.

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
