// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window without a screen. For zyk-calc and the stock-size chooser: field texts from the
// defaults and whoever sets them, captions and messages collected, and the delayed display
// shown at once from the state it runs with. For the window's commands run off the GUI thread:
// every effect is also recorded in order (and handed to `onEffect` as it happens), and with
// DeferDisplay the display is left to the window's own timer.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "calculation_state.h"
#include "form.h"

namespace zyk {

// One call a command made on the form, in the order it made them.
struct FormEffect {
    enum class Kind { Text, Caption, Beep, Message, EnableTimer, DisableTimer };
    Kind kind;
    int which = 0;     // the Field or Caption of a Text or Caption effect
    std::string text;  // the text of a Text, Caption or Message effect
    bool operator==(const FormEffect&) const = default;
};

class CaptureForm : public Form {
  public:
    explicit CaptureForm(const CalculationState& state);

    // Field texts as a snapshot of a window gives them; not recorded as effects.
    void LoadTexts(const std::map<Field, std::string>& texts);
    // EnableTimer records the effect only: whoever replays the effects runs the display later.
    void DeferDisplay() { deferDisplay_ = true; }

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
    // Label26 and every result line as they stand.
    const std::map<Caption, std::string>& Captions() const { return captions_; }
    const std::vector<std::string>& Messages() const { return messages_; }
    void AddMessage(const std::string& text) { messages_.push_back(text); }
    bool Beeped() const { return beeped_; }
    bool Displayed() const { return displayed_; }
    // Every effect so far, in order.
    const std::vector<FormEffect>& Effects() const { return effects_; }
    // Called with each effect as it is recorded, on the thread that runs the command.
    std::function<void(const FormEffect&)> onEffect;
    // What the file dialogs answer: the path given on the command line, if any.
    std::optional<std::string> openPath, savePath;

  private:
    void Record(FormEffect effect);

    const CalculationState* state_;
    std::vector<FormEffect> effects_;
    bool deferDisplay_ = false;
    std::map<Field, std::string> texts_;
    std::map<Caption, std::string> captions_;
    std::vector<std::string> messages_;
    bool beeped_ = false;
    bool displayed_ = false;
};

}  // namespace zyk
