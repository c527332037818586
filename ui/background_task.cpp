// SPDX-License-Identifier: GPL-3.0-or-later
#include "background_task.h"

#include <QKeyEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QtConcurrent/QtConcurrentRun>

#include "about.h"
#include "errors.h"
#include "numbers.h"

namespace zyk::ui {

BackgroundTask::BackgroundTask(QObject* parent) : QObject(parent) {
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
    failure_ = nullptr;
    done_ = std::move(done);
    if (owner_) {
        if (!dialog_) {
            dialog_ = new QProgressDialog(owner_);
            dialog_->setObjectName(QStringLiteral("ProgressBox"));
            dialog_->setWindowTitle(QString::fromUtf8(zyk::ApplicationTitle.data(),
                                                      qsizetype(zyk::ApplicationTitle.size())));
            // Not modal: the main window's "Quitter" and close stay within reach; what would
            // start another work is disabled by its owner instead.
            dialog_->setWindowModality(Qt::NonModal);
            auto* cancel = new QPushButton(QStringLiteral("Annuler"), dialog_);
            cancel->setObjectName(QStringLiteral("annulerCalcul"));
            dialog_->setCancelButton(cancel);
            dialog_->setRange(0, 0);  // no measure of how far the search is: a busy bar
            dialog_->setAutoReset(false);
            dialog_->setMinimumDuration(kProgressDelayMs);
            // "Annuler", Escape and closing the dialog all cancel it. The dialog's own Escape
            // is a shortcut, which only an active window gets: the key is caught here.
            connect(dialog_, &QProgressDialog::canceled, this, &BackgroundTask::RequestStop);
            dialog_->installEventFilter(this);
        }
        dialog_->setLabelText(label_);
        dialog_->reset();
        dialog_->setValue(0);  // starts the dialog's own delay
    }
    watcher_.setFuture(QtConcurrent::run([this, work = std::move(work)] {
        // A pool thread keeps the floating-point flags of whatever ran on it before: the work
        // starts clean, as a command on the GUI thread does.
        zyk::ClearMathFlags();
        try {
            work(stop_);
        } catch (...) {
            failure_ = std::current_exception();
        }
    }));
    emit started();
    return true;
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
    QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

void BackgroundTask::HoldProgress(bool held) {
    if (!dialog_) return;
    dialog_->reset();  // hides it and stops its delay
    if (!held && busy_) dialog_->setValue(0);
}

void BackgroundTask::RequestStop() {
    stop_ = true;
}

void BackgroundTask::Ended() {
    if (dialog_) dialog_->reset();  // stops its delay and hides it
    busy_ = false;
    const Done done = std::move(done_);
    done_ = nullptr;
    const std::exception_ptr failure = failure_;
    zyk::ClearMathFlags();
    if (done) done(failure);
    emit finished();
}

std::string FailureText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return zyk::ErrorBoxText(error.what());
    } catch (...) {
        return std::string();
    }
}

}  // namespace zyk::ui
