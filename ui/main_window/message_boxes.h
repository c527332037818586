// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's boxes and the file dialogs as the main window shows them: titled
// "ZYK-ZAZIDUZAVU", the core's CR LF texts shown as lines, and the floating-point flags that
// Qt's own arithmetic leaves cleared once the user has answered.

#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "main_window/calculation_run.h"

class QFileDialog;
class QWidget;

namespace zyk::ui {

// The program's texts use CR LF between lines; a Qt label wants LF alone.
QString BoxText(const std::string& text);

// A box with the text and OK, run to its close (exec(): a display already scheduled still
// fires meanwhile); the error icon for an error.
void RunBox(QWidget* parent, BoxKind kind, const std::string& text);

// The same box opened modal to `parent` without an event loop of its own; `closed` runs once
// the user has closed it (objectName "BoiteMessage").
void OpenBox(QWidget* parent, BoxKind kind, const std::string& text, std::function<void()> closed);

// Runs a file dialog; the chosen file in the system's encoding of the name, nothing when
// cancelled.
std::optional<std::string> RunFileDialog(QFileDialog* dialog);

}  // namespace zyk::ui
