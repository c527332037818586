// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <exception>

#include "about.h"
#include "app/app_context.h"
#include "app/startup.h"
#include "calculation.h"
#include "drawing/texts.h"
#include "errors.h"
#include "file_commands.h"
#include "form_adapter.h"
#include "length_text.h"
#include "main_window/auto_size_label.h"
#include "main_window/message_boxes.h"
#include "number_text.h"
#include "numbers.h"
#include "results_text.h"
#include "settings/settings.h"
#include "trace_words.h"
#include "translate.h"
#include "validation.h"
#include "work/background_task.h"

namespace zyk::ui {

MainWindow::MainWindow(QWidget* parent) : MainWindow(*new AppContext, parent) {
    ownApp_.reset(&app_);
}

MainWindow::MainWindow(AppContext& app, QWidget* parent)
    : QMainWindow(parent),
      app_(app),
      sheetTask_(std::make_unique<BackgroundTask>()),
      task_(std::make_unique<BackgroundTask>()) {
    state_.Control.stop = &task_->StopFlag();
    setObjectName(QStringLiteral("mainWindow"));
    CreateMenu();
    CreateControls();
    CreateDialogsAndTimer();
    Retranslate();
    SetTabOrder();
    ConnectHandlers();
    run_ = new CalculationRun(
        *task_,
        {.texts = [this] { return FieldTexts(); },
         .state = [this]() -> zyk::CalculationState& { return state_; },
         .apply = [this](const zyk::FormEffect& effect) { zyk::ApplyEffect(effect, *this); },
         .openBox = [this](BoxKind kind, const std::string& text,
                           std::function<void()> closed) { OpenBox(kind, text, closed); },
         .workEnded = [this](const zyk::CalculationState& state) { return RunWorkEnded(state); },
         .ended = [this](const CalculationRun::End& end) { RunEnded(end); }},
        this);
    // Escape in the window stops a run as the progress dialog's does, for a keyboard user whose
    // desktop did not give the dialog the focus.
    stopRun_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    stopRun_->setContext(Qt::WindowShortcut);
    stopRun_->setEnabled(false);
    connect(stopRun_, &QShortcut::activated, task_.get(), &BackgroundTask::RequestStop);
    SetCommandsEnabled(true);  // the sheet's commands wait for a completed design
    // The default design's millimetres, shown in the program's unit.
    ShowLengthsAs(app_.Shown());
    // The first field in tab order has the focus when the window opens.
    fields_[static_cast<int>(zyk::Field::PrimaryDiameter)]->setFocus();
}

MainWindow::~MainWindow() {
    // The worker works on its own copies; stop it and let it end before the windows go.
    task_.reset();
    sheetTask_.reset();
}

void MainWindow::ConnectHandlers() {
    connect(calculer, &QPushButton::clicked, this, &MainWindow::CalculateCommand);
    connect(annuler, &QPushButton::clicked, this, &MainWindow::QuitCommand);
    connect(quitAction_, &QAction::triggered, this, &MainWindow::QuitCommand);
    connect(openAction_, &QAction::triggered, this, &MainWindow::OpenCommand);
    connect(saveAction_, &QAction::triggered, this, &MainWindow::SaveCommand);
    connect(saveAsAction_, &QAction::triggered, this, &MainWindow::SaveAsCommand);
    connect(aboutAction_, &QAction::triggered, this, &MainWindow::AboutCommand);
    connect(chooseSecondaryAction_, &QAction::triggered, this, &MainWindow::ChooseSecondaryCommand);
    connect(fieldIlluminationAction_, &QAction::triggered, this,
            &MainWindow::FieldIlluminationCommand);
    connect(planAction_, &QAction::triggered, this, &MainWindow::PlanCommand);
    connect(printSheetAction_, &QAction::triggered, this, &MainWindow::PrintSheetCommand);
    connect(exportSheetAction_, &QAction::triggered, this, &MainWindow::ExportSheetCommand);
    connect(myEyepiecesAction_, &QAction::triggered, this, &MainWindow::MyEyepiecesCommand);
    connect(automaticPaperAction_, &QAction::triggered, this, [] { KeepPaper(std::nullopt); });
    connect(a4PaperAction_, &QAction::triggered, this, [] { KeepPaper(SheetPaper::A4); });
    connect(letterPaperAction_, &QAction::triggered, this, [] { KeepPaper(SheetPaper::Letter); });
    connect(automaticLanguageAction_, &QAction::triggered, this,
            [this] { ChooseLanguage(std::nullopt); });
    connect(frenchAction_, &QAction::triggered, this,
            [this] { ChooseLanguage(zyk::Language::French); });
    connect(englishAction_, &QAction::triggered, this,
            [this] { ChooseLanguage(zyk::Language::English); });
    connect(displayTimer_, &QTimer::timeout, this, &MainWindow::DisplayTimerElapsed);
    connect(automaticUnitAction_, &QAction::triggered, this, [this] { ChooseUnit(std::nullopt); });
    connect(millimetreAction_, &QAction::triggered, this,
            [this] { ChooseUnit(zyk::LengthUnit::Millimetre); });
    connect(inchAction_, &QAction::triggered, this, [this] { ChooseUnit(zyk::LengthUnit::Inch); });
    connect(&app_, &AppContext::presentationChanged, this, [this] { ShowLengthsAs(app_.Shown()); });
}

std::map<zyk::Field, std::string> MainWindow::FieldTexts() const {
    return zyk::FieldTexts(*this);
}

// ---- a run of Calculer or Ouvrir ------------------------------------------------------------

bool MainWindow::BeginRun() {
    if (run_->Going() || sheetTask_->Busy()) return false;
    if (!run_->Begin()) return false;
    panelShowsRecords_ = false;
    focusBeforeRun_ = focusWidget();  // the window's own, even while a menu is open
    SetCommandsEnabled(false);
    emit runStarted();
    return true;
}

char MainWindow::Separator() const {
    return app_.Shown().decimal;
}

bool MainWindow::RunWorkEnded(const zyk::CalculationState& state) {
    if (quitWhenRunEnds_) {
        // Quitter or close: nothing more to show.
        Quit();
        return false;
    }
    // The records are the window's again: they carry over to the next run, a stopped one's as
    // far as it got, as when the run wrote into them directly.
    const std::atomic<bool>* stop = state_.Control.stop;
    state_ = state;
    state_.Control.stop = stop;
    return true;
}

void MainWindow::RunEnded(const CalculationRun::End& end) {
    SetCommandsEnabled(true);
    NoteFileFolder();  // a file opened
    // Disabling the focused field moved the focus away; it comes back where it was.
    if (focusBeforeRun_ && focusBeforeRun_->isEnabled()) focusBeforeRun_->setFocus();
    if (end.completed) {
        lastCompleted_ = MakeCompletedDesign(state_, FieldTexts());
        SetCommandsEnabled(true);  // the sheet's commands, now that there is a design
        emit designCompleted(lastCompleted_);
    }
    if (displayDeferred_) {
        displayDeferred_ = false;
        ShowDelayedResults();
    }
    emit runFinished();
}

void MainWindow::SetCommandsEnabled(bool enabled) {
    stopRun_->setEnabled(run_ && run_->Going());
    for (QLineEdit* field : fields_) field->setEnabled(enabled);
    calculer->setEnabled(enabled);
    // The language and the unit too: a run's boxes and texts come as it started.
    for (QAction* action :
         {openAction_, saveAction_, saveAsAction_, aboutAction_, automaticLanguageAction_,
          frenchAction_, englishAction_, automaticUnitAction_, millimetreAction_, inchAction_})
        action->setEnabled(enabled);
    // The sheet is that of a completed design, one at a time.
    const bool sheet = enabled && lastCompleted_ && !sheetTask_->Busy();
    for (QAction* action : {printSheetAction_, exportSheetAction_}) action->setEnabled(sheet);
}

void MainWindow::QuitWhenRunEnds() {
    quitWhenRunEnds_ = true;
    task_->RequestStop();
    if (!task_->Busy()) Quit();  // only boxes of the run were left
}

void MainWindow::Quit() {
    // Qt closes the windows as it quits: the design was let go already, nothing is asked again.
    dropAgreed_ = true;
    QCoreApplication::quit();
    dropAgreed_ = false;
}

bool MainWindow::MayDropDesign() {
    if (dropAgreed_ || !zyk::DesignChanged(state_, *this)) return true;
    switch (AskToSaveChanges()) {
        case SaveChanges::Discard:
            return true;
        case SaveChanges::Cancel:
            return false;
        case SaveChanges::Save:
            break;
    }
    // Saving is silent about a design it refuses; here the user asked for it, so say why. The
    // check reads into a copy: the records stay those of the last run.
    zyk::TDesignValues check = state_.DesignValues;
    std::string refused;
    try {
        zyk::ReadDesignValues(FieldTexts(), Separator(), check);
        if (const std::optional<zyk::InputRule> broken = zyk::FirstBrokenRule(check))
            refused = zyk::InputRuleText(*broken);
    } catch (const zyk::ZykError& error) {
        refused = words::ErrorText(error);
    }
    if (!refused.empty()) {
        ShowMessage(refused + "\r\n" + zyk::Tr("La conception n'est pas enregistrée."));
        return false;
    }
    SaveCommand();
    // Saved, unless the save dialog was cancelled or the file could not be written.
    return !zyk::DesignChanged(state_, *this);
}

MainWindow::SaveChanges MainWindow::AskToSaveChanges() {
    QMessageBox box(QMessageBox::Question, zyk::ui::ApplicationTitle(),
                    QTr("Enregistrer les modifications ?"), QMessageBox::NoButton, this);
    box.setObjectName(QStringLiteral("BoiteModifications"));
    const QString file = QFile::decodeName(QByteArray::fromStdString(state_.CurrentFileName));
    box.setInformativeText(
        file.isEmpty() ? QTr("La conception a changé et n'est enregistrée dans aucun fichier.")
                       : QTr("La conception a changé depuis son ouverture ou son dernier "
                             "enregistrement dans « %1 ».")
                             .arg(QFileInfo(file).fileName()));
    QPushButton* save = box.addButton(QTr("Enregistrer"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QTr("Ne pas enregistrer"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QTr("Annuler"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    zyk::ClearMathFlags();  // as after any box
    if (box.clickedButton() == save) return SaveChanges::Save;
    if (box.clickedButton() == discard) return SaveChanges::Discard;
    return SaveChanges::Cancel;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    bool may = false;
    Guarded([&] { may = MayDropDesign(); });
    if (!may) {
        event->ignore();
        return;
    }
    if (run_->Going()) {
        // The window stays until the worker has ended, a matter of milliseconds.
        event->ignore();
        QuitWhenRunEnds();
        return;
    }
    QMainWindow::closeEvent(event);
}

void MainWindow::DisplayTimerElapsed() {
    if (run_->Going()) {
        displayDeferred_ = true;
        return;
    }
    ShowDelayedResults();
}

// ---- the handlers ---------------------------------------------------------------------------

void MainWindow::CalculateCommand() {
    if (!BeginRun()) return;
    run_->AddCalculation(app_.Shown());
    run_->Play();
}
void MainWindow::ApplyAndCalculate(const std::map<zyk::Field, std::string>& changes) {
    if (run_->Going()) return;
    for (const auto& [field, text] : changes) SetText(field, text);
    CalculateCommand();
}
void MainWindow::ShowDelayedResults() {
    Guarded([this] {
        zyk::ShowDelayedResults(state_, shown_, *this);
        panelShowsRecords_ = true;
    });
}

void MainWindow::Retranslate() {
    setWindowTitle(
        QTr("Calcul du 'diamètre' du miroir secondaire et du champ de pleine lumière "
            "des télescopes Newton"));
    RetranslateControls();
    task_->ShowProgressOver(this, QTr("Calcul en cours ..."));
    sheetTask_->ShowProgressOver(this, QTr("Préparation de la fiche ..."));
    // The result lines are numbers and units, written alike in both languages.
}

void MainWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) Retranslate();
    QMainWindow::changeEvent(event);
}
void MainWindow::OpenCommand() {
    if (run_->Going()) return;
    bool may = false;
    Guarded([&] { may = MayDropDesign(); });
    if (!may) return;
    // The dialog belongs to the GUI thread: asked before the work starts.
    std::optional<std::string> path;
    Guarded([this, &path] { path = ExecuteOpenDialog(); });
    OpenDesignFile(path.value_or(""));
}
void MainWindow::OpenDesignFile(const std::string& path) {
    if (!BeginRun()) return;
    // The file's texts go into the fields one by one; an error keeps those already put.
    zyk::ClearMathFlags();
    try {
        if (zyk::LoadDesignFile(state_, *this, path, Separator())) {
            run_->AddBox(BoxKind::Message, zyk::Tr("Fichier chargé avec succès !"));
            run_->AddCalculation(app_.Shown());
        }
    } catch (const std::exception& error) {
        run_->AddBox(BoxKind::Error, words::ErrorText(error));
    }
    run_->Play();
}
void MainWindow::SaveCommand() {
    Guarded([this] { zyk::SaveCommand(state_, *this, app_.Shown()); });
    NoteFileFolder();
}
void MainWindow::SaveAsCommand() {
    Guarded([this] { zyk::SaveAsCommand(state_, *this, app_.Shown()); });
    NoteFileFolder();
}
void MainWindow::NoteFileFolder() {
    if (state_.CurrentFileName.empty()) return;
    const QString path = QFile::decodeName(QByteArray::fromStdString(state_.CurrentFileName));
    RememberFolderOf(path);
    SetDialogDirectory(QFileInfo(path).absolutePath());
}
void MainWindow::QuitCommand() {
    Guarded([this] {
        if (!MayDropDesign()) return;
        if (run_->Going())
            QuitWhenRunEnds();
        else
            Quit();
    });
}
void MainWindow::ChooseLanguage(std::optional<zyk::Language> language) {
    KeepLanguage(language);
    app_.SetLanguage(language.value_or(zyk::LanguageOfEnvironment()));
}

void MainWindow::AboutCommand() {
    Guarded([this] { zyk::AboutCommand(*this); });
}

// ---- zyk::Form ------------------------------------------------------------------------------

void MainWindow::SetCaption(zyk::Caption caption, const std::string& text) {
    captions_[static_cast<int>(caption)]->SetCaption(QString::fromStdString(text));
}

void MainWindow::Beep() {
    QApplication::beep();
}

void MainWindow::ShowMessage(const std::string& text) {
    RunBox(this, BoxKind::Message, text);
}

void MainWindow::OpenBox(BoxKind kind, const std::string& text, std::function<void()> closed) {
    zyk::ui::OpenBox(this, kind, text, std::move(closed));
}

void MainWindow::ShowErrorBox(const std::string& text) {
    RunBox(this, BoxKind::Error, text);
}

void MainWindow::EnableTimer() {
    // Enabling an enabled timer keeps its schedule: the display is not pushed back.
    if (!displayTimer_->isActive() && !displayDeferred_) displayTimer_->start();
}

void MainWindow::DisableTimer() {
    displayTimer_->stop();
    displayDeferred_ = false;
}

std::optional<std::string> MainWindow::ExecuteOpenDialog() {
    return RunFileDialog(OpenDialog1);
}

std::optional<std::string> MainWindow::ExecuteSaveDialog() {
    return RunFileDialog(SaveDialog1);
}

void MainWindow::SetDialogDirectory(const QString& directory) {
    OpenDialog1->setDirectory(directory);
    SaveDialog1->setDirectory(directory);
}

QString MainWindow::DialogDirectory() const {
    return OpenDialog1->directory().absolutePath();
}

}  // namespace zyk::ui
