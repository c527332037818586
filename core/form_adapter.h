// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the window shows of a calculation, written once against the Form: the placeholders, the
// sum in DistanceA, the beep, the "x" that a refused or stopped run leaves, the boxes and the
// delayed display. The calculation itself is values in, values out (calculation.h); this turns
// one into the window's effects, in the order the window shows them. The window carries them
// out on its GUI thread, a box stopping the rest until it is closed; a plain Form takes them
// all at once (CalculateCommand), and a panel of texts stands for the window where nobody waits
// for its display (CalculateOnPanel).

#include <map>
#include <string>
#include <vector>

#include "calculation.h"
#include "calculation_state.h"
#include "form.h"
#include "presentation.h"

namespace zyk {

// One thing the window is told, in the order it is told.
struct FormEffect {
    enum class Kind { Caption, Beep, Message, EnableTimer, DisableTimer };
    Kind kind = Kind::Caption;
    Caption caption = Caption::DistanceA;  // a Caption effect's label
    std::string text;                      // a Caption's or a Message's text
    bool operator==(const FormEffect&) const = default;
};
using FormEffects = std::vector<FormEffect>;

// "Calcul" / "en cours ..." and fifteen "x" in the result labels, as a run starts.
FormEffects PendingEffects();

// DistanceA once the sum is known.
FormEffect DistanceAEffect(double distanceA, const Presentation& presentation);

// What an ended calculation shows, after the placeholders and DistanceA: for each message the
// first two lines "x" (a broken rule beeps first) and its box, a stop cancelling any display to
// come; then, for a completed run, the display timer. For a calculation that an error ended
// (not `ended`), the messages it gave before the error.
FormEffects CalculationEffects(const Calculation& calculation, const Presentation& presentation);

// Carries out one effect on the form; a Message is the form's modal box.
void ApplyEffect(const FormEffect& effect, Form& form);
void ApplyEffects(const FormEffects& effects, Form& form);

// The "Calculer" command on a form, all at once: placeholders, the fields read (DistanceA), the
// calculation, then its effects. A text that is no number or a floating-point fault ends it by
// its error, keeping what it had shown; so does a stop (ECalculationStopped), after the
// messages given before it. The texts are read with the presentation's separator and the
// figures written as it says.
RunOutcome CalculateCommand(CalculationState& state, Form& form, const Presentation& presentation);

// The effects above, carried out on a form.
void ShowResultsPending(Form& form);
// A stopped run: every line "x", no display to come (the records are half-written), then the
// message "Calcul interrompu.".
void ShowRunStopped(Form& form);

// DistanceA, the seventeen result lines and the boxes as the window would leave them after a
// run whose display came at once: what zyk-calc reports and the stock table lists.
struct PanelTexts {
    PanelTexts();  // the captions the window opens with, no message
    std::map<Caption, std::string> captions;
    std::vector<std::string> messages;
};

// CalculateCommand on `state` for the field texts `texts` (a field not given keeps its default
// text), onto `panel`, the display written at once. Errors are let through as CalculateCommand
// lets them, the panel as far as the run got.
RunOutcome CalculateOnPanel(CalculationState& state, const std::map<Field, std::string>& texts,
                            const Presentation& presentation, PanelTexts& panel);

}  // namespace zyk
