// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Answers the real modal boxes and dialogs of the window: waits until the next one is open,
// lets the test inspect it (and work while it is open), then closes it.

#include <QString>
#include <functional>

class QDialog;
class QFileDialog;
class QWidget;

namespace zyk::ui::test {

// When the next modal dialog opens, runs `handle` on it; `handle` must close it (accept or
// click a button). A dialog still open after `handle` is rejected, failing the test.
void WhenNextDialogOpens(QWidget& owner, std::function<void(QDialog&)> handle);

// Types `path` into a file dialog's name box and presses Return, as a user would.
void TypeFileName(QFileDialog& dialog, const QString& path);

// When the next file dialog opens, keeps the file it offers in `offered` (when given), then
// answers `path`.
void AnswerNextFileDialog(QWidget& owner, const QString& path, QString* offered = nullptr);

}  // namespace zyk::ui::test
