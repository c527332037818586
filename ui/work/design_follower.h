// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a window beside the main one follows its completed runs: it keeps the latest design it
// was handed, works on it only while it is visible, and catches up when it is shown again.
// Its work runs on a BackgroundTask; a newer design (or the window hidden) stops a work still
// going, and the latest design is taken up once that work has ended.
//
//   follower_ = new DesignFollower(*this, task_, [this](auto design) { StartWork(design); });
//   connect(&main, &MainWindow::designCompleted, follower_, &DesignFollower::Offer);

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class QWidget;

namespace zyk::ui {

class BackgroundTask;
struct CompletedDesign;

class DesignFollower : public QObject {
    Q_OBJECT

  public:
    using Design = std::shared_ptr<const CompletedDesign>;
    // `start` begins the window's work on `task` for a design; it is called on the GUI thread
    // only while `window` is visible and `task` idle.
    DesignFollower(QWidget& window, BackgroundTask& task, std::function<void(Design)> start);

    // The design to follow; worked on now, or once the window is shown.
    void Offer(Design design);
    // The window's own inputs changed: the same design is worked on again.
    void Redo();
    const Design& Latest() const { return latest_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void CatchUp();

    QWidget& window_;
    QPointer<BackgroundTask> task_;  // the window may delete it first, as it goes
    std::function<void(Design)> start_;
    Design latest_, started_;
    bool redo_ = false;
};

}  // namespace zyk::ui
