// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Éclairement du champ": the traced illumination of the main window's last completed design,
// traced from its finished state, its profile along three directions beside the panel's model,
// and the map of the focal plane. The trace runs off the GUI thread; the previous figures stay
// until the new ones are ready; a hidden window traces nothing until it is shown again.

#include <QWidget>
#include <atomic>
#include <memory>
#include <optional>

#include "field_map_widget.h"
#include "field_report.h"
#include "form.h"

class QChartView;
class QCheckBox;
class QLabel;
class QProgressBar;
class QTimer;

namespace zyk::ui {

class BackgroundTask;
class DesignFollower;
struct CompletedDesign;

// The edges the plot and the map mark: every eyepiece the user keeps, named, or without a set
// the design's eyepiece (named "oculaire") at `designEdgeRadius`.
std::vector<FieldMark> EyepieceMarks(const TDesignValues& values, double designEdgeRadius);

class IlluminationWindow : public QWidget {
    Q_OBJECT

  public:
    explicit IlluminationWindow(QWidget* parent = nullptr);
    ~IlluminationWindow() override;

    // Traces this design, now or when the window is next shown; the design already traced, or
    // being traced, is not traced again.
    void Follow(std::shared_ptr<const CompletedDesign> design);
    // Traces run to their end since the window was made.
    int TracesComputed() const { return tracesComputed_; }
    bool Ready() const { return ready_; }
    const std::optional<analysis::FieldReport>& Report() const { return report_; }
    // The eyepieces' edges now marked on the plot and the map.
    const std::vector<FieldMark>& Marks() const;

    // PNG or SVG by the file's suffix; the profile as CSV. False when the file was not written.
    bool ExportPlot(const QString& path);
    bool ExportMap(const QString& path);
    bool ExportCsv(const QString& path) const;

  signals:
    void reportReady();

  private:
    void Trace(std::shared_ptr<const CompletedDesign> design);
    void Show(const CalculationState& state, const analysis::FieldReport& report);
    void ShowProgress();
    void ExportWithDialog(int what);

    QChartView* chart_ = nullptr;
    FieldMapWidget* map_ = nullptr;
    QLabel* figures_ = nullptr;
    QCheckBox* thinCurve_ = nullptr;  // shows the thin-mirror formula's curve
    QLabel* status_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QTimer* poll_ = nullptr;

    std::optional<analysis::FieldReport> report_;
    CalculationState state_;  // the calculation the figures belong to
    bool ready_ = false;
    int tracesComputed_ = 0;
    // The trace's progress, written by its worker.
    std::atomic<int> done_{0}, total_{0};
    BackgroundTask* task_ = nullptr;
    DesignFollower* follower_ = nullptr;
};

}  // namespace zyk::ui
