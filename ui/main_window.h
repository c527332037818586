// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: every control of the calculator, and the Form the commands of core/ and
// files/ run against. Calculer, Ouvrir and a file named on the command line run on a worker
// against a recording form fed with a snapshot of the field texts (BackgroundTask); the window
// carries out the recorded effects in order as they arrive, a box holding back the effects
// after it until it is closed. A completed run is announced with its finished state.

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "calculation.h"
#include "calculation_state.h"
#include "capture_form.h"
#include "form.h"

class QAction;
class QCloseEvent;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QTimer;

namespace zyk::ui {

class AutoSizeLabel;
class BackgroundTask;
class StockChooserWindow;
class IlluminationWindow;
class PlanWindow;
struct BuildSheetContent;
class EyepieceWindow;

// The title of every box the program shows.
QString ApplicationTitle();

// A run of the main window that completed (shown, or shown with the tube warning): the
// calculation state it finished with (Control.stop null) and the field texts it was calculated
// from. Shared and never changed, so that any window may keep it and read it on any thread.
struct CompletedDesign {
    zyk::CalculationState state;
    std::map<zyk::Field, std::string> texts;
};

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

    // The one calculation state of the program: its records carry over from run to run. A run
    // works on a copy, which becomes this state when the worker has ended.
    const zyk::CalculationState& State() const { return state_; }
    zyk::CalculationState& State() { return state_; }

    // The directory both file dialogs open in.
    void SetDialogDirectory(const QString& directory);
    QString DialogDirectory() const;

    // Runs the window's commands off the GUI thread; its progress dialog, its stop flag.
    BackgroundTask& Background() { return *task_; }
    // From the click of Calculer (or the choice of Ouvrir) until the last recorded effect has
    // been carried out and its boxes closed.
    bool RunGoingOn() const { return static_cast<bool>(run_); }

    // The last completed run, null before any.
    std::shared_ptr<const CompletedDesign> LastCompleted() const { return lastCompleted_; }

    // Event handlers, named after their control and event. Calculer and Ouvrir start their run
    // and return; runFinished() tells its end.
    void calculer1Click();
    void Timer1Timer();
    void Ouvrir1Click();
    void Enregistrer1Click();
    void Enregistrersous1Click();
    void Annuler1Click();
    void Apropos1Click();
    void Choixsecondaire1Click();
    void Eclairement1Click();
    void Plan1Click();
    // The build sheet of the last completed design, collected on a worker (progress dialog,
    // "Annuler"), then printed or written.
    void Imprimerfiche1Click();
    void Exporterfiche1Click();

    // The sheet's dialogs, virtual so that tests can answer them: the system's print dialog on
    // `printer` (false when cancelled), and the PDF's save dialog (empty when cancelled).
    virtual bool ExecutePrintDialog(QPrinter& printer);
    virtual QString ExecuteSheetSaveDialog();
    // Collects the sheet's content on the worker; busy from the command until its end.
    BackgroundTask& SheetTask() { return *sheetTask_; }
    void Mesoculaires1Click();

    // A design file named on the command line, opened as "Ouvrir" opens the chosen file.
    void OpenDesignFile(const std::string& path);

  public slots:
    // Writes these fields and calculates, as if the user had typed them and pressed Calculer;
    // ignored while a run goes on.
    void ApplyAndCalculate(const std::map<zyk::Field, std::string>& changes);

  signals:
    // A run completed; not sent for a run refused, stopped or ended by an error.
    void designCompleted(std::shared_ptr<const CompletedDesign> design);
    void runStarted();
    // The run's last effect has been carried out (its boxes closed), whatever its end.
    void runFinished();

  protected:
    // Closing the window during a run stops it and ends the program once the worker has ended.
    void closeEvent(QCloseEvent* event) override;

    enum class BoxKind { Message, Error };
    // A box shown during the replay of a run: `closed` is called once it has been closed. The
    // window's own opens it and returns at once (no nested event loop); tests may answer it.
    virtual void OpenBox(BoxKind kind, const std::string& text, std::function<void()> closed);

  private:
    struct Run;

    std::map<zyk::Field, std::string> FieldTexts() const;
    void PlaceBeside(QWidget& window) const;
    // A further window's first showing: its remembered place (kept under `key`), or beside.
    void PlaceFirstTime(QWidget& window, const QString& key);
    static void Present(QWidget& window);

    void CreateControls();
    void CreateMenu();
    void CreateDialogsAndTimer();
    void SetTabOrder();
    void ConnectHandlers();

    // Runs one command on the GUI thread; an error it raises ends it and is shown in the
    // error box.
    template <class Handler>
    void Guarded(Handler handler) noexcept;

    // Starts `command` on the worker against a recording form holding the field texts, on a
    // copy of the state. False (nothing done) while a run goes on.
    using Command = std::function<std::optional<zyk::RunOutcome>(zyk::CalculationState&,
                                                                 zyk::CaptureForm&)>;
    bool StartRun(Command command);
    void WorkEnded(std::exception_ptr failure);
    // Carries out the effects that have arrived, up to the next box.
    void Replay();
    void Carry(const zyk::FormEffect& effect);
    void EndRun();
    void SetCommandsEnabled(bool enabled);
    // Collects the last completed design's sheet off the GUI thread, then hands it to
    // `deliver` on the GUI thread; nothing when stopped.
    void StartSheet(std::function<void(const BuildSheetContent&)> deliver);
    // The folder of the design file last opened or saved: remembered, and the dialogs' next.
    void NoteFileFolder();
    // Quitter or closing during a run: stop it and quit once the worker has ended.
    void QuitWhenRunEnds();
    // Timer1's tick. During a run the display waits for its end, as a timer tick waits for the
    // end of a command.
    void DisplayTimerElapsed();

    zyk::CalculationState state_;
    std::shared_ptr<Run> run_;  // the run going on, null for none
    bool boxOpen_ = false;      // the replay waits for a box to be closed
    bool displayDeferred_ = false;  // Timer1 ticked during the run; counts as still running
    bool quitWhenRunEnds_ = false;
    std::shared_ptr<const CompletedDesign> lastCompleted_;
    QPointer<QWidget> focusBeforeRun_;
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
    QAction* Plan1 = nullptr;
    QAction* Imprimerfiche1 = nullptr;
    QAction* Exporterfiche1 = nullptr;
    PlanWindow* plan_ = nullptr;
    bool commandsEnabled_ = true;
    QAction* Mesoculaires1 = nullptr;
    StockChooserWindow* chooser_ = nullptr;
    IlluminationWindow* illumination_ = nullptr;
    EyepieceWindow* eyepieces_ = nullptr;

    QFileDialog* OpenDialog1 = nullptr;
    QFileDialog* SaveDialog1 = nullptr;
    QTimer* Timer1 = nullptr;
    // Last members: destroyed first, they stop and wait for a worker still going.
    std::unique_ptr<BackgroundTask> sheetTask_;
    std::unique_ptr<BackgroundTask> task_;
};

}  // namespace zyk::ui
