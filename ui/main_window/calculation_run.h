// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How Calculer, Ouvrir and a design file named on the command line reach the window. A run is a
// few steps carried out in order on the GUI thread: boxes (Ouvrir's success message, an error)
// and the calculation. The calculation's placeholders and the reading of the fields (DistanceA;
// a text that is no number ends the run with its error box) happen on the GUI thread, into the
// window's own state, as the command did; the calculation itself runs on a worker, on a copy of
// the state that becomes the window's once the worker has ended (a stopped run leaves the
// records as far as it got). Its effects are then written (their words too, in the window's
// language) and carried out through the core's adapter (form_adapter.h). A box stops the rest
// until it is closed, and opens without an event loop of its own. A worker's end that no longer
// belongs to the window's run never reaches the window.

#include <QObject>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "calculation_state.h"
#include "form.h"
#include "form_adapter.h"
#include "presentation.h"

namespace zyk::ui {

class BackgroundTask;
struct WorkOutcome;

enum class BoxKind { Message, Error };

class CalculationRun : public QObject {
    Q_OBJECT

  public:
    // How a run ended, once its last effect has been carried out and its boxes closed.
    struct End {
        // Shown, or shown with the tube warning: not refused, stopped or ended by an error.
        bool completed = false;
    };

    // What the run asks of the window, all on the GUI thread.
    struct Window {
        // The field texts as they stand.
        std::function<std::map<zyk::Field, std::string>()> texts;
        // The window's calculation state, which the fields are read into.
        std::function<zyk::CalculationState&()> state;
        // A caption, the beep or the display timer: anything but a box.
        std::function<void(const zyk::FormEffect&)> apply;
        // A box, answered later: `closed` runs once it has been closed.
        std::function<void(BoxKind, const std::string&, std::function<void()> closed)> openBox;
        // The worker has ended, with the state it leaves; false: nothing more is to be shown
        // (the program is quitting).
        std::function<bool(const zyk::CalculationState&)> workEnded;
        std::function<void(const End&)> ended;
    };

    CalculationRun(BackgroundTask& task, Window window, QObject* parent = nullptr);

    // Begins a run with no step yet. False (nothing done) while a run goes on or the task is
    // busy.
    bool Begin();
    // Steps of the run begun, in the order they are added.
    void AddBox(BoxKind kind, const std::string& text);
    // The "Calculer" command; the presentation's separator reads the fields, and it writes the
    // figures.
    void AddCalculation(const Presentation& presentation);
    // Carries out the steps added; the run ends after the last.
    void Play();
    // From Begin until the run's end has been handed over.
    bool Going() const { return going_; }

  private:
    struct Step {
        enum class Kind { Effect, ErrorBox, Calculation };
        Kind kind = Kind::Effect;
        zyk::FormEffect effect;     // Effect
        std::string text;           // ErrorBox
        Presentation presentation;  // Calculation
    };
    struct Work;
    static Step EffectStep(const zyk::FormEffect& effect);
    static Step ErrorBoxStep(const std::string& text);

    void OpenBox(BoxKind kind, const std::string& text);
    void StartCalculation(const Presentation& presentation);
    void WorkEnded(const Work& work, const WorkOutcome& outcome, const Presentation& presentation);
    void Finish();

    BackgroundTask& task_;
    Window window_;
    std::deque<Step> steps_;
    std::uint64_t run_ = 0;  // counts the runs: what a step or a worker belongs to
    bool going_ = false;
    bool boxOpen_ = false;
    bool working_ = false;
    bool completed_ = false;
};

}  // namespace zyk::ui
