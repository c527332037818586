/*
 * Passes form calls made on a worker to the target form through BackgroundRun::OnGuiThread,
 * bringing answers back in a local variable that the lambda fills.
 */
#include "form_relay.h"

namespace zyk::ui {

std::string FormRelay::Text(zyk::Field field) const {
    std::string text;
    // The lambda writes to a local by reference, so this relies on OnGuiThread returning only
    // after the lambda has run.
    run_.OnGuiThread([&] { text = target_.Text(field); });
    return text;
}

void FormRelay::SetText(zyk::Field field, const std::string& text) {
    run_.OnGuiThread([&] { target_.SetText(field, text); });
}

void FormRelay::SetCaption(zyk::Caption caption, const std::string& text) {
    run_.OnGuiThread([&] { target_.SetCaption(caption, text); });
}

void FormRelay::Beep() {
    run_.OnGuiThread([&] { target_.Beep(); });
}

void FormRelay::ShowMessage(const std::string& text) {
    run_.OnGuiThread([&] { target_.ShowMessage(text); });
}

void FormRelay::EnableTimer() {
    run_.OnGuiThread([&] { target_.EnableTimer(); });
}

void FormRelay::DisableTimer() {
    run_.OnGuiThread([&] { target_.DisableTimer(); });
}

// An empty optional from the target's dialog reaches the command unchanged.
std::optional<std::string> FormRelay::ExecuteOpenDialog() {
    std::optional<std::string> path;
    run_.OnGuiThread([&] { path = target_.ExecuteOpenDialog(); });
    return path;
}

std::optional<std::string> FormRelay::ExecuteSaveDialog() {
    std::optional<std::string> path;
    run_.OnGuiThread([&] { path = target_.ExecuteSaveDialog(); });
    return path;
}

}  // namespace zyk::ui
