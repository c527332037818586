// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_adapter.h"

#include "errors.h"
#include "number_text.h"
#include "results_text.h"
#include "translate.h"
#include "validation.h"

namespace zyk {

namespace {

// Turns a calculation into an ordered list of FormEffect values and replays such lists on a Form.
// CalculateCommand runs the whole sequence: placeholders, field texts read into the state's
// DesignValues, the calculation, then the effects that its messages and outcome call for.
// PanelForm is a Form that writes into a PanelTexts, so CalculateOnPanel goes through the same
// command as any other form. It computes the result lines when the timer is enabled, so that
// effect must come after the calculation has filled the state.
FormEffect CaptionEffect(Caption caption, std::string text) {
    return {.kind = FormEffect::Kind::Caption, .caption = caption, .text = std::move(text)};
}

// ApplyEffect ignores the caption and text of these kinds; fixed values keep two effects of one
// kind equal under the defaulted comparison.
FormEffect Plain(FormEffect::Kind kind) {
    return {.kind = kind, .caption = Caption::DistanceA, .text = {}};
}

// Overwrites the two rows where PendingEffects put its "Calcul" / "en cours ..." notice; the other
// rows keep what they show.
void AddFailedLines(FormEffects& effects) {
    effects.push_back(CaptionEffect(Caption::FocalRatio, "x"));
    effects.push_back(CaptionEffect(Caption::SphereSagitta, "x"));
}

FormEffects StoppedEffects() {
    FormEffects effects;
    AddFailedLines(effects);
    // Comes before the message because ShowMessage returns only when the box is closed, and a
    // timer still running could fire meanwhile.
    effects.push_back(Plain(FormEffect::Kind::DisableTimer));
    effects.push_back(
        {.kind = FormEffect::Kind::Message,
         .caption = Caption::DistanceA,
         .text = RunMessageText({.kind = RunMessage::Kind::Stopped, .figures = {}}, {})});
    return effects;
}

// The window without a screen: the captions and boxes kept as texts, the display at once.
class PanelForm : public Form {
  public:
    // Keeps references to state and panel, which must outlive the form. Starting from the default
    // texts gives each field an entry, so Text's at() finds one even for a field the caller left
    // out.
    PanelForm(const CalculationState& state, const std::map<Field, std::string>& texts,
              const Presentation& presentation, PanelTexts& panel)
        : state_(state), texts_(DefaultTexts()), presentation_(presentation), panel_(panel) {
        for (const auto& [field, text] : texts) texts_[field] = text;
    }
    std::string Text(Field field) const override { return texts_.at(field); }
    void SetText(Field field, const std::string& text) override { texts_[field] = text; }
    void SetCaption(Caption caption, const std::string& text) override {
        panel_.captions[caption] = text;
    }
    void Beep() override {}
    void ShowMessage(const std::string& text) override { panel_.messages.push_back(text); }
    // There is no delay here: the lines are computed from the state as it stands at this call.
    void EnableTimer() override {
        for (auto& [label, line] :
             ResultLines(state_.DesignValues, state_.DesignResults, presentation_))
            panel_.captions[label] = line;
    }
    void DisableTimer() override {}
    std::optional<std::string> ExecuteOpenDialog() override { return std::nullopt; }
    std::optional<std::string> ExecuteSaveDialog() override { return std::nullopt; }

