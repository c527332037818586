// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real window with its boxes and dialogs answered by the test: messages, error boxes and
// beeps are recorded in order, dialogs take their answers from queues.

#include <gtest/gtest.h>
#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "calculer_run.h"
#include "design_file_text.h"
#include "app/app_context.h"
#include "main_window/main_window.h"

class QLabel;
class QLineEdit;
class QWidget;

// Readable QString and QSize values in test failures.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QSize& size, std::ostream* out) {
    *out << size.width() << " x " << size.height();
}

namespace zyk::ui::test {

// The helpers every suite shares, under the names the window tests use.
using zyk::test::CalculerRun;
using zyk::test::RunCalculer;
using zyk::test::WriteDesignFile;

// A design file's bytes (zyk::test::DesignFileText), for the tests that write it with Qt.
QByteArray ZykFile(const std::map<Field, std::string>& texts = {});

class ScriptedWindow : public MainWindow {
  public:
    ScriptedWindow();

    void Beep() override;
    void ShowMessage(const std::string& text) override;
    void ShowErrorBox(const std::string& text) override;
    std::optional<std::string> ExecuteOpenDialog() override;
    std::optional<std::string> ExecuteSaveDialog() override;
    // The boxes of a run's replay: answered at once, through ShowMessage and ShowErrorBox.
    void OpenBox(BoxKind kind, const std::string& text, std::function<void()> closed) override;
    // "ask save changes", answered from saveChangesAnswers (none left: "Ne pas enregistrer").
    SaveChanges AskToSaveChanges() override;

    // "beep", "message <text>", "error <text>", "open dialog", "save dialog", "ask save
    // changes", in order.
    std::vector<std::string> effects;
    std::vector<std::string> messages;
    std::vector<std::string> errors;
    // Answers of the next dialogs, front first; none left answers "cancelled".
    std::deque<std::optional<std::string>> openAnswers, saveAnswers;
    std::deque<SaveChanges> saveChangesAnswers;
    // Runs while a message "box" is open, before it is closed.
    std::function<void(const std::string&)> whileMessageOpen;
};

// Controls found by name; a missing one fails the test and throws, ending it.
QLineEdit* Edit(QWidget& window, const QString& name);
QLabel* Label(QWidget& window, const QString& name);
QString Caption(QWidget& window, const QString& name);

// Whether the label `name` of a window beside the main one stands whole in it: as tall as its
// wrapped lines need at its width, inside the window, overlapped by none of the window's other
// controls (its table, its buttons).
::testing::AssertionResult StandsWhole(QWidget& window, const QString& name);

// Replaces a field's text by typing, as a user would.
void Type(QWidget& window, const QString& field, const QString& text);
// Clicks a push button with the mouse. A click that starts a run of the main window returns
// once that run has finished, its last effect carried out.
void Click(QWidget& window, const QString& button);
// Chooses a menu item; as Click for a run it starts.
void Choose(QWidget& window, const QString& action);
// Waits (through the event loop) until the window's run, if any, has finished.
bool WaitForRunEnd(MainWindow& window);

// The seventeen result labels, top to bottom.
std::vector<QString> ResultNames();
// Every result label's caption, top to bottom.
std::vector<QString> ResultCaptions(QWidget& window);
// Waits (through the event loop) until `name` shows `text`.
bool WaitForCaption(QWidget& window, const QString& name, const QString& text);

// The pending panel: "Calcul", "en cours ..." and fifteen "x".
std::vector<QString> PendingPanel();
// Seventeen "x".
std::vector<QString> FailedPanel();

// Lets the event loop carry out what is already on its way (queued calls, a work's end) until
// `idle` holds and a pass over the posted events changes nothing: what a test waits for before
// it checks that nothing more was computed. No fixed pause; false when that takes over
// `timeoutMs`.
bool WaitUntilSettled(const std::function<bool()>& idle, int timeoutMs = 20000);

// Once the progress dialog of the window's run is up, presses its "Annuler".
void CancelWhenTheProgressDialogIsUp(MainWindow& window);

// A program run to its end without a display, as from a terminal. Its settings are those of
// `configHome` (XDG_CONFIG_HOME: QSettings' file is ZYK/ZYK-ZAZIDUZAVU.conf there), an empty
// folder of its own when none is given: never the user's. It runs under the C.UTF-8 locale,
// where ZYK speaks French, unless `locale` ("NAME=value" entries) says otherwise.
struct ProcessRun {
    int status = -1;
    QString out, err;
};
ProcessRun Program(const QString& program, const QStringList& args,
                   const QString& configHome = QString(), const QStringList& locale = {});

// A PDF's page count (pdfinfo; -1 when unreadable) and its text (pdftotext).
int PdfPages(const QString& path);
QString PdfText(const QString& path);

}  // namespace zyk::ui::test
