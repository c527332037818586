// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: every control of the calculator, and the Form the commands of core/ and
// files/ run against. Calculer, Ouvrir and a file named on the command line calculate on a
// worker; the calculation comes back to the GUI thread and is shown through the core's adapter
// (calculation_run.h). A completed run is announced with its finished state (CompletedDesign),
// which the further windows and the build sheet start from.
//
// Its code: main_window.cpp (the handlers and the Form), window_layout.cpp (every control's
// place, caption and colour), further_windows.cpp (opening the windows beside it),
// sheet_commands.cpp (the build sheet printed or exported), message_boxes.h (its boxes).

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calculation_state.h"
#include "design_rows.h"
#include "drawing/completed_design.h"
#include "errors.h"
#include "form.h"
#include "main_window/calculation_run.h"
#include "numbers.h"
#include "trace_words.h"

class QAction;
class QCloseEvent;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPrinter;
class QPushButton;
class QShortcut;
class QTimer;

namespace zyk::ui {

class AppContext;
class AutoSizeLabel;
class BackgroundTask;
class StockChooserWindow;
class IlluminationWindow;
class PlanWindow;
struct BuildSheetContent;
class EyepieceWindow;

class MainWindow : public QMainWindow, public zyk::Form {
    Q_OBJECT

  public:
    // The window of `app`, which the windows beside it share; without one, its own.
    explicit MainWindow(AppContext& app, QWidget* parent = nullptr);
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;
    AppContext& App() { return app_; }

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

    // "Enregistrer les modifications ?" with Enregistrer, Ne pas enregistrer and Annuler, asked
    // before Quitter, the window's close or Ouvrir drop a changed design. Tests answer it.
    enum class SaveChanges { Save, Discard, Cancel };
    virtual SaveChanges AskToSaveChanges();

    // The one calculation state of the program: its records carry over from run to run. A run
    // works on a copy, which becomes this state when the worker has ended.
    const zyk::CalculationState& State() const { return state_; }
    zyk::CalculationState& State() { return state_; }

    // The directory both file dialogs open in.
    void SetDialogDirectory(const QString& directory);
    QString DialogDirectory() const;

    // Runs the window's commands off the GUI thread; its progress dialog, its stop flag.
    BackgroundTask& Background() { return *task_; }
    // From the click of Calculer (or the choice of Ouvrir) until the run's last effect has been
    // carried out and its boxes closed.
    bool RunGoingOn() const { return run_->Going(); }

    // The last completed run, null before any.
    std::shared_ptr<const CompletedDesign> LastCompleted() const { return lastCompleted_; }

    // Event handlers, named after their control and event. Calculer and Ouvrir start their run
    // and return; runFinished() tells its end.
    void CalculateCommand();
    void ShowDelayedResults();
    void OpenCommand();
    void SaveCommand();
    void SaveAsCommand();
    void QuitCommand();
    void AboutCommand();
    // "Langue / Language": the choice kept in the settings and the program's language changed
    // at once in every window; none for "Automatique", the environment's language.
    void ChooseLanguage(std::optional<zyk::Language> language);
    // "Unités / Units": the choice kept in the settings and the program's length unit changed at
    // once in every window; none for "Automatique", the system locale's.
    void ChooseUnit(std::optional<zyk::LengthUnit> unit);
    void ChooseSecondaryCommand();
    void FieldIlluminationCommand();
    void PlanCommand();
    // The build sheet of the last completed design, collected on a worker (progress dialog,
    // "Annuler"), then printed or written.
    void PrintSheetCommand();
    void ExportSheetCommand();

    // The sheet's dialogs, virtual so that tests can answer them: the system's print dialog on
    // `printer` (false when cancelled), and the PDF's save dialog (empty when cancelled).
    virtual bool ExecutePrintDialog(QPrinter& printer);
    virtual QString ExecuteSheetSaveDialog();
    // Collects the sheet's content on the worker; busy from the command until its end.
    BackgroundTask& SheetTask() { return *sheetTask_; }
    void MyEyepiecesCommand();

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
    // A change of the program's language: every text of the window in the new one.
    void changeEvent(QEvent* event) override;

    using BoxKind = zyk::ui::BoxKind;
    // A box shown during a run, or at the end of a work: `closed` is called once it has been
    // closed. The window's own opens it and returns at once (no nested event loop);
    // tests may answer it.
    virtual void OpenBox(BoxKind kind, const std::string& text, std::function<void()> closed);

  private:
    std::unique_ptr<AppContext> ownApp_;  // when none was given
    AppContext& app_;
    std::map<zyk::Field, std::string> FieldTexts() const;
    void PlaceBeside(QWidget& window) const;
    // Shows a window beside this one, made and wired by `make` on its first showing: it follows
    // the completed runs from then on, starting with the last one, and is placed where the
    // user left it last time (kept under `key`) or beside this window.
    template <class Window, class Make>
    void ShowFurther(QPointer<Window>& window, const QString& key, Make make);

    void CreateControls();
    void CreateMenu();
    // Every caption, title and menu text from its French key, in the program's language.
    void RetranslateControls();
    void Retranslate();
    void CreateDialogsAndTimer();
    void SetTabOrder();
    void ConnectHandlers();

    // Runs one command on the GUI thread; an error it raises ends it and is shown in the
    // error box.
    template <class Handler>
    void Guarded(Handler handler) noexcept;

