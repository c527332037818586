#pragma once
// Runs one computation of ours on a worker thread so that the GUI thread never waits on it
// for long: the windows keep painting, and after half a second a modal progress box offers to
// stop it. The work reaches the window only through OnGuiThread (see FormRelay), each call
// carried out on the GUI thread while the worker waits, so the order of its effects is that of
// a plain call and a modal box it opens still holds the work until it is closed.
//
// The main window, the stock-size chooser and the illumination plot each own one, and point
// their calculation state's StopRequest at StopFlag() so that the searches stop when asked:
//   run.Run([&] { zyk::calculer1Click(state, relay); });   // returns at the end, rethrows
//   run.Start([&] { Compute(state); },                     // returns at once
//             [&](std::exception_ptr failure) { ... });     // later, on the GUI thread

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class QTimer;
class QWidget;

namespace zyk::ui {

class BackgroundRun : public QObject {
    Q_OBJECT

  public:
    using Work = std::function<void()>;
    using Done = std::function<void(std::exception_ptr failure)>;

    // Work that has lasted this long gets the progress box.
    static constexpr int kProgressDelayMs = 500;
    // Run() serves the work's calls alone for this long before it lets other events in: a
    // short run then behaves exactly as a plain call, while the GUI thread is held no longer
    // than a glance.
    static constexpr int kQuietMs = 50;

    // `owner` is the progress box's parent window.
    explicit BackgroundRun(QWidget* owner);
    // Stops a work still going and waits for its end, refusing its calls; `done` is not called.
    ~BackgroundRun() override;

    // Starts `work` on a worker thread and returns; `done` runs later on the GUI thread with
    // what the work threw (null when it ended normally). One work at a time: throws
    // std::logic_error while busy.
    void Start(Work work, Done done);
    // Starts `work` and returns when it has ended, rethrowing what it threw. Meanwhile a local
    // event loop runs in which user input reaches only the progress box, the boxes and dialogs
    // the work opens and the widgets kept open (KeepOpenDuringRuns): a run cannot be started
    // twice nor a field edited under it. The window manager's close still reaches the windows.
    void Run(Work work);

    // A widget the user may still use while Run() waits (the window's "Quitter").
    void KeepOpenDuringRuns(QWidget* widget);

    bool Busy() const { return busy_; }
    // True while the work runs and is not waiting in OnGuiThread: GUI code must then leave alone
    // the data the work writes.
    bool Computing() const { return busy_ && !inGuiCall_; }

    // The flag the work polls (CalculationState::StopRequest); cleared by Start.
    const std::atomic<bool>& StopFlag() const { return stop_; }
    // Sets the stop flag (the progress box's "Annuler", Escape or close do this).
    void RequestStop();

    // From the worker: runs `call` on the GUI thread and waits for it; rethrows what it threw.
    // From the GUI thread: runs `call` at once.
    void OnGuiThread(const std::function<void()>& call);

    // The progress box, once it has been created (objectName "ProgressBox").
    QDialog* ProgressBox() const { return box_; }

  private:
    struct Call {
        const std::function<void()>* call;
        std::exception_ptr failure;
        bool done = false;
    };

    void ServeCalls();
    void Serve(Call& call);
    bool WorkEnded();
    void Finish();
    void ProgressDelayElapsed();
    void ShowProgressBox();

    bool LetThrough(QObject* receiver, QEvent* event) const;
    class InputGate;

    QPointer<QWidget> owner_;
    std::vector<QPointer<QWidget>> keptOpen_;
    QPointer<QDialog> box_;
    QTimer* delay_ = nullptr;
    std::jthread worker_;
    std::atomic<bool> stop_{false};
    Done done_;
    unsigned generation_ = 0;  // tells a queued end of an earlier work from this one's

    // Shared with the worker.
    std::mutex mutex_;
    std::condition_variable wake_;  // a call posted, a call done, or the work ended
    std::deque<Call*> calls_;
    bool workEnded_ = false;
    std::exception_ptr failure_;

    // GUI thread only.
    bool busy_ = false;
    bool inGuiCall_ = false;
    bool boxDue_ = false;   // the delay passed while the work waited in a GUI call
    bool closing_ = false;  // the destructor waits: calls from the work are refused
};

}  // namespace zyk::ui
