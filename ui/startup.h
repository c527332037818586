#pragma once
// Start-up steps of the program that tests also run: where the file dialogs open first, and
// showing the window centred.

#include <QString>

class QWidget;

namespace zyk::ui {

class TForm2;

// The directory of a program path: everything before its last "/", or "/" for a program in
// the root; empty when the path holds no "/".
QString DialogDirectoryOf(const QString& programPath);

// Points both file dialogs of `window` at the running program's own directory.
void InitDialogDirectories(TForm2& window);

// Shows `window` centred on its screen.
void ShowCentred(QWidget& window);

}  // namespace zyk::ui