  private:
    const CalculationState& state_;
    std::map<Field, std::string> texts_;
    Presentation presentation_;
    PanelTexts& panel_;
};

}  // namespace

FormEffects PendingEffects() {
    // TRANSLATORS: two result rows, one over the other, while a calculation runs.
    FormEffects effects{CaptionEffect(Caption::FocalRatio, Tr("Calcul")),
                        CaptionEffect(Caption::SphereSagitta, Tr("en cours ..."))};
    // These fifteen and the two rows above make up the seventeen result labels; DistanceA keeps
    // its text until the fields are read.
    for (Caption label :
         {Caption::ParaboloidSagitta, Caption::FocusTolerance, Caption::Obstruction,
          Caption::FullLightDiameter, Caption::FullLightAngle, Caption::AiryDiameter,
          Caption::ComaLength, Caption::SecondaryOffset, Caption::MajorAxis,
          Caption::BaffleDiameter, Caption::FocuserDiameter, Caption::TrueField,
          Caption::EdgeIllumination, Caption::MagnificationAndPupil, Caption::FocusTravel})
        effects.push_back(CaptionEffect(label, "x"));
    return effects;
}

FormEffect DistanceAEffect(double distanceA, const Presentation& presentation) {
    return CaptionEffect(Caption::DistanceA, DistanceACaption(distanceA, presentation));
}

// Keeps the order of the messages. One BrokenRule message in a completed run gives five effects:
// Beep, "x", "x", Message, EnableTimer.
FormEffects CalculationEffects(const Calculation& calculation, const Presentation& presentation) {
    FormEffects effects;
    for (const RunMessage& message : calculation.messages) {
        if (message.kind == RunMessage::Kind::Stopped) {
            // A stop brings its own "x" lines and box, so the loop skips the general branch, which
            // would add them a second time.
            const FormEffects stopped = StoppedEffects();
            effects.insert(effects.end(), stopped.begin(), stopped.end());
            continue;
        }
        if (message.kind == RunMessage::Kind::BrokenRule)
            effects.push_back(Plain(FormEffect::Kind::Beep));
        AddFailedLines(effects);
        effects.push_back({.kind = FormEffect::Kind::Message,
                           .caption = Caption::DistanceA,
                           .text = RunMessageText(message, presentation)});
    }
    // A run cut short by an error has not ended, so its outcome is not consulted and no display is
    // scheduled.
    if (calculation.ended && RunCompleted(calculation.outcome))
        effects.push_back(Plain(FormEffect::Kind::EnableTimer));
    return effects;
}

void ApplyEffect(const FormEffect& effect, Form& form) {
    switch (effect.kind) {
        case FormEffect::Kind::Caption:
            form.SetCaption(effect.caption, effect.text);
            break;
        case FormEffect::Kind::Beep:
            form.Beep();
            break;
        case FormEffect::Kind::Message:
            form.ShowMessage(effect.text);
            break;
        case FormEffect::Kind::EnableTimer:
            form.EnableTimer();
            break;
        case FormEffect::Kind::DisableTimer:
            form.DisableTimer();
            break;
    }
}

void ApplyEffects(const FormEffects& effects, Form& form) {
    for (const FormEffect& effect : effects) ApplyEffect(effect, form);
}

RunOutcome CalculateCommand(CalculationState& state, Form& form, const Presentation& presentation) {
    ShowResultsPending(form);
    // Writes straight into the state's DesignValues. If a text cannot be read, the error leaves
    // from here with the placeholders still shown and no calculation started.
    ReadDesignValues(
        FieldTexts(form), presentation.decimal, state.DesignValues,
        [&](double distanceA) { ApplyEffect(DistanceAEffect(distanceA, presentation), form); });
    // Declared outside the try block so that the handler can still show the messages gathered
    // before an error.
    Calculation calculation;
    try {
        CalculateDesignInto(state, state.DesignValues, calculation);
    } catch (...) {
        ApplyEffects(CalculationEffects(calculation, presentation), form);
        throw;
    }
    // The pop_back below relies on the stop's message being the last in the list. Without that
    // message, CalculationEffects adds neither the stop's box nor its DisableTimer, and the
    // exception alone reports the stop.
    if (calculation.outcome == RunOutcome::Stopped) {
        // Here a stop ends the command as an error does, after what was said before it.
        calculation.messages.pop_back();
        calculation.ended = false;
        ApplyEffects(CalculationEffects(calculation, presentation), form);
        throw ECalculationStopped();
    }
    ApplyEffects(CalculationEffects(calculation, presentation), form);
    return calculation.outcome;
}

void ShowResultsPending(Form& form) {
    ApplyEffects(PendingEffects(), form);
}

// Rewrites only the first two result rows; the others read "x" because ShowResultsPending set them
// when the run started.
void ShowRunStopped(Form& form) {
    ApplyEffects(StoppedEffects(), form);
}

PanelTexts::PanelTexts() {
    for (int i = 0; i < kCaptionCount; ++i)
        captions[static_cast<Caption>(i)] = std::string(InitialCaption(static_cast<Caption>(i)));
}

// The panel is not cleared first: messages are appended, so a panel used twice also keeps the
// boxes of the earlier run.
RunOutcome CalculateOnPanel(CalculationState& state, const std::map<Field, std::string>& texts,
                            const Presentation& presentation, PanelTexts& panel) {
    // The form and the command must get the same state, since the form displays the results that
    // the command writes there.
    PanelForm form(state, texts, presentation, panel);
    return CalculateCommand(state, form, presentation);
}

}  // namespace zyk
