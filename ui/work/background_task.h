// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Long work off the GUI thread, from Qt's own parts: the work runs on ZYK's own thread pool
// (QtConcurrent::run on WorkPool(), so that Qt's global pool stays free for Qt's own painting),
// a QFutureWatcher brings its end back to the GUI thread, and the work's RunControl carries
// the stop flag that the core's searches poll and the progress counters that RunItems keeps.
// A QProgressDialog, when asked for, shows itself once the work has lasted half a second, with
// the counters' percentage when the work has told its total (a busy bar before), and sets the
// stop flag on "Annuler", Escape or its close. Nothing on the GUI thread ever waits for the work.
//
//   task.Start([=](const RunControl& control) { ...compute on copies... },   // worker
//              [=](const WorkOutcome& outcome) {                              // GUI thread
//                  if (outcome.Completed()) ...show the results...
//                  else if (outcome.Failed()) ...show outcome.failure... });
//
// The work may hand intermediate results to the GUI thread with Post(); they arrive in order,
// before `done`. One work at a time: the caller disables what would start another meanwhile.
// A work superseded (Supersede(): newer inputs make its results worthless) is stopped, and
// nothing it posted or computed reaches the window: its posted calls are dropped, even those
// already on their way, and `done` gets a Stopped outcome. The task decides this by the work's
// generation, stamped on each posted call and on the end.

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QString>
#include <atomic>
#include <exception>
#include <functional>
#include <string>

#include "parallel_items.h"

class QLabel;
class QThreadPool;
class QTimer;
class QWidget;

namespace zyk::ui {

// How a work ended.
struct WorkOutcome {
    enum class End { Completed, Stopped, Failed };
    End end = End::Completed;
    // Failed: what the error box says (the full-stop rule applied); empty for a failure that
    // carries no text.
    std::string failure;

    bool Completed() const { return end == End::Completed; }
    // The stop was asked for (a newer design, the window hidden, "Annuler"), or the work ended
    // on the core's stop.
    bool Stopped() const { return end == End::Stopped; }
    bool Failed() const { return end == End::Failed; }
};

// The threads of ZYK's long work. Each task runs one work at a time and the program has a few
// tasks, so the pool never makes a work wait; the works' own items run on threads of RunItems.
QThreadPool& WorkPool();

class BackgroundTask : public QObject {
    Q_OBJECT

  public:
    using Work = std::function<void(const RunControl& control)>;
    using Done = std::function<void(const WorkOutcome& outcome)>;

    // A work that has lasted this long gets its progress dialog.
    static constexpr int kProgressDelayMs = 500;

    explicit BackgroundTask(QObject* parent = nullptr);
    // Sets the stop flag and waits for a work still going (it polls the flag, so the wait is
    // short); `done` is not called.
    ~BackgroundTask() override;

    // From now on every work shows a progress dialog over `owner` (title "ZYK-ZAZIDUZAVU",
    // `label`, its progress and "Annuler") once it has lasted kProgressDelayMs.
    void ShowProgressOver(QWidget* owner, const QString& label);

    // Clears the stop flag and the counters and starts `work` on the pool; `done` runs later on
    // the GUI thread with the outcome, then finished() is emitted. Returns false, doing nothing,
    // while a work goes on.
    bool Start(Work work, Done done);

    // From the worker: `call` runs on the GUI thread, in the order posted and before `done`;
    // dropped when this task is destroyed first.
    void Post(std::function<void()> call);

    // While held (a box of the caller is open over its window), the progress dialog stays
    // hidden; released during a work, it comes after its delay again.
    void HoldProgress(bool held);

    bool Busy() const { return busy_; }
    // Stops the work, whose results will still be shown as far as they go ("Annuler").
    void RequestStop();
    // Stops the work, whose results are now worth nothing: none reaches the window.
    void Supersede();
    const std::atomic<bool>& StopFlag() const { return stop_; }
    // What the work receives: the stop flag and the progress counters.
    const RunControl& Control() const { return control_; }

    // The progress dialog once created (objectName "ProgressBox", button "annulerCalcul").
    QProgressDialog* ProgressDialog() const { return dialog_; }

  signals:
    void started();
    // After `done` has run.
    void finished();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Ended();
    void ShowProgress();

    QFutureWatcher<void> watcher_;
    std::atomic<bool> stop_{false};
    // The latest generation, and that of the work going on; a posted call or an end of an
    // older generation is superseded.
    std::atomic<unsigned long long> generation_{0}, workGeneration_{0};
    std::atomic<int> done_{0}, total_{0};
    RunControl control_;
    std::exception_ptr failure_;  // written by the worker before its future finishes
    Done doneCallback_;
    bool busy_ = false;
    bool held_ = false;
    QPointer<QWidget> owner_;
    QString label_;
    QPointer<QProgressDialog> dialog_;
    QTimer* poll_ = nullptr;  // the counters, read into the dialog while it may show
};

// The one way a window shows its work's failure: in the red of what is refused, in its state
// line, as the error box words it. A plain-text line stays plain (its palette turns red: the
// window sets it back with its next text); any other becomes rich text.
void ShowFailure(QLabel& line, const WorkOutcome& outcome);

// What a work's failure says, as the error box words it (words::ErrorText: the program's own
// messages only); empty for a failure that is no std::exception.
std::string FailureText(std::exception_ptr failure);

}  // namespace zyk::ui
