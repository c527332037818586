// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: every control of the calculator, and the Form the commands of core/ and
// files/ run against. Its handlers are one-line calls into those layers, each behind the one
// error wrapper that plays the application's default error display.

#include <QMainWindow>
#include <array>
#include <map>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "calculation_state.h"
#include "form.h"

class QAction;
class QCloseEvent;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace zyk::ui {

class AutoSizeLabel;
class StockChooserWindow;
class IlluminationWindow;
class BackgroundRun;

// The title of every box the program shows.
QString ApplicationTitle();

class TForm2 : public QMainWindow, public zyk::Form {
    Q_OBJECT

  public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    // zyk::Form. The boxes and dialogs are virtual so that tests can answer them.
    std::string Text(zyk::Field field) const override;
    void SetText(zyk::Field field, const std::string& text) override;
    void SetCaption(zyk::Caption caption, const std::string& text) override;
    void Beep() override;
    void ShowMessage(const std::string& text) override;
    void EnableTimer() override;
    void DisableTimer() override;
    std::optional<std::string> ExecuteOpenDialog() override;
    std::optional<std::string> ExecuteSaveDialog() override;

    // The error box of an error that ended a command: error icon, the application title, OK.
    // `text` already carries the full-stop rule.
    virtual void ShowErrorBox(const std::string& text);

    // The one calculation state of the program: its records carry over from run to run.
    zyk::CalculationState& State() { return state_; }

    // The directory both file dialogs open in first.
    void SetDialogDirectory(const QString& directory);

    // Runs the calculations of the window's commands off the GUI thread.
    BackgroundRun& Background() { return *run_; }

    // Event handlers, named after their control and event. Calculer and Ouvrir return when
    // their command has ended, though it runs on a worker while the window keeps painting.
    void calculer1Click();
    void Timer1Timer();
    void Ouvrir1Click();
    void Enregistrer1Click();
    void Enregistrersous1Click();
    void Annuler1Click();
    void Apropos1Click();
    void Choixsecondaire1Click();
    void Eclairement1Click();

    // The field texts of the last Calculer or Open, which the other windows follow.
    std::map<zyk::Field, std::string> CalculatedTexts() const { return calculatedTexts_; }

    // A design file named on the command line, opened as "Ouvrir" opens the chosen file.
    void OpenDesignFile(const std::string& path);

  signals:
    void designCalculated();

  protected:
    // Closing the window during a run stops it and ends the program once the worker has ended.
    void closeEvent(QCloseEvent* event) override;

  private:
    std::map<zyk::Field, std::string> FieldTexts() const;
    void NoteCalculatedTexts();
    void PlaceBeside(QWidget& window) const;

    void CreateControls();
    void CreateMenu();
    void CreateDialogsAndTimer();
    void SetTabOrder();
    void ConnectHandlers();

    // Runs one command; an error it raises ends it and is shown in the error box.
    template <class Command>
    void Guarded(Command command) noexcept;

    // Runs a command on the worker against a relay of this form and returns when it ends;
    // a stopped run shows its "x" and the stop message, an error is rethrown here.
    void RunInBackground(const std::function<void(zyk::Form&)>& command);
    // Quitter or closing during a run: stop it and quit once it has ended.
    void QuitWhenRunEnds();
    // Timer1's tick. While the worker computes the records are not ours to read: the display
    // waits for the end of the run, as a timer tick waits for the end of a command.
    void DisplayTimerElapsed();
    void ShowDeferredDisplay();

    zyk::CalculationState state_;
    // After state_: destroyed first, it stops and waits for a work that still uses the state.
    std::unique_ptr<BackgroundRun> run_;
    bool displayDeferred_ = false;  // Timer1 ticked during the run; counts as still running
    bool quitWhenRunEnds_ = false;
    std::array<QLineEdit*, zyk::kFieldCount> fields_{};
    std::array<AutoSizeLabel*, zyk::kCaptionCount> captions_{};

    QWidget* client_ = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QPushButton* calculer = nullptr;
    QPushButton* annuler = nullptr;
    QLabel* Image1 = nullptr;

    QAction* Ouvrir1 = nullptr;
    QAction* Enregistrer1 = nullptr;
    QAction* Enregistrersous1 = nullptr;
    QAction* Quitter1 = nullptr;
    QAction* Apropos1 = nullptr;
    QAction* Choixsecondaire1 = nullptr;
    QAction* Eclairement1 = nullptr;
    StockChooserWindow* chooser_ = nullptr;
    IlluminationWindow* illumination_ = nullptr;
    std::map<zyk::Field, std::string> calculatedTexts_;

    QFileDialog* OpenDialog1 = nullptr;
    QFileDialog* SaveDialog1 = nullptr;
    QTimer* Timer1 = nullptr;
};

}  // namespace zyk::ui
