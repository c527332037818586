#include "background_run.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <stdexcept>
#include <utility>

#include "errors.h"
#include "numbers.h"
#include "progress_box.h"

namespace zyk::ui {

// Drops the user's input meant for anything but the open widgets while it lives. A modal
// progress box would do the same, but it would also keep the window manager's close away from
// the main window, which must end the program even during a run.
class BackgroundRun::InputGate : public QObject {
  public:
    explicit InputGate(const BackgroundRun& run) : run_(run) { qApp->installEventFilter(this); }
    ~InputGate() override { qApp->removeEventFilter(this); }
    InputGate(const InputGate&) = delete;
    InputGate& operator=(const InputGate&) = delete;

    bool eventFilter(QObject* receiver, QEvent* event) override {
        return !run_.LetThrough(receiver, event);
    }

  private:
    const BackgroundRun& run_;
};

bool BackgroundRun::LetThrough(QObject* receiver, QEvent* event) const {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::InputMethod:
            break;
        default:
            return true;
    }
    const auto* widget = qobject_cast<const QWidget*>(receiver);
    // A window's own events go on to its widgets, which are judged then.
    if (!widget) return event->type() != QEvent::Shortcut;
    const QWidget* window = widget->window();
    if (box_ && window == box_) return true;
    // The boxes and dialogs of the work itself (the tube warning, the open dialog), and the
    // lists and completions that pop up from them.
    if (const QWidget* modal = QApplication::activeModalWidget(); modal && window == modal)
        return true;
    if (window->windowType() == Qt::Popup) return true;
    for (const QPointer<QWidget>& open : keptOpen_)
        if (open && (open == widget || open->isAncestorOf(widget))) return true;
    return false;
}

void BackgroundRun::KeepOpenDuringRuns(QWidget* widget) {
    keptOpen_.emplace_back(widget);
}

BackgroundRun::BackgroundRun(QWidget* owner) : owner_(owner), delay_(new QTimer(this)) {
    delay_->setSingleShot(true);
    connect(delay_, &QTimer::timeout, this, &BackgroundRun::ProgressDelayElapsed);
}

BackgroundRun::~BackgroundRun() {
    if (!busy_) return;
    closing_ = true;
    RequestStop();
    // Nothing else of the program may run from a destructor: refuse the work's calls here
    // until it has ended.
    for (;;) {
        ServeCalls();
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return workEnded_ || !calls_.empty(); });
        if (workEnded_ && calls_.empty()) break;
    }
    worker_.join();
    busy_ = false;
}

void BackgroundRun::Start(Work work, Done done) {
    if (busy_) throw std::logic_error("BackgroundRun::Start while a work runs");
    if (worker_.joinable()) worker_.join();
    stop_.store(false);
    done_ = std::move(done);
    busy_ = true;
    boxDue_ = false;
    const unsigned generation = ++generation_;
    {
        const std::lock_guard lock(mutex_);
        workEnded_ = false;
        failure_ = nullptr;
        calls_.clear();
    }
    delay_->start(kProgressDelayMs);
    worker_ = std::jthread([this, work = std::move(work), generation] {
        // A thread starts with the floating-point flags of the one that created it; the work
        // starts clean, as a command on the GUI thread does. (The x87 precision control is
        // inherited as well, and stays extended.)
        zyk::ClearMathFlags();
        std::exception_ptr failure;
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        {
            const std::lock_guard lock(mutex_);
            failure_ = failure;
            workEnded_ = true;
        }
        wake_.notify_all();
        // Run() may have seen the end first, and even started another work since.
        QMetaObject::invokeMethod(
            this,
            [this, generation] {
                if (busy_ && generation == generation_) Finish();
            },
            Qt::QueuedConnection);
    });
}

void BackgroundRun::Run(Work work) {
    bool ended = false;
    std::exception_ptr failure;
    const InputGate gate(*this);
    Start(std::move(work), [&](std::exception_ptr thrown) {
        failure = thrown;
        ended = true;
    });
    const auto quietEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(kQuietMs);
    while (!ended) {
        ServeCalls();
        if (WorkEnded()) {
            Finish();
            break;
        }
        std::unique_lock lock(mutex_);
        if (!wake_.wait_until(lock, quietEnd, [&] { return workEnded_ || !calls_.empty(); })) break;
    }
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    if (failure) std::rethrow_exception(failure);
}

void BackgroundRun::RequestStop() {
    stop_.store(true);
}

void BackgroundRun::OnGuiThread(const std::function<void()>& call) {
    if (QThread::currentThread() == thread()) {
        call();
        return;
    }
    Call pending{&call, nullptr};
    {
        const std::lock_guard lock(mutex_);
        calls_.push_back(&pending);
    }
    wake_.notify_all();
    // Run() serves it at once in its quiet time, the event loop afterwards.
    QMetaObject::invokeMethod(this, &BackgroundRun::ServeCalls, Qt::QueuedConnection);
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [&] { return pending.done; });
    if (pending.failure) std::rethrow_exception(pending.failure);
}

void BackgroundRun::ServeCalls() {
    for (;;) {
        Call* call = nullptr;
        {
            const std::lock_guard lock(mutex_);
            if (calls_.empty()) return;
            call = calls_.front();
            calls_.pop_front();
        }
        Serve(*call);
        {
            const std::lock_guard lock(mutex_);
            call->done = true;
        }
        wake_.notify_all();
    }
}

void BackgroundRun::Serve(Call& call) {
    if (closing_) {
        call.failure = std::make_exception_ptr(zyk::ECalculationStopped());
        return;
    }
    QElapsedTimer held;
    held.start();
    inGuiCall_ = true;
    try {
        (*call.call)();
    } catch (...) {
        call.failure = std::current_exception();
    }
    inGuiCall_ = false;
    if (boxDue_) {
        boxDue_ = false;
        // After a box the user answered, the work gets its half second again; after a quick
        // call the progress box is just late.
        if (held.elapsed() >= kProgressDelayMs)
            delay_->start(kProgressDelayMs);
        else
            ShowProgressBox();
    }
}

bool BackgroundRun::WorkEnded() {
    const std::lock_guard lock(mutex_);
    return workEnded_;
}

void BackgroundRun::Finish() {
    worker_.join();  // the work is over; only the thread's last steps remain
    std::exception_ptr failure;
    {
        const std::lock_guard lock(mutex_);
        failure = std::exchange(failure_, nullptr);
    }
    busy_ = false;
    delay_->stop();
    // hide(), not reject(): a work that ends by itself is no stop request.
    if (box_) box_->hide();
    if (Done done = std::exchange(done_, nullptr)) done(failure);
}

void BackgroundRun::ProgressDelayElapsed() {
    // A modal box of the work is open: the progress box would cover it and block it.
    if (inGuiCall_) {
        boxDue_ = true;
        return;
    }
    ShowProgressBox();
}

void BackgroundRun::ShowProgressBox() {
    if (!busy_ || stop_.load()) return;
    if (!box_) {
        box_ = NewProgressBox(owner_);
        connect(box_, &QDialog::rejected, this, &BackgroundRun::RequestStop);
    }
    box_->show();
    box_->raise();
    box_->activateWindow();
}

}  // namespace zyk::ui
