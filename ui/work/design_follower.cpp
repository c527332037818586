// SPDX-License-Identifier: GPL-3.0-or-later
#include "work/design_follower.h"

#include <QEvent>
#include <QWidget>

#include "work/background_task.h"

namespace zyk::ui {

DesignFollower::DesignFollower(QWidget& window, BackgroundTask& task,
                               std::function<void(Design)> start)
    : QObject(&window), window_(window), task_(&task), start_(std::move(start)) {
    window.installEventFilter(this);
    connect(&task, &BackgroundTask::finished, this, &DesignFollower::CatchUp);
}

void DesignFollower::Offer(Design design) {
    latest_ = std::move(design);
    CatchUp();
}

void DesignFollower::Redo() {
    redo_ = true;
    CatchUp();
}

bool DesignFollower::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_) {
        if (event->type() == QEvent::Show) {
            CatchUp();
        } else if (event->type() == QEvent::Hide && task_ && task_->Busy()) {
            // A hidden window does no work: what it was doing is done again when it shows.
            task_->Supersede();
            started_ = nullptr;
        }
    }
    return false;
}

void DesignFollower::CatchUp() {
    if (!task_ || !latest_ || !window_.isVisible()) return;
    if (latest_ == started_ && !redo_) return;
    if (task_->Busy()) {
        task_->Supersede();  // taken up again when it has ended
        return;
    }
    redo_ = false;
    started_ = latest_;
    start_(latest_);
}

}  // namespace zyk::ui
