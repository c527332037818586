// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal_form.h"

#include "results_text.h"

namespace zyk::cli {

// Stands in for the window when a calculation runs from a terminal. It starts with the default
// field texts and initial captions, then keeps what the calculation writes, so that captions can
// be read back afterwards. Messages are collected in order, and the dialogs answer with preset
// paths.
TerminalForm::TerminalForm() {
    for (int i = 0; i < kFieldCount; ++i)
        texts_[static_cast<Field>(i)] = std::string(DefaultText(static_cast<Field>(i)));
    for (int i = 0; i < kCaptionCount; ++i)
        captions_[static_cast<Caption>(i)] = std::string(InitialCaption(static_cast<Caption>(i)));
}

std::string TerminalForm::Text(Field field) const {
    return texts_.at(field);
}

void TerminalForm::SetText(Field field, const std::string& text) {
    texts_[field] = text;
}

void TerminalForm::SetCaption(Caption caption, const std::string& text) {
    captions_[caption] = text;
}

void TerminalForm::Beep() {
    beeped_ = true;
}

void TerminalForm::ShowMessage(const std::string& text) {
    messages_.push_back(text);
}

// Nobody waits in a terminal: the display the window shows 350 ms later comes at once.
void TerminalForm::EnableTimer() {
    // Runs to its end before EnableTimer returns; displayed_ is set afterwards, so it stays
    // unchanged if this call throws.
    Timer1Timer(*this);
    displayed_ = true;
}

// Nothing is left pending to cancel, as EnableTimer runs the display itself.
void TerminalForm::DisableTimer() {}

std::optional<std::string> TerminalForm::ExecuteOpenDialog() {
    return openPath;
}

std::optional<std::string> TerminalForm::ExecuteSaveDialog() {
    return savePath;
}

std::string TerminalForm::CaptionText(Caption caption) const {
    return captions_.at(caption);
}

}  // namespace zyk::cli
