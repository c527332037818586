// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Draws the plan (its geometry, analysis/plan_geometry.h, and its words, plan_annotations.h) with
// QPainter, so that one code serves the window, SVG, PDF and the printer. Lengths of the model are
// drawn at `scale` paper millimetres per millimetre; texts, pens, arrows and the rows of dimensions
// keep their size on paper whatever the scale.

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTransform>
#include <vector>

#include "drawing/drawing_mapper.h"
#include "drawing/plan_annotations.h"

class QPainter;

namespace zyk::ui {

// The plan's size on paper, in mm: both views side by side with their dimensions, notes,
// titles and the beams' legend.
QSizeF PlanPaperSize(const PlanDrawing& plan, double scale);

// Where a plan lies on a device: its scale, the device's units per paper millimetre and the
// plan's top-left corner there. The section's millimetres to the painter's paper tenths, and
// those to the device, by the one mapper (drawing_mapper.h), used both ways: to draw, and to
// find the point of the telescope under the cursor.
class PlanPlacement {
  public:
    PlanPlacement(const PlanDrawing& plan, double scale, double unitsPerMm, QPointF topLeft);
    // The placement at `scale` that puts the section's point `section` on `device`.
    static PlanPlacement Anchored(const PlanDrawing& plan, double scale, double unitsPerMm,
                                  analysis::PlanPoint section, QPointF device);

    QPointF ToDevice(analysis::PlanPoint section) const;
    analysis::PlanPoint ToSection(QPointF device) const;

    double Scale() const { return section_.Scale(); }
    QPointF TopLeft() const { return paper_.Origin(); }
    // Paper tenths of a millimetre, where the painter draws, to device units.
    QTransform PaperToDevice() const { return paper_.Transform(); }
    // The section's model origin (the primary's vertex) in paper tenths.
    QPointF SectionOrigin() const { return section_.Origin(); }

  private:
    DrawingMapper section_;  // the section's mm to paper tenths
    DrawingMapper paper_;    // paper tenths to the device
};

// What PaintPlan draws: everything, or the drawing alone (its parts, lines, dimension lines,
// leaders and the legend's keys), which no text may cover.
enum class PlanLayers { All, Drawing };

// Draws the plan where `placement` puts it. Leaves the painter's state as it found it.
void PaintPlan(QPainter& painter, const PlanDrawing& plan, const PlanPlacement& placement,
               PlanLayers layers = PlanLayers::All);

// A text of the plan and the rectangle its letters take, in paper mm from the plan's top-left
// corner.
struct PlanText {
    QString text;
    QRectF box;
};
// Every text PaintPlan writes at `scale`: the views' titles, the legend, the dimensions and
// notes where they were placed.
std::vector<PlanText> PlanTexts(const PlanDrawing& plan, double scale);

// The standard scales of drawings, largest first, as paper mm per mm: 1:1, 1:2, 1:5, then in
// each decade 1:10, 1:20, 1:25, 1:50 (1:100, 1:200, 1:250, 1:500 ...).
std::vector<double> StandardScales();

// The largest standard scale at which the plan fits `room` (paper mm) with all its texts.
double FittingScale(const PlanDrawing& plan, QSizeF room);

// Any scale, the largest at which the plan fits `room` (paper mm) to within 0.1 %: the
// window's "Ajuster". Texts keep their size, so the plan's size is not proportional to it.
double FitScale(const PlanDrawing& plan, QSizeF room);

// "1:1", "1:10".
QString ScaleText(double scale);

}  // namespace zyk::ui
