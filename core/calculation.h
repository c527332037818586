// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "calculation_state.h"
#include "form.h"

namespace zyk {

// How a run ended; the window needs nothing of it, zyk-calc reports it.
enum class RunOutcome { Shown, Warned, Invalid, TooSmall, TooOpen };

// "shown", "warned", "invalid", "too-small", "too-open".
std::string_view RunOutcomeName(RunOutcome outcome);

// The "Calculer" command: placeholders, inputs, the full-light search and every derived
// figure, the two design checks, the edge illumination, then the delayed display.
RunOutcome calculer1Click(CalculationState& state, Form& form);

// "Calcul" / "en cours ..." and fifteen "x" in the result labels.
void ShowResultsPending(Form& form);
// res10 and res1 to "x" as well.
void ShowResultsFailed(Form& form);
// A run stopped at the user's request (ECalculationStopped): every line "x", no display to
// come (the records are half-written), then the message "Calcul interrompu.".
void ShowRunStopped(Form& form);

}  // namespace zyk
