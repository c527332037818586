// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window/run_replay.h"

#include <deque>
#include <mutex>
#include <utility>

#include "work/background_task.h"

namespace zyk::ui {

// What a run shares between the worker and the GUI thread: the effects recorded and not yet
// carried out, and what the worker leaves at its end.
struct RunReplay::Run {
    std::mutex mutex;
    std::deque<zyk::FormEffect> arrived;  // guarded by mutex
    // Written by the worker, read by the GUI thread once the worker has ended.
    zyk::CalculationState state;
    std::optional<zyk::RunOutcome> outcome;  // what the command returned (Ouvrir may return none)
    bool returned = false;                   // the command returned, not stopped or failed
    std::map<zyk::Field, std::string> texts;  // the recording form's texts at the end
    // GUI thread only.
    std::deque<zyk::FormEffect> pending;
    std::optional<std::string> errorBox;  // shown once the effects before it are carried out
    bool workEnded = false;
};

RunReplay::RunReplay(BackgroundTask& task, Window window, QObject* parent)
    : QObject(parent), task_(task), window_(std::move(window)) {}

bool RunReplay::Start(const zyk::CalculationState& state,
                      const std::map<zyk::Field, std::string>& texts, Command command) {
    if (run_ || task_.Busy()) return false;
    auto run = std::make_shared<Run>();
    run->state = state;
    BackgroundTask* task = &task_;
    const bool started = task_.Start(
        [this, task, run, command, texts](const RunControl&) {
            zyk::CaptureForm form(run->state);
            form.LoadTexts(texts);
            form.DeferDisplay();
            form.onEffect = [this, task, run](const zyk::FormEffect& effect) {
                {
                    const std::lock_guard lock(run->mutex);
                    run->arrived.push_back(effect);
                }
                task->Post([this, run] {
                    if (run == run_) Replay();
                });
            };
            // The texts hold even when the command ends by an error or a stop.
            struct KeepTexts {
                Run& run;
                zyk::CaptureForm& form;
                ~KeepTexts() { run.texts = zyk::FieldTexts(form); }
            } keep{*run, form};
            run->outcome = command(run->state, form);
            run->returned = true;
        },
        [this, run](const WorkOutcome& outcome) {
            if (run == run_) WorkEnded(run, outcome.Failed(), outcome.failure);
        });
    if (!started) return false;
    run_ = run;
    boxOpen_ = false;
    return true;
}

void RunReplay::WorkEnded(const std::shared_ptr<Run>& run, bool failed,
                          const std::string& failure) {
    run->workEnded = true;
    if (!window_.workEnded(run->state)) return;
    {
        const std::lock_guard lock(run->mutex);
        run->pending.insert(run->pending.end(), run->arrived.begin(), run->arrived.end());
        run->arrived.clear();
    }
    if (failed) {
        run->errorBox = failure;
    } else if (!run->returned) {
        // Stopped by the user: not the error box; as for a design refused, it is a way for a
        // run to end, told in the program's plain box.
        zyk::CaptureForm stopped(run->state);
        zyk::ShowRunStopped(stopped);
        run->pending.insert(run->pending.end(), stopped.Effects().begin(),
                            stopped.Effects().end());
    }
    Replay();
}

void RunReplay::Replay() {
    const std::shared_ptr<Run> run = run_;
    if (!run) return;
    while (!boxOpen_ && run == run_) {
        if (run->pending.empty()) {
            const std::lock_guard lock(run->mutex);
            run->pending.swap(run->arrived);
        }
        if (run->pending.empty()) break;
        const zyk::FormEffect effect = run->pending.front();
        run->pending.pop_front();
        Carry(effect);
    }
    if (boxOpen_ || run != run_ || !run->workEnded || !run->pending.empty()) return;
    if (run->errorBox) {
        boxOpen_ = true;
        const std::string text = *std::exchange(run->errorBox, std::nullopt);
        window_.openBox(BoxKind::Error, text, [this, run] {
            boxOpen_ = false;
            if (run == run_) Finish();
        });
        return;
    }
    Finish();
}

void RunReplay::Carry(const zyk::FormEffect& effect) {
    if (effect.kind != zyk::FormEffect::Kind::Message) {
        window_.carry(effect);
        return;
    }
    boxOpen_ = true;
    // The box, not the progress dialog, is what the user answers now.
    task_.HoldProgress(true);
    const std::shared_ptr<Run> run = run_;
    window_.openBox(BoxKind::Message, effect.text, [this, run] {
        boxOpen_ = false;
        task_.HoldProgress(false);
        // Later, not inside the box's own signal: the box may answer at once.
        QMetaObject::invokeMethod(
            this,
            [this, run] {
                if (run == run_) Replay();
            },
            Qt::QueuedConnection);
    });
}

void RunReplay::Finish() {
    const std::shared_ptr<Run> run = std::exchange(run_, nullptr);
    End end;
    end.completed = !run->errorBox.has_value() && run->outcome &&
                    (*run->outcome == zyk::RunOutcome::Shown ||
                     *run->outcome == zyk::RunOutcome::Warned);
    end.texts = run->texts;
    window_.ended(end);
}

}  // namespace zyk::ui