    // Begins a run of Calculer or Ouvrir and holds the inputs and commands until its end. False
    // (nothing done) while a run or the sheet goes on.
    bool BeginRun();
    // The decimal separator the fields are read and the figures written with.
    char Separator() const;
    // The fields' lengths and the panel's figures shown as `presentation` says: the same
    // numbers, in its unit.
    void ShowLengthsAs(const Presentation& presentation);
    bool RunWorkEnded(const zyk::CalculationState& state);
    void RunEnded(const CalculationRun::End& end);
    void SetCommandsEnabled(bool enabled);
    // Collects the last completed design's sheet off the GUI thread, then hands it to
    // `deliver` on the GUI thread; nothing when stopped.
    void StartSheet(std::function<void(const BuildSheetContent&)> deliver);
    // The folder of the design file last opened or saved: remembered, and the dialogs' next.
    void NoteFileFolder();
    // Quitter or closing during a run: stop it and quit once the worker has ended.
    void QuitWhenRunEnds();
    // Whether the design may be dropped: unchanged since its file was opened or saved (or the
    // default design), saved now at the user's word, or let go by the user.
    bool MayDropDesign();
    // Ends the event loop, the design let go.
    void Quit();
    // displayTimer_'s tick. During a run the display waits for its end, as a timer tick waits for
    // the end of a command.
    void DisplayTimerElapsed();

    zyk::CalculationState state_;
    CalculationRun* run_ = nullptr;
    bool displayDeferred_ = false;  // displayTimer_ ticked during the run; counts as still running
    bool quitWhenRunEnds_ = false;
    bool dropAgreed_ = false;  // while quitting: the windows Qt closes ask nothing
    std::shared_ptr<const CompletedDesign> lastCompleted_;
    QPointer<QWidget> focusBeforeRun_;
    std::array<QLineEdit*, zyk::kFieldCount> fields_{};
    // How the length fields are shown, and for each the millimetre text behind the text last
    // shown: a length keeps its very number until the user types another.
    Presentation shown_;
    std::array<QString, zyk::kFieldCount> shownText_;
    std::array<std::string, zyk::kFieldCount> keptMillimetres_;
    bool panelShowsRecords_ = false;  // the result lines are those of state_'s records
    std::array<AutoSizeLabel*, zyk::kCaptionCount> captions_{};
    std::array<AutoSizeLabel*, zyk::kInputLabelCount> inputLabels_{};
    std::vector<AutoSizeLabel*> rowLabels_;  // the result rows' captions and notes, in order

    QWidget* client_ = nullptr;
    QGroupBox* inputsBox_ = nullptr;
    QGroupBox* resultsBox_ = nullptr;
    QGroupBox* designationBox_ = nullptr;
    QPushButton* calculer = nullptr;
    QPushButton* annuler = nullptr;
    QLabel* diagram_ = nullptr;

    QMenu* fileMenu_ = nullptr;
    QMenu* moreMenu_ = nullptr;
    QAction* openAction_ = nullptr;
    QAction* saveAction_ = nullptr;
    QAction* saveAsAction_ = nullptr;
    QAction* quitAction_ = nullptr;
    QAction* aboutAction_ = nullptr;
    QAction* chooseSecondaryAction_ = nullptr;
    QAction* fieldIlluminationAction_ = nullptr;
    QAction* planAction_ = nullptr;
    QAction* printSheetAction_ = nullptr;
    QAction* exportSheetAction_ = nullptr;
    // "Papier de la fiche": Automatique, A4, US Letter, kept in the settings.
    QMenu* paperMenu_ = nullptr;
    QAction* automaticPaperAction_ = nullptr;
    QAction* a4PaperAction_ = nullptr;
    QAction* letterPaperAction_ = nullptr;
    QAction* myEyepiecesAction_ = nullptr;
    QMenu* languageMenu_ = nullptr;
    QAction* automaticLanguageAction_ = nullptr;
    QAction* frenchAction_ = nullptr;
    QAction* englishAction_ = nullptr;
    QMenu* unitMenu_ = nullptr;
    QAction* automaticUnitAction_ = nullptr;
    QAction* millimetreAction_ = nullptr;
    QAction* inchAction_ = nullptr;
    QPointer<StockChooserWindow> chooser_;
    QPointer<IlluminationWindow> illumination_;
    QPointer<PlanWindow> plan_;
    QPointer<EyepieceWindow> eyepieces_;

    QFileDialog* OpenDialog1 = nullptr;
    QFileDialog* SaveDialog1 = nullptr;
    QTimer* displayTimer_ = nullptr;
    QShortcut* stopRun_ = nullptr;  // Escape during a run stops it, as in the progress dialog
    // Last members: destroyed first, they stop and wait for a worker still going.
    std::unique_ptr<BackgroundTask> sheetTask_;
    std::unique_ptr<BackgroundTask> task_;
};

template <class Handler>
void MainWindow::Guarded(Handler handler) noexcept {
    // Qt's own work may leave floating-point flags set; the core would take them for its own.
    zyk::ClearMathFlags();
    try {
        handler();
    } catch (const std::exception& error) {
        // The application's default handler: the command ends, the program goes on.
        try {
            ShowErrorBox(words::ErrorText(error));
        } catch (...) {
        }
    } catch (...) {
        try {
            ShowErrorBox(std::string());
        } catch (...) {
        }
    }
}

}  // namespace zyk::ui
