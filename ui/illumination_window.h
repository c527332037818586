// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Éclairement du champ": the traced illumination of the last calculated design, its profile
// along three directions beside the panel's model, and the map of the focal plane. The trace
// runs off the GUI thread; the previous figures stay until the new ones are ready.

#include <QWidget>
#include <atomic>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "field_report.h"
#include "form.h"

class QChartView;
class QCheckBox;
class QLabel;
class QProgressBar;
class QTimer;

namespace zyk::ui {

class FieldMapWidget;
class TForm2;

class IlluminationWindow : public QWidget {
    Q_OBJECT

  public:
    explicit IlluminationWindow(QWidget* parent = nullptr);
    ~IlluminationWindow() override;

    // Calculates the design of these field texts on a state of its own, then traces it; the
    // texts already traced, or being traced, are not traced again.
    void Follow(const std::map<zyk::Field, std::string>& texts);
    bool Ready() const { return ready_; }
    const std::optional<analysis::FieldReport>& Report() const { return report_; }

    // PNG or SVG by the file's suffix; the profile as CSV. False when the file was not written.
    bool ExportPlot(const QString& path);
    bool ExportMap(const QString& path);
    bool ExportCsv(const QString& path) const;

  signals:
    void reportReady();

  private:
    struct Job {
        std::atomic<bool> stop{false};
        std::atomic<int> done{0}, total{0};
        std::jthread thread;
    };
    struct Traced {
        CalculationState state;
        analysis::FieldReport report;
    };

    void Show(const Traced& traced);
    void ShowProgress();
    void ExportWithDialog(int what);

    QChartView* chart_ = nullptr;
    FieldMapWidget* map_ = nullptr;
    QLabel* figures_ = nullptr;
    QCheckBox* thinCurve_ = nullptr;  // shows the thin-mirror formula's curve
    QLabel* status_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QTimer* poll_ = nullptr;

    std::optional<std::map<zyk::Field, std::string>> followed_;
    std::optional<analysis::FieldReport> report_;
    CalculationState state_;  // the calculation the figures belong to
    bool ready_ = false;
    unsigned generation_ = 0;
    std::list<std::unique_ptr<Job>> jobs_;
};

}  // namespace zyk::ui
