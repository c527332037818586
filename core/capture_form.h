// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window without a screen, for zyk-calc and the stock-size chooser: field texts from the
// defaults and whoever sets them, captions and messages collected, and the delayed display
// shown at once from the state it runs with.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "calculation_state.h"
#include "form.h"

namespace zyk {

class CaptureForm : public Form {
  public:
    explicit CaptureForm(const CalculationState& state);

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
    const std::vector<std::string>& Messages() const { return messages_; }
    void AddMessage(const std::string& text) { messages_.push_back(text); }
    bool Beeped() const { return beeped_; }
    bool Displayed() const { return displayed_; }
    // What the file dialogs answer: the path given on the command line, if any.
    std::optional<std::string> openPath, savePath;

  private:
    const CalculationState* state_;
    std::map<Field, std::string> texts_;
    std::map<Caption, std::string> captions_;
    std::vector<std::string> messages_;
    bool beeped_ = false;
    bool displayed_ = false;
};

}  // namespace zyk
