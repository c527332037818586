// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one mapping between a drawing's coordinates and a device's, shared by the painter and the
// widget that shows it (the plan and its canvas, the build sheet, the field map, the focuser's
// sketch): drawing units are taken to paper millimetres at `scale`, paper millimetres to device
// units at `unitsPerMm`, the drawing's origin sitting at `origin` on the device. A drawing whose
// y axis points up (a telescope's section, the focal plane) is turned the page's way here, and
// nowhere else. Texts keep their size on paper: Font() gives the drawings' one font at a paper
// size.

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QTransform>

#include "plan_geometry.h"

namespace zyk::ui {

// The drawings' font (Liberation Sans, for the same widths on every machine) `pixels` device
// units high.
QFont DrawingFont(int pixels, bool bold = false);

class DrawingMapper {
  public:
    enum class YAxis { Down, Up };

    DrawingMapper() = default;
    DrawingMapper(QPointF origin, double scale, double unitsPerMm, YAxis y = YAxis::Down)
        : origin_(origin), scale_(scale), unitsPerMm_(unitsPerMm), up_(y == YAxis::Up) {}

    QPointF ToDevice(QPointF p) const {
        return origin_ +
               QPointF(p.x() * scale_ * unitsPerMm_, (up_ ? -p.y() : p.y()) * scale_ * unitsPerMm_);
    }
    QPointF ToDevice(analysis::PlanPoint p) const { return ToDevice(QPointF(p.x, p.y)); }
    QPointF operator()(analysis::PlanPoint p) const { return ToDevice(p); }
    QRectF ToDevice(const QRectF& r) const {
        return QRectF(ToDevice(r.topLeft()), ToDevice(r.bottomRight())).normalized();
    }
    // A length of the drawing on the device.
    double Length(double drawingUnits) const { return drawingUnits * scale_ * unitsPerMm_; }

    QPointF ToDrawing(QPointF device) const {
        const QPointF d = device - origin_;
        const double x = d.x() / (scale_ * unitsPerMm_), y = d.y() / (scale_ * unitsPerMm_);
        return {x, up_ ? -y : y};
    }

    QPointF Origin() const { return origin_; }
    double Scale() const { return scale_; }            // paper mm per drawing unit
    double UnitsPerMm() const { return unitsPerMm_; }  // device units per paper mm
    bool YUp() const { return up_; }
    // The same mapping as a transform, for a painter.
    QTransform Transform() const;
    // The drawings' font, `sizeMm` paper millimetres high on this device.
    QFont Font(double sizeMm, bool bold = false) const;

  private:
    QPointF origin_;
    double scale_ = 1, unitsPerMm_ = 1;
    bool up_ = false;
};

}  // namespace zyk::ui
