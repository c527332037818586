// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How Calculer, Ouvrir and a design file named on the command line reach the window. The
// command runs on a worker against a recording form (CaptureForm) fed with a snapshot of the
// field texts, on a copy of the window's calculation state; its effects come back to the GUI
// thread and are carried out there in the order the command made them, as they arrive. A box
// stops the replay until it is closed, as it stopped the command; the box opens without an
// event loop of its own. The copy becomes the window's state once the worker has ended, so a
// stopped run leaves the records as far as it got, as a run on the window's own state would.

#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "calculation.h"
#include "calculation_state.h"
#include "capture_form.h"
#include "form.h"

namespace zyk::ui {

class BackgroundTask;

enum class BoxKind { Message, Error };

class RunReplay : public QObject {
    Q_OBJECT

  public:
    using Command = std::function<std::optional<zyk::RunOutcome>(zyk::CalculationState&,
                                                                 zyk::CaptureForm&)>;

    // How a run ended, once its last effect has been carried out and its boxes closed.
    struct End {
        // Shown, or shown with the tube warning: not refused, stopped or ended by an error.
        bool completed = false;
        // The recording form's texts at the end (Ouvrir changes them).
        std::map<zyk::Field, std::string> texts;
    };

    // What the replay asks of the window, all on the GUI thread.
    struct Window {
        // A text, a caption, the beep or the display timer.
        std::function<void(const zyk::FormEffect&)> carry;
        // A box, answered later: `closed` runs once it has been closed.
        std::function<void(BoxKind, const std::string&, std::function<void()> closed)> openBox;
        // The worker has ended, with the state it leaves; false: nothing more is to be shown
        // (the program is quitting).
        std::function<bool(const zyk::CalculationState&)> workEnded;
        std::function<void(const End&)> ended;
    };

    RunReplay(BackgroundTask& task, Window window, QObject* parent = nullptr);

    // Runs `command` on a copy of `state` against a form holding `texts`. False (nothing done)
    // while a run goes on or the task is busy.
    bool Start(const zyk::CalculationState& state, const std::map<zyk::Field, std::string>& texts,
               Command command);
    // From the start until the run's end has been handed over.
    bool Going() const { return static_cast<bool>(run_); }

  private:
    struct Run;

    void WorkEnded(const std::shared_ptr<Run>& run, bool failed, const std::string& failure);
    // Carries out the effects that have arrived, up to the next box.
    void Replay();
    void Carry(const zyk::FormEffect& effect);
    void Finish();

    BackgroundTask& task_;
    Window window_;
    std::shared_ptr<Run> run_;  // the run going on, null for none
    bool boxOpen_ = false;      // the replay waits for a box to be closed
};

}  // namespace zyk::ui
