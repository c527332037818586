#pragma once
// A Form for a command running on a BackgroundRun's worker: every call is carried out by the
// real form on the GUI thread while the worker waits, so the command sees the same answers and
// leaves the same effects, in the same order, as when it runs on the GUI thread.

#include "background_run.h"
#include "form.h"

namespace zyk::ui {

class FormRelay : public zyk::Form {
  public:
    FormRelay(BackgroundRun& run, zyk::Form& target) : run_(run), target_(target) {}

    std::string Text(zyk::Field field) const override;
    void SetText(zyk::Field field, const std::string& text) override;
    void SetCaption(zyk::Caption caption, const std::string& text) override;
    void Beep() override;
    void ShowMessage(const std::string& text) override;
    void EnableTimer() override;
    void DisableTimer() override;
    std::optional<std::string> ExecuteOpenDialog() override;
    std::optional<std::string> ExecuteSaveDialog() override;

  private:
    BackgroundRun& run_;
    zyk::Form& target_;
};

}  // namespace zyk::ui
