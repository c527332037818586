// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plan window's drawing area: the plan at any scale, zoomed around the cursor (wheel, + −),
// panned (drag, arrow keys) and fitted (0).

#include <QPointF>
#include <QWidget>
#include <optional>

#include "drawing/plan_annotations.h"
#include "drawing/plan_painter.h"

namespace zyk::ui {

// The drawing area. Its scale is the plan painter's: paper (here screen) millimetres per
// millimetre of the telescope; texts keep their size whatever the zoom.
class PlanCanvas : public QWidget {
    Q_OBJECT

  public:
    explicit PlanCanvas(QWidget* parent = nullptr);

    void SetPlan(const PlanDrawing& plan);
    const std::optional<PlanDrawing>& Plan() const { return plan_; }

    double Scale() const { return scale_; }
    // The scale at which the whole plan fits the area, as "Ajuster" gives it.
    double FittedScale() const;
    // The screen's pixels per millimetre (the system's logical resolution).
    double PixelsPerMm() const;
    // Where the plan's top-left corner is drawn, in pixels.
    QPointF TopLeft() const { return topLeft_; }
    // The plan's mapping to the canvas's pixels; only with a plan.
    PlanPlacement Placement() const;
    // Whether the plan is shown fitted (no zoom or pan since "Ajuster" or a new plan).
    bool Fitted() const { return fitted_; }

    void Fit();
    // Multiplies the scale by `factor`, keeping the point of the section under `anchor` (pixels)
    // where it is.
    void ZoomBy(double factor, QPointF anchor);
    void PanBy(QPointF pixels);

    // The closest and the farthest views the zoom allows.
    static constexpr double kMinScale = 1.0 / 200, kMaxScale = 4;
    // One step of the keys + and −, and of one notch of the wheel.
    static constexpr double kZoomStep = 1.25;

  signals:
    void scaleChanged(double scale);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    std::optional<PlanDrawing> plan_;
    double scale_ = 0.1;
    QPointF topLeft_;
    bool fitted_ = true;
    std::optional<QPointF> dragFrom_;
};

}  // namespace zyk::ui
