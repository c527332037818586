// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording_form.h"
#include "design_names.h"

namespace zyk::test {

// Keeps a whole form in memory: the maps hold the current texts and captions, while the acting
// calls also append a line to `effects`, so a test can compare order as well as content. The
// constructor fills the maps directly, which leaves `effects` empty, and gives the lookups with
// at() an entry for each field and caption counted.
RecordingForm::RecordingForm() {
    for (int i = 0; i < kFieldCount; ++i)
        texts_[static_cast<Field>(i)] = std::string(DefaultText(static_cast<Field>(i)));
    for (int i = 0; i < kCaptionCount; ++i)
        captions_[static_cast<Caption>(i)] = std::string(InitialCaption(static_cast<Caption>(i)));
}

std::string RecordingForm::Text(Field field) const {
    return texts_.at(field);
}

// Texts a test sets up itself are recorded too, so two forms compared by effects need the same
// setup calls.
void RecordingForm::SetText(Field field, const std::string& text) {
    texts_[field] = text;
    effects.push_back("text " + std::string(FieldName(field)) + "=" + text);
}

void RecordingForm::SetCaption(Caption caption, const std::string& text) {
    captions_[caption] = text;
    effects.push_back("caption " + std::string(CaptionName(caption)) + "=" + text);
}

void RecordingForm::Beep() {
    effects.push_back("beep");
}

void RecordingForm::ShowMessage(const std::string& text) {
    messages.push_back(text);
    effects.push_back("message " + text);
}

void RecordingForm::EnableTimer() {
    timerEnabled = true;
    effects.push_back("timer on");
}

void RecordingForm::DisableTimer() {
    timerEnabled = false;
    effects.push_back("timer off");
}

std::optional<std::string> RecordingForm::ExecuteOpenDialog() {
    effects.push_back("open dialog");
    // An empty queue and a queued nullopt both mean cancelled, but only the second uses up an
    // answer.
    if (openAnswers.empty()) return std::nullopt;
    auto answer = openAnswers.front();
    openAnswers.pop_front();
    return answer;
}

std::optional<std::string> RecordingForm::ExecuteSaveDialog() {
    effects.push_back("save dialog");
    if (saveAnswers.empty()) return std::nullopt;
    auto answer = saveAnswers.front();
    saveAnswers.pop_front();
    return answer;
}

std::string RecordingForm::CaptionText(Caption caption) const {
    return captions_.at(caption);
}

}  // namespace zyk::test
