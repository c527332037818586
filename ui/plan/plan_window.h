// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Plan du télescope": the main window's last completed design to scale, both views as the plan
// painter draws them, redrawn after each completed run. The user zooms (wheel around the
// cursor, + − 0), pans (drag, arrow keys), fits the whole plan with "Ajuster" and exports the
// plan as SVG or PDF at a stated scale. The geometry is built on the window's background task,
// and only while the window is shown (DesignFollower).

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include "presentation.h"

#include "plan_geometry.h"

class QLabel;
class QPushButton;

namespace zyk::ui {

class AppContext;

class BackgroundTask;
class PlanCanvas;
class DesignFollower;
struct CompletedDesign;

class PlanWindow : public QWidget {
    Q_OBJECT

  public:
    PlanWindow(AppContext& app, QWidget* parent = nullptr);
    ~PlanWindow() override;

    // Draws this design, now or when the window is next shown.
    void Follow(std::shared_ptr<const CompletedDesign> design);
    // Plans built since the window was made.
    int PlansComputed() const { return plansComputed_; }
    // The work that builds the plans: busy while one is built.
    const BackgroundTask& Task() const { return *task_; }
    PlanCanvas& Canvas() const { return *canvas_; }

    // Writes the plan shown: SVG or PDF by the name's suffix. False, with a French error box,
    // when it cannot be written.
    bool ExportTo(const QString& path);
    // "Exporter le plan (SVG/PDF) ...": asks for the file, then exports.
    void ExportWithDialog();

    // "Échelle à l'écran 1:7,3" for 0.137; "Échelle à l'écran 2,0:1" for 2.
    static QString ScreenScaleText(double scale, const Presentation& presentation);

  signals:
    void planShown();

  protected:
    void changeEvent(QEvent* event) override;

  private:
    AppContext& app_;
    // Every text in the program's language.
    void Retranslate();
    void ShowDesignation();
    void Build(std::shared_ptr<const CompletedDesign> design);
    void ShowScale(double scale);

    PlanCanvas* canvas_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* scale_ = nullptr;
    QLabel* hint_ = nullptr;
    QPushButton* fit_ = nullptr;
    QPushButton* export_ = nullptr;
    QPushButton* close_ = nullptr;
    int plansComputed_ = 0;
    std::unique_ptr<BackgroundTask> task_;
    DesignFollower* follower_ = nullptr;
    std::optional<double> bore_;  // the drawtube of the plan asked last
};

}  // namespace zyk::ui
