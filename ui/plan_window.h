// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Plan du télescope": the main window's last completed design to scale, both views as the plan
// painter draws them, redrawn after each completed run. The user zooms (wheel around the
// cursor, + − 0), pans (drag, arrow keys), fits the whole plan with "Ajuster" and exports the
// plan as SVG or PDF at a stated scale. The geometry is built on the window's background task,
// and only while the window is shown (DesignFollower).

#include <QPointF>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "plan_geometry.h"

class QLabel;

namespace zyk::ui {

class BackgroundTask;
class DesignFollower;
struct CompletedDesign;

// The drawing area. Its scale is the plan painter's: paper (here screen) millimetres per
// millimetre of the telescope; texts keep their size whatever the zoom.
class PlanCanvas : public QWidget {
    Q_OBJECT

  public:
    explicit PlanCanvas(QWidget* parent = nullptr);

    void SetPlan(const analysis::PlanGeometry& plan);
    const std::optional<analysis::PlanGeometry>& Plan() const { return plan_; }

    double Scale() const { return scale_; }
    // The scale at which the whole plan fits the area, as "Ajuster" gives it.
    double FittedScale() const;
    // The screen's pixels per millimetre (the system's logical resolution).
    double PixelsPerMm() const;
    // Where the plan's top-left corner is drawn, in pixels.
    QPointF TopLeft() const { return topLeft_; }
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
    std::optional<analysis::PlanGeometry> plan_;
    double scale_ = 0.1;
    QPointF topLeft_;
    bool fitted_ = true;
    std::optional<QPointF> dragFrom_;
};

class PlanWindow : public QWidget {
    Q_OBJECT

  public:
    explicit PlanWindow(QWidget* parent = nullptr);
    ~PlanWindow() override;

    // Draws this design, now or when the window is next shown.
    void Follow(std::shared_ptr<const CompletedDesign> design);
    // Plans built since the window was made.
    int PlansComputed() const { return plansComputed_; }
    PlanCanvas& Canvas() const { return *canvas_; }

    // Writes the plan shown: SVG or PDF by the name's suffix. False, with a French error box,
    // when it cannot be written.
    bool ExportTo(const QString& path);
    // "Exporter le plan (SVG/PDF) ...": asks for the file, then exports.
    void ExportWithDialog();
    // Asks for the exported file's path given the suggested one (folder and name); empty for
    // none. The system's save dialog by default; tests answer it.
    std::function<QString(const QString& suggested)> chooseExportPath;

    // "Échelle à l'écran 1:7,3" for 0.137; "Échelle à l'écran 2,0:1" for 2.
    static QString ScreenScaleText(double scale);

  signals:
    void planShown();

  private:
    void Build(std::shared_ptr<const CompletedDesign> design);
    void ShowScale(double scale);

    PlanCanvas* canvas_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* scale_ = nullptr;
    int plansComputed_ = 0;
    BackgroundTask* task_ = nullptr;
    DesignFollower* follower_ = nullptr;
};

}  // namespace zyk::ui
