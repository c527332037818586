// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Long work off the GUI thread, from Qt's own parts: the work runs on Qt's thread pool
// (QtConcurrent::run), a QFutureWatcher brings its end back to the GUI thread, the stop flag is
// what the core's searches poll (CalculationState::Control.stop), and a QProgressDialog, when
// asked for, shows itself once the work has lasted half a second and sets the flag on
// "Annuler", Escape or its close. Nothing on the GUI thread ever waits for the work.
//
//   task.Start([=](const std::atomic<bool>& stop) { ...compute on copies... },   // worker
//              [=](std::exception_ptr failure) { ...show the results... });       // GUI thread
//
// The work may hand intermediate results to the GUI thread with Post(); they arrive in order,
// before `done`. One work at a time: the caller disables what would start another meanwhile.

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QString>
#include <atomic>
#include <exception>
#include <functional>
#include <string>


class QWidget;

namespace zyk::ui {

class BackgroundTask : public QObject {
    Q_OBJECT

  public:
    using Work = std::function<void(const std::atomic<bool>& stop)>;
    using Done = std::function<void(std::exception_ptr failure)>;

    // A work that has lasted this long gets its progress dialog.
    static constexpr int kProgressDelayMs = 500;

    explicit BackgroundTask(QObject* parent = nullptr);
    // Sets the stop flag and waits for a work still going (it polls the flag, so the wait is
    // short); `done` is not called.
    ~BackgroundTask() override;

    // From now on every work shows a progress dialog over `owner` (title "ZYK-ZAZIDUZAVU",
    // `label`, a busy bar and "Annuler") once it has lasted kProgressDelayMs.
    void ShowProgressOver(QWidget* owner, const QString& label);

    // Clears the stop flag and starts `work` on the thread pool; `done` runs later on the GUI
    // thread with what the work threw (null when it ended normally), then finished() is
    // emitted. Returns false, doing nothing, while a work goes on.
    bool Start(Work work, Done done);

    // From the worker: `call` runs on the GUI thread, in the order posted and before `done`;
    // dropped when this task is destroyed first.
    void Post(std::function<void()> call);

    // While held (a box of the caller is open over its window), the progress dialog stays
    // hidden; released during a work, it comes after its delay again.
    void HoldProgress(bool held);

    bool Busy() const { return busy_; }
    void RequestStop();
    const std::atomic<bool>& StopFlag() const { return stop_; }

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

    QFutureWatcher<void> watcher_;
    std::atomic<bool> stop_{false};
    std::exception_ptr failure_;  // written by the worker before its future finishes
    Done done_;
    bool busy_ = false;
    QPointer<QWidget> owner_;
    QString label_;
    QPointer<QProgressDialog> dialog_;
};

// What a work's failure says, as the error box words it (the full-stop rule); empty for a
// failure that carries no text.
std::string FailureText(std::exception_ptr failure);

}  // namespace zyk::ui
