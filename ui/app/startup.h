// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Start-up steps of the program that tests also run: where the file dialogs open first,
// showing the window centred, and the design file named on the command line.

#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "translate.h"

class QWidget;

namespace zyk::ui {

class MainWindow;

// The directory of a program path: everything before its last "/", or "/" for a program in
// the root; empty when the path holds no "/".
QString DialogDirectoryOf(const QString& programPath);

// Points both file dialogs of `window` at DialogFolder() of the running program's own
// directory; `writable` says whether the user may write in a folder.
void InitDialogDirectories(MainWindow& window,
                           const std::function<bool(const QString&)>& writable = {});

// Shows `window` centred on its screen.
void ShowCentred(QWidget& window);

// The program's language in every window: the catalogue's texts (translate.h), Qt's own texts
// (file dialogs, progress dialog, standard buttons: its French translation, or its built-in
// English), then a LanguageChange to every window, which writes its texts again. False when
// French is asked for and Qt's French texts are not installed.
bool ApplyLanguage(zyk::Language language);

// Everything `zyk` does with its window before the event loop: the dialogs' directory, the
// window shown where it was last (centred the first time), then the design file, if any,
// opened as "Ouvrir" opens it.
void StartWindow(MainWindow& window, const std::optional<std::string>& designFile);

}  // namespace zyk::ui
