// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture_form.h"

#include "results_text.h"

namespace zyk {

// Stands in for the window: texts and captions live in maps seeded with the defaults, and the
// changes commands make go through Record, which keeps their order. Unless the display is
// deferred, enabling the timer runs it at once from the state pointed to, which must therefore
// outlive the form.
CaptureForm::CaptureForm(const CalculationState& state) : state_(&state) {
    for (int i = 0; i < kFieldCount; ++i)
        texts_[static_cast<Field>(i)] = std::string(DefaultText(static_cast<Field>(i)));
    for (int i = 0; i < kCaptionCount; ++i)
        captions_[static_cast<Caption>(i)] = std::string(InitialCaption(static_cast<Caption>(i)));
}

void CaptureForm::LoadTexts(const std::map<Field, std::string>& texts) {
    for (const auto& [field, text] : texts) texts_[field] = text;
}

void CaptureForm::Record(FormEffect effect) {
    effects_.push_back(effect);
    // The effect is stored first, so a callback reading Effects() already finds it. The reference
    // points into the vector and may dangle once another effect is recorded.
    if (onEffect) onEffect(effects_.back());
}

std::string CaptureForm::Text(Field field) const {
    return texts_.at(field);
}

void CaptureForm::SetText(Field field, const std::string& text) {
    texts_[field] = text;
    Record({FormEffect::Kind::Text, static_cast<int>(field), text});
}

void CaptureForm::SetCaption(Caption caption, const std::string& text) {
    captions_[caption] = text;
    Record({FormEffect::Kind::Caption, static_cast<int>(caption), text});
}

void CaptureForm::Beep() {
    beeped_ = true;
    Record({FormEffect::Kind::Beep, 0, {}});
}

void CaptureForm::ShowMessage(const std::string& text) {
    messages_.push_back(text);
    Record({FormEffect::Kind::Message, 0, text});
}

// Nobody waits in a terminal: the display the window shows 350 ms later comes at once.
void CaptureForm::EnableTimer() {
    Record({FormEffect::Kind::EnableTimer, 0, {}});
    // Leaves Displayed() false and the result captions as they were.
    if (deferDisplay_) return;
    Timer1Timer(*state_, *this);
    displayed_ = true;
}

void CaptureForm::DisableTimer() {
    Record({FormEffect::Kind::DisableTimer, 0, {}});
}

std::optional<std::string> CaptureForm::ExecuteOpenDialog() {
    return openPath;
}

std::optional<std::string> CaptureForm::ExecuteSaveDialog() {
    return savePath;
}

std::string CaptureForm::CaptionText(Caption caption) const {
    return captions_.at(caption);
}

}  // namespace zyk
