// SPDX-License-Identifier: GPL-3.0-or-later
#include "work/background_task.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include "drawing/field_colours.h"
#include "drawing/texts.h"
#include "errors.h"
#include "numbers.h"
#include "trace_words.h"

namespace zyk::ui {

namespace {

// More than the program's tasks (the main window's run, the sheet and one for each further
// window), so that a work never waits for a thread.
constexpr int kWorkThreads = 16;
constexpr int kProgressPollMs = 100;

}  // namespace

QThreadPool& WorkPool() {
    // Owned by the application, whose end deletes it: the pool's destructor waits for its
    // threads, so no work thread outlives the application, as none of Qt's global pool does.
    // A task still going by then has been stopped and waited for by its owner.
    static QPointer<QThreadPool> pool;
    if (pool == nullptr) {
        pool = new QThreadPool(QCoreApplication::instance());
        pool->setMaxThreadCount(kWorkThreads);
        pool->setObjectName(QStringLiteral("ZykWork"));
    }
    return *pool;
}

BackgroundTask::BackgroundTask(QObject* parent)
    : QObject(parent), control_{.stop = &stop_, .done = &done_, .total = &total_} {
    connect(&watcher_, &QFutureWatcher<void>::finished, this, &BackgroundTask::Ended);
}

BackgroundTask::~BackgroundTask() {
    watcher_.disconnect(this);
    stop_ = true;
    watcher_.waitForFinished();
}

void BackgroundTask::ShowProgressOver(QWidget* owner, const QString& label) {
    owner_ = owner;
    label_ = label;
}

bool BackgroundTask::Start(Work work, Done done) {
    if (busy_) return false;
    busy_ = true;
    stop_ = false;
    done_ = 0;
    total_ = 0;
    failure_ = nullptr;
    workGeneration_ = ++generation_;
    doneCallback_ = std::move(done);
    if (owner_) {
        if (!dialog_) {
            dialog_ = new QProgressDialog(owner_);
            dialog_->setObjectName(QStringLiteral("ProgressBox"));
            dialog_->setWindowTitle(ApplicationTitle());
            // Not modal: the main window's "Quitter" and close stay within reach; what would
            // start another work is disabled by its owner instead.
            dialog_->setWindowModality(Qt::NonModal);
            auto* cancel = new QPushButton(QTr("Annuler"), dialog_);
            cancel->setObjectName(QStringLiteral("annulerCalcul"));
            dialog_->setCancelButton(cancel);
            dialog_->setAutoReset(false);
            dialog_->setMinimumDuration(kProgressDelayMs);
            // "Annuler", Escape and closing the dialog all cancel it. The dialog's own Escape
            // is a shortcut, which only an active window gets: the key is caught here.
            connect(dialog_, &QProgressDialog::canceled, this, &BackgroundTask::RequestStop);
            dialog_->installEventFilter(this);
            poll_ = new QTimer(this);
            poll_->setInterval(kProgressPollMs);
            connect(poll_, &QTimer::timeout, this, &BackgroundTask::ShowProgress);
        }
        dialog_->setLabelText(label_);
        // In the language of the moment: it may have changed since the dialog was made.
        if (auto* cancel = dialog_->findChild<QPushButton*>(QStringLiteral("annulerCalcul")))
            cancel->setText(QTr("Annuler"));
        dialog_->reset();
        dialog_->setRange(0, 0);  // a busy bar until the work tells its total
        held_ = false;
        dialog_->setValue(0);  // starts the dialog's own delay
        poll_->start();
    }
    watcher_.setFuture(QtConcurrent::run(&WorkPool(), [this, work = std::move(work)] {
        // A pool thread keeps the floating-point flags of whatever ran on it before: the work
        // starts clean, as a command on the GUI thread does.
        zyk::ClearMathFlags();
        try {
            work(control_);
        } catch (...) {
            failure_ = std::current_exception();
        }
    }));
    emit started();
    return true;
}

void BackgroundTask::ShowProgress() {
    if (!dialog_ || !busy_ || held_) return;
    const int total = total_.load(), done = done_.load();
    if (total <= 0) return;
    if (dialog_->maximum() != total) dialog_->setRange(0, total);
    // setValue() also shows the dialog once its delay has passed.
    dialog_->setValue(std::clamp(done, 0, total));
}

bool BackgroundTask::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dialog_ &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        if (event->type() == QEvent::KeyPress) {
            RequestStop();  // cancel() hides the dialog without sending canceled()
            dialog_->cancel();
        }
        event->accept();
        return true;
    }
    return false;
}

void BackgroundTask::Post(std::function<void()> call) {
    QMetaObject::invokeMethod(
        this,
        [this, stamp = workGeneration_.load(), call = std::move(call)] {
            if (stamp == generation_) call();
        },
        Qt::QueuedConnection);
}

void BackgroundTask::HoldProgress(bool held) {
    if (!dialog_) return;
    held_ = held;
    dialog_->reset();  // hides it and stops its delay
    if (!held && busy_) {
        dialog_->setRange(0, 0);
        dialog_->setValue(0);
        ShowProgress();
    }
}

void BackgroundTask::RequestStop() {
    stop_ = true;
}

void BackgroundTask::Supersede() {
    if (!busy_) return;
    ++generation_;
    stop_ = true;
}

void BackgroundTask::Ended() {
    if (poll_) poll_->stop();
    if (dialog_) dialog_->reset();  // stops its delay and hides it
    busy_ = false;
    const Done done = std::move(doneCallback_);
    doneCallback_ = nullptr;
    WorkOutcome outcome;
    if (workGeneration_ != generation_) {
        outcome.end = WorkOutcome::End::Stopped;  // superseded: its results go nowhere
    } else if (failure_) {
        try {
            std::rethrow_exception(failure_);
        } catch (const zyk::ECalculationStopped&) {
            outcome.end = WorkOutcome::End::Stopped;
        } catch (...) {
            outcome.end = WorkOutcome::End::Failed;
            outcome.failure = FailureText(failure_);
        }
    } else if (stop_) {
        outcome.end = WorkOutcome::End::Stopped;
    }
    zyk::ClearMathFlags();
    if (done) done(outcome);
    emit finished();
}

void ShowFailure(QLabel& line, const WorkOutcome& outcome) {
    if (line.textFormat() == Qt::PlainText) {
        // A plain state line keeps its format: the words as written, in the colour of its own.
        QPalette marked = line.palette();
        marked.setColor(QPalette::WindowText, ProblemColour(line.palette()));
        line.setPalette(marked);
        line.setText(Utf8(outcome.failure));
        return;
    }
    line.setTextFormat(Qt::RichText);
    line.setText(QStringLiteral("<span style='color:%1'>%2</span>")
                     .arg(MeaningColour(Meaning::Refused, line.palette()).name(),
                          Utf8(outcome.failure).toHtmlEscaped()));
}

std::string FailureText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return words::ErrorText(error);
    } catch (...) {
        return std::string();
    }
}

}  // namespace zyk::ui
