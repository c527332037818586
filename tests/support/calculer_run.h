// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Calculer" run from texts, as zyk-calc runs it: a form holding the window's default texts with
// the given ones in their place, the command, and the display shown at once from the records.
// An error that ends the command (a text that is no number, a floating-point fault, a stop) is
// not caught here: it reaches the test, which fails unless it expects that error.

#include <map>
#include <string>
#include <vector>

#include "calculation.h"
#include "calculation_state.h"
#include "form.h"

namespace zyk::test {

struct CalculerRun {
    CalculationState state;  // the records the run left
    RunOutcome outcome = RunOutcome::Invalid;
    std::map<Field, std::string> texts;       // every field's text as the form held it
    std::map<Caption, std::string> captions;  // DistanceA and every result line as shown
    std::vector<std::string> messages;        // the boxes, in order

    // Results shown, or shown with the tube warning.
    bool Completed() const { return outcome == RunOutcome::Shown || outcome == RunOutcome::Warned; }
    const std::string& Line(Caption caption) const { return captions.at(caption); }
};

// On a fresh calculation state.
CalculerRun RunCalculer(const std::map<Field, std::string>& texts = {});
// On `state`, whose records carry over from the runs before as in the window; the run's result
// holds a copy of what it left there.
CalculerRun RunCalculer(CalculationState& state, const std::map<Field, std::string>& texts);

// As RunCalculer on a fresh state, and fails the test unless the run completes.
CalculerRun FinishedDesign(const std::map<Field, std::string>& texts = {});

}  // namespace zyk::test
