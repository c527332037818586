// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Éclairement du champ": the traced illumination of the main window's last completed design,
// traced from its finished state: its profile along three directions beside the panel's model,
// and the map of the focal plane. The trace runs off the GUI thread with the progress dialog;
// the previous figures stay until the new ones are ready; the traced curves show as soon as
// they are done and the panel's model follows point by point; a hidden window traces nothing
// until it is shown again.

#include <QWidget>
#include <memory>
#include <optional>

#include "calculation_state.h"
#include "drawing/field_map_painter.h"
#include "eyepiece_table.h"
#include "field_report.h"

class QChartView;
class QCheckBox;
class QLabel;
class QLineSeries;
class QPushButton;

namespace zyk::ui {

class AppContext;

class BackgroundTask;
class DesignFollower;
class FieldMapWidget;
struct CompletedDesign;

class IlluminationWindow : public QWidget {
    Q_OBJECT

  public:
    IlluminationWindow(AppContext& app, QWidget* parent = nullptr);
    ~IlluminationWindow() override;

    // Traces this design, now or when the window is next shown; the design already traced, or
    // being traced, is not traced again.
    void Follow(std::shared_ptr<const CompletedDesign> design);
    // Traces run to their end (the panel's model included) since the window was made.
    int TracesComputed() const { return tracesComputed_; }
    bool Ready() const { return ready_; }
    const std::optional<analysis::FieldReport>& Report() const { return report_; }
    // The eyepieces' edges now marked on the plot and the map.
    std::vector<FieldMark> Marks() const;
    BackgroundTask& Task() const { return *task_; }

    // PNG or SVG by the file's suffix; the profile as CSV. False when the file was not written.
    bool ExportPlot(const QString& path);
    bool ExportMap(const QString& path);
    bool ExportCsv(const QString& path) const;

  signals:
    // The traced curves, contours, edge figures and map are shown; the model follows.
    void traceShown();
    // Everything is in, the panel's model too.
    void reportReady();

  protected:
    void changeEvent(QEvent* event) override;

  private:
    AppContext& app_;
    // Every text in the program's language; the plot and the figures shown are written again.
    void Retranslate();
    void Trace(std::shared_ptr<const CompletedDesign> design);
    void Show(const CalculationState& state, const analysis::FieldReport& report);
    // The status line: plain words, or words that tell of a problem (in the problem colour).
    void ShowStatus(const QString& text);
    void ShowProblem(const QString& text);
    void ModelPoint(std::size_t index, double value);
    void ExportWithDialog(int what);

    QChartView* chart_ = nullptr;
    QLineSeries* modelSeries_ = nullptr;
    FieldMapWidget* map_ = nullptr;
    QLabel* figures_ = nullptr;
    QCheckBox* thinCurve_ = nullptr;  // shows the thin-mirror formula's curve
    QLabel* thinAssumes_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* exports_[3] = {};  // the plot, the map, the profile
    QPushButton* close_ = nullptr;

    std::optional<analysis::FieldReport> report_;
    CalculationState state_;               // the calculation the figures belong to
    std::vector<analysis::Eyepiece> set_;  // the eyepieces marked
    // The drawtube's bore of the trace asked last, and of the figures shown.
    std::optional<double> bore_, tracedBore_;
    bool ready_ = false;
    bool tracing_ = false;  // a trace asked whose traced figures are not shown yet
    int tracesComputed_ = 0;
    std::unique_ptr<BackgroundTask> task_;
    DesignFollower* follower_ = nullptr;
};

}  // namespace zyk::ui
