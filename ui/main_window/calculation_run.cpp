// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window/calculation_run.h"

#include <exception>
#include <utility>

#include "calculation.h"
#include "errors.h"
#include "trace_words.h"
#include "validation.h"
#include "work/background_task.h"

namespace zyk::ui {

// What the worker computes and leaves; read on the GUI thread once it has ended.
struct CalculationRun::Work {
    // Starts as a copy of the window's state and is advanced by the worker, so the two threads
    // never share a record.
    zyk::CalculationState state;
    zyk::Calculation calculation;
};

CalculationRun::Step CalculationRun::EffectStep(const zyk::FormEffect& effect) {
    Step step;
    step.effect = effect;
    return step;
}

CalculationRun::Step CalculationRun::ErrorBoxStep(const std::string& text) {
    Step step;
    step.kind = Step::Kind::ErrorBox;
    step.text = text;
    return step;
}

CalculationRun::CalculationRun(BackgroundTask& task, Window window, QObject* parent)
    : QObject(parent), task_(task), window_(std::move(window)) {}

bool CalculationRun::Begin() {
    if (going_ || task_.Busy()) return false;
    // A new number makes callbacks still holding the previous one fail their comparison and do
    // nothing.
    ++run_;
    steps_.clear();
    going_ = true;
    boxOpen_ = false;
    working_ = false;
    completed_ = false;
    return true;
}

void CalculationRun::AddBox(BoxKind kind, const std::string& text) {
    if (kind == BoxKind::Error) {
        steps_.push_back(ErrorBoxStep(text));
        return;
    }
    // Queued as an effect, so Play handles it like a message the calculation itself produces.
    zyk::FormEffect message;
    message.kind = zyk::FormEffect::Kind::Message;
    message.text = text;
    steps_.push_back(EffectStep(message));
}

void CalculationRun::AddCalculation(const Presentation& presentation) {
    Step step;
    step.kind = Step::Kind::Calculation;
    step.presentation = presentation;
    steps_.push_back(step);
}

// Runs until a box opens, the worker starts or no step is left. With a message and a calculation
// queued, the first call opens the box and returns; closing it calls Play again, which starts the
// worker; WorkEnded queues the effects and calls Play a third time, which ends in Finish.
void CalculationRun::Play() {
    while (going_ && !boxOpen_ && !working_ && !steps_.empty()) {
        // Taken off the queue before it is carried out, because StartCalculation may push an error
        // box to the front.
        const Step step = std::move(steps_.front());
        steps_.pop_front();
        switch (step.kind) {
            case Step::Kind::Effect:
                if (step.effect.kind == zyk::FormEffect::Kind::Message)
                    OpenBox(BoxKind::Message, step.effect.text);
                else
                    window_.apply(step.effect);
                break;
            case Step::Kind::ErrorBox:
                completed_ = false;
                OpenBox(BoxKind::Error, step.text);
                break;
            case Step::Kind::Calculation:
                StartCalculation(step.presentation);
                break;
        }
    }
    if (going_ && !boxOpen_ && !working_ && steps_.empty()) Finish();
}

void CalculationRun::OpenBox(BoxKind kind, const std::string& text) {
    // Set before the window is asked, since `closed` may be called before openBox returns.
    boxOpen_ = true;
    const std::uint64_t run = run_;
    window_.openBox(kind, text, [this, run] {
        if (run != run_) return;
        boxOpen_ = false;
        // Later, not inside the box's own signal: the box may answer at once.
        QMetaObject::invokeMethod(
            this,
            [this, run] {
                // Compared again, as another run may have begun while this call was queued.
                if (run == run_) Play();
            },
            Qt::QueuedConnection);
    });
}

void CalculationRun::StartCalculation(const Presentation& presentation) {
    for (const zyk::FormEffect& effect : zyk::PendingEffects()) window_.apply(effect);
    zyk::CalculationState& state = window_.state();
    try {
        zyk::ReadDesignValues(
            window_.texts(), presentation.decimal, state.DesignValues,
            [&](double sum) { window_.apply(zyk::DistanceAEffect(sum, presentation)); });
    } catch (const std::exception& error) {
        // The fields read before the bad one stay in the window's records.
        steps_.push_front(ErrorBoxStep(words::ErrorText(error)));
        return;
    }
    // Held by both callbacks below, so it outlives this function and is still there when the end
    // is handled.
    auto work = std::make_shared<Work>();
    work->state = state;
    const zyk::TDesignValues values = state.DesignValues;
    const std::uint64_t run = run_;
    working_ = task_.Start(
        [work, values](const RunControl&) {
            zyk::CalculateDesignInto(work->state, values, work->calculation);
        },
        [this, work, run, presentation](const WorkOutcome& outcome) {
            if (run == run_ && going_) WorkEnded(*work, outcome, presentation);
        });
}

void CalculationRun::WorkEnded(const Work& work, const WorkOutcome& outcome,
                               const Presentation& presentation) {
    working_ = false;
    // going_ stays true on this path, so Begin refuses any later run.
    if (!window_.workEnded(work.state)) {
        // The program is quitting: nothing more is shown, and the run never ends.
        steps_.clear();
        return;
    }
    // The calculation's words, written here on the GUI thread.
    std::deque<Step> effects;
    for (const zyk::FormEffect& effect : zyk::CalculationEffects(work.calculation, presentation))
        effects.push_back(EffectStep(effect));
    // Placed after the effects, so whatever was calculated before the failure is shown first.
    if (outcome.Failed()) effects.push_back(ErrorBoxStep(outcome.failure));
    // Goes ahead of steps already waiting and keeps its order: E1, E2 before a queued B gives E1,
    // E2, B.
    steps_.insert(steps_.begin(), effects.begin(), effects.end());
    // Must be set before Play, which may reach Finish at once and report it.
    completed_ =
        !outcome.Failed() && work.calculation.ended && zyk::RunCompleted(work.calculation.outcome);
    Play();
}

void CalculationRun::Finish() {
    // Cleared before the window is told, so its handler can already begin another run.
    going_ = false;
    window_.ended({.completed = completed_});
}

}  // namespace zyk::ui
