// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A Form for tests: field texts in memory, every effect recorded in order.

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "form.h"

namespace zyk::test {

class RecordingForm : public Form {
  public:
    RecordingForm();  // every field at the window's default text, every label "."

    std::string Text(Field field) const override;
    void SetText(Field field, const std::string& text) override;
    void SetCaption(Caption caption, const std::string& text) override;
    void Beep() override;
    void ShowMessage(const std::string& text) override;
    void EnableTimer() override;
    void DisableTimer() override;
    std::optional<std::string> ExecuteOpenDialog() override;
    std::optional<std::string> ExecuteSaveDialog() override;

    std::string CaptionText(Caption caption) const;
    // Effects in order: "caption FocalRatio=Calcul", "beep", "message ...", "timer on", "timer off",
    // "text PrimaryDiameter=300", "open dialog", "save dialog".
    std::vector<std::string> effects;
    std::vector<std::string> messages;
    bool timerEnabled = false;
    // Answers of the next dialogs, front first; an empty deque answers "cancelled".
    std::deque<std::optional<std::string>> openAnswers, saveAnswers;

  private:
    std::map<Field, std::string> texts_;
    std::map<Caption, std::string> captions_;
};

}  // namespace zyk::test
