// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <exception>
#include <mutex>
#include <utility>

#include "about.h"
#include "auto_size_label.h"
#include "background_task.h"
#include "build_sheet.h"
#include "calculation.h"
#include "errors.h"
#include "eyepiece_text.h"
#include "eyepiece_window.h"
#include "file_commands.h"
#include "illumination_window.h"
#include "numbers.h"
#include "plan_export.h"
#include "plan_window.h"
#include "results_text.h"
#include "settings.h"
#include "stock_chooser_window.h"
#include "validation.h"

namespace zyk::ui {

namespace {

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The program's texts use CR LF between lines; a Qt label wants LF alone.
QString BoxText(const std::string& text) {
    QString shown = QString::fromStdString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

void RunBox(QWidget* parent, QMessageBox::Icon icon, const std::string& text) {
    QMessageBox box(icon, ApplicationTitle(), BoxText(text), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    // exec() runs a nested event loop: a display already scheduled still fires meanwhile.
    box.exec();
    // The toolkit's own arithmetic while the box was open may leave flags the core would take
    // for its own faults.
    zyk::ClearMathFlags();
}

std::optional<std::string> RunFileDialog(QFileDialog* dialog) {
    const int answer = dialog->exec();
    zyk::ClearMathFlags();  // as after a box
    if (answer != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog->selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    // The file layer opens paths with the C++ library: hand it the system's encoding of the name.
    return QFile::encodeName(chosen.front()).toStdString();
}

// The lines the panel showed for a completed design: Label26 as reading its fields writes it,
// the results as the display writes them.
std::map<zyk::Caption, std::string> PanelLines(const CompletedDesign& design) {
    zyk::CalculationState read = design.state;
    zyk::CaptureForm form(read);
    form.LoadTexts(design.texts);
    zyk::ReadAndValidateInputs(read, form);
    zyk::ShowResults(design.state, form);
    std::map<zyk::Caption, std::string> lines;
    for (int i = 0; i < zyk::kCaptionCount; ++i)
        lines[static_cast<zyk::Caption>(i)] = form.CaptionText(static_cast<zyk::Caption>(i));
    return lines;
}

}  // namespace

QString ApplicationTitle() {
    return FromUtf8(zyk::ApplicationTitle);
}

// What a run shares between the worker and the GUI thread: the effects recorded and not yet
// carried out, and what the worker leaves at its end.
struct TForm2::Run {
    std::mutex mutex;
    std::deque<zyk::FormEffect> arrived;  // guarded by mutex
    // Written by the worker, read by the GUI thread once the worker has ended.
    zyk::CalculationState state;
    std::optional<zyk::RunOutcome> outcome;
    std::map<zyk::Field, std::string> texts;  // the recording form's texts at the end
    // GUI thread only.
    std::deque<zyk::FormEffect> pending;
    std::optional<std::string> errorBox;  // shown once the effects before it are carried out
    bool workEnded = false;
    bool stopped = false;
};

TForm2::TForm2(QWidget* parent)
    : QMainWindow(parent),
      sheetTask_(std::make_unique<BackgroundTask>()),
      task_(std::make_unique<BackgroundTask>()) {
    state_.Control.stop = &task_->StopFlag();
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(
        QStringLiteral("Calcul du 'diamètre' du miroir secondaire et du champ de pleine lumière "
                       "des télescopes Newton"));
    CreateMenu();
    CreateControls();
    CreateDialogsAndTimer();
    SetTabOrder();
    ConnectHandlers();
    task_->ShowProgressOver(this, QStringLiteral("Calcul en cours ..."));
    sheetTask_->ShowProgressOver(this, QStringLiteral("Préparation de la fiche ..."));
    SetCommandsEnabled(true);  // the sheet's commands wait for a completed design
    // The window's layout makes the designed size (the client area of 807 x 616 under the menu
    // bar, whatever the menu's height) its minimum and sets no maximum, so that it can be
    // maximised.
    // The first field in tab order has the focus when the window opens.
    fields_[static_cast<int>(zyk::Field::dia1t)]->setFocus();
}

TForm2::~TForm2() {
    // The worker works on its own copies; stop it and let it end before the windows go.
    task_.reset();
    sheetTask_.reset();
}

void TForm2::ConnectHandlers() {
    connect(calculer, &QPushButton::clicked, this, &TForm2::calculer1Click);
    connect(annuler, &QPushButton::clicked, this, &TForm2::Annuler1Click);
    connect(Quitter1, &QAction::triggered, this, &TForm2::Annuler1Click);
    connect(Ouvrir1, &QAction::triggered, this, &TForm2::Ouvrir1Click);
    connect(Enregistrer1, &QAction::triggered, this, &TForm2::Enregistrer1Click);
    connect(Enregistrersous1, &QAction::triggered, this, &TForm2::Enregistrersous1Click);
    connect(Apropos1, &QAction::triggered, this, &TForm2::Apropos1Click);
    connect(Choixsecondaire1, &QAction::triggered, this, &TForm2::Choixsecondaire1Click);
    connect(Eclairement1, &QAction::triggered, this, &TForm2::Eclairement1Click);
    connect(Plan1, &QAction::triggered, this, &TForm2::Plan1Click);
    connect(Imprimerfiche1, &QAction::triggered, this, &TForm2::Imprimerfiche1Click);
    connect(Exporterfiche1, &QAction::triggered, this, &TForm2::Exporterfiche1Click);
    connect(Mesoculaires1, &QAction::triggered, this, &TForm2::Mesoculaires1Click);
    connect(Timer1, &QTimer::timeout, this, &TForm2::DisplayTimerElapsed);
}

template <class Handler>
void TForm2::Guarded(Handler handler) noexcept {
    // Qt's own work may leave floating-point flags set; the core would take them for its own.
    zyk::ClearMathFlags();
    try {
        handler();
    } catch (const std::exception& error) {
        // The application's default handler: the command ends, the program goes on.
        try {
            ShowErrorBox(zyk::ErrorBoxText(error.what()));
        } catch (...) {
        }
    } catch (...) {
        try {
            ShowErrorBox(std::string());
        } catch (...) {
        }
    }
}

std::map<zyk::Field, std::string> TForm2::FieldTexts() const {
    return zyk::FieldTexts(*this);
}

bool TForm2::StartRun(Command command) {
    if (run_ || sheetTask_->Busy()) return false;
    auto run = std::make_shared<Run>();
    run->state = state_;
    run_ = run;
    boxOpen_ = false;
    focusBeforeRun_ = focusWidget();  // the window's own, even while a menu is open
    SetCommandsEnabled(false);
    BackgroundTask* task = task_.get();  // not task_: the destructor nulls it while it waits
    const bool started = task_->Start(
        [this, task, run, command, texts = FieldTexts()](const std::atomic<bool>&) {
            zyk::CaptureForm form(run->state);
            form.LoadTexts(texts);
            form.DeferDisplay();
            form.onEffect = [this, task, run](const zyk::FormEffect& effect) {
                {
                    const std::lock_guard lock(run->mutex);
                    run->arrived.push_back(effect);
                }
                task->Post([this, run] {
                    if (run == run_) Replay();
                });
            };
            // The texts hold even when the command ends by an error or a stop.
            struct KeepTexts {
                Run& run;
                zyk::CaptureForm& form;
                ~KeepTexts() { run.texts = zyk::FieldTexts(form); }
            } keep{*run, form};
            run->outcome = command(run->state, form);
        },
        [this, run](std::exception_ptr failure) {
            if (run == run_) WorkEnded(failure);
        });
    if (!started) {  // cannot happen: one run at a time, and the task is the runs' alone
        run_.reset();
        SetCommandsEnabled(true);
        return false;
    }
    emit runStarted();
    return true;
}

void TForm2::WorkEnded(std::exception_ptr failure) {
    Run& run = *run_;
    run.workEnded = true;
    if (quitWhenRunEnds_) {
        // Quitter or close: nothing more to show.
        QCoreApplication::quit();
        return;
    }
    // The records are the window's again: they carry over to the next run, a stopped one's as
    // far as it got, as when the run wrote into them directly.
    const std::atomic<bool>* stop = state_.Control.stop;
    state_ = run.state;
    state_.Control.stop = stop;
    {
        const std::lock_guard lock(run.mutex);
        run.pending.insert(run.pending.end(), run.arrived.begin(), run.arrived.end());
        run.arrived.clear();
    }
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const zyk::ECalculationStopped&) {
            // Not the error box: the user asked for the stop, as for a design refused it is a
            // way for a run to end, told in the program's plain box.
            run.stopped = true;
            zyk::CaptureForm stopped(state_);
            zyk::ShowRunStopped(stopped);
            run.pending.insert(run.pending.end(), stopped.Effects().begin(),
                               stopped.Effects().end());
        } catch (const std::exception& error) {
            run.errorBox = zyk::ErrorBoxText(error.what());
        } catch (...) {
            run.errorBox = std::string();
        }
    }
    Replay();
}

void TForm2::Replay() {
    const std::shared_ptr<Run> run = run_;
    if (!run) return;
    while (!boxOpen_ && run == run_) {
        if (run->pending.empty()) {
            const std::lock_guard lock(run->mutex);
            run->pending.swap(run->arrived);
        }
        if (run->pending.empty()) break;
        const zyk::FormEffect effect = run->pending.front();
        run->pending.pop_front();
        Carry(effect);
    }
    if (boxOpen_ || run != run_ || !run->workEnded || !run->pending.empty()) return;
    if (run->errorBox) {
        boxOpen_ = true;
        const std::string text = *std::exchange(run->errorBox, std::nullopt);
        OpenBox(BoxKind::Error, text, [this, run] {
            boxOpen_ = false;
            if (run == run_) EndRun();
        });
        return;
    }
    EndRun();
}

void TForm2::Carry(const zyk::FormEffect& effect) {
    using Kind = zyk::FormEffect::Kind;
    switch (effect.kind) {
        case Kind::Text:
            SetText(static_cast<zyk::Field>(effect.which), effect.text);
            break;
        case Kind::Caption:
            SetCaption(static_cast<zyk::Caption>(effect.which), effect.text);
            break;
        case Kind::Beep:
            Beep();
            break;
        case Kind::EnableTimer:
            EnableTimer();
            break;
        case Kind::DisableTimer:
            DisableTimer();
            break;
        case Kind::Message: {
            boxOpen_ = true;
            // The box, not the progress dialog, is what the user answers now.
            task_->HoldProgress(true);
            const std::shared_ptr<Run> run = run_;
            OpenBox(BoxKind::Message, effect.text, [this, run] {
                boxOpen_ = false;
                task_->HoldProgress(false);
                // Later, not inside the box's own signal: the box may answer at once.
                QMetaObject::invokeMethod(
                    this,
                    [this, run] {
                        if (run == run_) Replay();
                    },
                    Qt::QueuedConnection);
            });
            break;
        }
    }
}

void TForm2::EndRun() {
    const std::shared_ptr<Run> run = std::exchange(run_, nullptr);
    SetCommandsEnabled(true);
    NoteFileFolder();  // a file opened
    // Disabling the focused field moved the focus away; it comes back where it was.
    if (focusBeforeRun_ && focusBeforeRun_->isEnabled()) focusBeforeRun_->setFocus();
    const bool completed =
        !run->stopped && !run->errorBox.has_value() && run->outcome &&
        (*run->outcome == zyk::RunOutcome::Shown || *run->outcome == zyk::RunOutcome::Warned);
    if (completed) {
        auto design = std::make_shared<CompletedDesign>();
        design->state = state_;
        design->state.Control.stop = nullptr;
        design->texts = run->texts;
        lastCompleted_ = design;
        SetCommandsEnabled(true);  // the sheet's commands, now that there is a design
        emit designCompleted(lastCompleted_);
    }
    if (displayDeferred_) {
        displayDeferred_ = false;
        Timer1Timer();
    }
    emit runFinished();
}

void TForm2::SetCommandsEnabled(bool enabled) {
    commandsEnabled_ = enabled;
    for (QLineEdit* field : fields_) field->setEnabled(enabled);
    calculer->setEnabled(enabled);
    for (QAction* action : {Ouvrir1, Enregistrer1, Enregistrersous1, Apropos1})
        action->setEnabled(enabled);
    // The sheet is that of a completed design, one at a time.
    const bool sheet = enabled && lastCompleted_ && !sheetTask_->Busy();
    for (QAction* action : {Imprimerfiche1, Exporterfiche1}) action->setEnabled(sheet);
}

void TForm2::StartSheet(std::function<void(const BuildSheetContent&)> deliver) {
    if (!lastCompleted_ || run_ || sheetTask_->Busy()) return;
    const std::shared_ptr<const CompletedDesign> design = lastCompleted_;
    auto content = std::make_shared<BuildSheetContent>();
    const bool started = sheetTask_->Start(
        [design, content](const std::atomic<bool>& stop) {
            *content =
                CollectSheetContent(design->state, design->texts, PanelLines(*design), &stop);
            // The user's kept eyepiece set, when there is one.
            if (!stop) content->eyepieceTable = EyepieceSheetTable(design->state, &stop);
        },
        [this, content, deliver = std::move(deliver)](std::exception_ptr failure) {
            SetCommandsEnabled(!run_);
            if (failure) {
                OpenBox(BoxKind::Error, FailureText(failure), [] {});
                return;
            }
            if (sheetTask_->StopFlag()) return;  // "Annuler": nothing printed or written
            deliver(*content);
        });
    // Like a run: no other command meanwhile; Quitter and the window's close stay.
    if (started) SetCommandsEnabled(false);
}

void TForm2::Imprimerfiche1Click() {
    if (!lastCompleted_ || run_ || sheetTask_->Busy()) return;
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(QPageLayout::Portrait);
    printer->setDocName(QStringLiteral("Fiche de construction"));
    if (!ExecutePrintDialog(*printer)) return;
    StartSheet([this, printer](const BuildSheetContent& content) {
        QPainter painter;
        if (!painter.begin(printer.get())) {
            OpenBox(BoxKind::Error,
                    zyk::ErrorBoxText("Impossible d'imprimer la fiche de construction"), [] {});
            return;
        }
        PaintBuildSheet(painter, *printer, content);
        painter.end();
        zyk::ClearMathFlags();
    });
}

void TForm2::Exporterfiche1Click() {
    if (!lastCompleted_ || run_ || sheetTask_->Busy()) return;
    const QString path = ExecuteSheetSaveDialog();
    if (path.isEmpty()) return;
    StartSheet([this, path](const BuildSheetContent& content) {
        QString error;
        const bool written = WriteBuildSheet(path, content, error);
        zyk::ClearMathFlags();
        if (!written) {
            OpenBox(BoxKind::Error,
                    zyk::ErrorBoxText(
                        (error.isEmpty() ? CannotWriteMessage(path) : error).toStdString()),
                    [] {});
            return;
        }
        RememberFolderOf(path);
    });
}

bool TForm2::ExecutePrintDialog(QPrinter& printer) {
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Imprimer la fiche"));
    const bool accepted = dialog.exec() == QDialog::Accepted;
    zyk::ClearMathFlags();  // as after a box
    return accepted;
}

QString TForm2::ExecuteSheetSaveDialog() {
    const QString name = lastCompleted_ ? QStringLiteral("fiche.pdf") : QString();
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Exporter la fiche"),
                                                QDir(DialogDirectory()).filePath(name),
                                                QStringLiteral("Document PDF (*.pdf)"));
    zyk::ClearMathFlags();
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
    return path;
}

void TForm2::QuitWhenRunEnds() {
    quitWhenRunEnds_ = true;
    task_->RequestStop();
    if (!task_->Busy()) QCoreApplication::quit();  // only boxes of the replay were left
}

void TForm2::closeEvent(QCloseEvent* event) {
    if (run_) {
        // The window stays until the worker has ended, a matter of milliseconds.
        event->ignore();
        QuitWhenRunEnds();
        return;
    }
    QMainWindow::closeEvent(event);
}

void TForm2::DisplayTimerElapsed() {
    if (run_) {
        displayDeferred_ = true;
        return;
    }
    Timer1Timer();
}

void TForm2::calculer1Click() {
    StartRun([](zyk::CalculationState& state, zyk::CaptureForm& form) {
        return std::optional(zyk::calculer1Click(state, form));
    });
}
void TForm2::ApplyAndCalculate(const std::map<zyk::Field, std::string>& changes) {
    if (run_) return;
    for (const auto& [field, text] : changes) SetText(field, text);
    calculer1Click();
}
void TForm2::Timer1Timer() {
    Guarded([this] { zyk::Timer1Timer(state_, *this); });
}
void TForm2::Ouvrir1Click() {
    if (run_) return;
    // The dialog belongs to the GUI thread: asked before the work starts.
    std::optional<std::string> path;
    Guarded([this, &path] { path = ExecuteOpenDialog(); });
    OpenDesignFile(path.value_or(""));
}
void TForm2::OpenDesignFile(const std::string& path) {
    StartRun([path](zyk::CalculationState& state, zyk::CaptureForm& form) {
        return zyk::OpenDesignFile(state, form, path);
    });
}
void TForm2::Enregistrer1Click() {
    Guarded([this] { zyk::Enregistrer1Click(state_, *this); });
    NoteFileFolder();
}
void TForm2::Enregistrersous1Click() {
    Guarded([this] { zyk::Enregistrersous1Click(state_, *this); });
    NoteFileFolder();
}
void TForm2::NoteFileFolder() {
    if (state_.CurrentFileName.empty()) return;
    const QString path = QFile::decodeName(QByteArray::fromStdString(state_.CurrentFileName));
    RememberFolderOf(path);
    SetDialogDirectory(QFileInfo(path).absolutePath());
}
void TForm2::Annuler1Click() {
    Guarded([this] {
        if (run_)
            QuitWhenRunEnds();
        else
            QCoreApplication::quit();
    });
}
void TForm2::Apropos1Click() {
    Guarded([this] { zyk::Apropos1Click(*this); });
}

void TForm2::PlaceFirstTime(QWidget& window, const QString& key) {
    window.adjustSize();
    // Where the user left it last time, else beside the main window.
    if (!RememberGeometry(window, key)) PlaceBeside(window);
}

void TForm2::Present(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

void TForm2::PlaceBeside(QWidget& window) const {
    // To the right of the main window where the screen has room, else to its left, else over it.
    const QRect main = frameGeometry();
    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect();
    QPoint at(main.right() + 8, main.top());
    if (screen.isValid() && at.x() + window.width() > screen.right()) {
        at.setX(main.left() - 8 - window.width());
        if (at.x() < screen.left())
            at.setX(std::max(screen.left(), screen.right() - window.width()));
    }
    if (screen.isValid() && at.y() + window.height() > screen.bottom())
        at.setY(std::max(screen.top(), screen.bottom() - window.height()));
    window.move(at);
}

void TForm2::Choixsecondaire1Click() {
    if (!chooser_) {
        chooser_ = new StockChooserWindow(this);
        connect(this, &TForm2::designCompleted, chooser_, &StockChooserWindow::Follow);
        // The chosen flat is calculated here, once the chooser's handler has returned.
        connect(chooser_, &StockChooserWindow::flatChosen, this, &TForm2::ApplyAndCalculate,
                Qt::QueuedConnection);
        if (lastCompleted_) {
            chooser_->Follow(lastCompleted_);
        } else {
            // The table runs every row from texts: before any completed run, from the fields
            // as they stand.
            auto asTyped = std::make_shared<CompletedDesign>();
            asTyped->texts = FieldTexts();
            chooser_->Follow(asTyped);
        }
        PlaceFirstTime(*chooser_, QStringLiteral("choix"));
    }
    Present(*chooser_);
}

void TForm2::Eclairement1Click() {
    if (!illumination_) {
        illumination_ = new IlluminationWindow(this);
        connect(this, &TForm2::designCompleted, illumination_, &IlluminationWindow::Follow);
        if (lastCompleted_) illumination_->Follow(lastCompleted_);
        PlaceFirstTime(*illumination_, QStringLiteral("eclairement"));
    }
    Present(*illumination_);
}

void TForm2::Plan1Click() {
    if (!plan_) {
        plan_ = new PlanWindow(this);
        connect(this, &TForm2::designCompleted, plan_, &PlanWindow::Follow);
        if (lastCompleted_) plan_->Follow(lastCompleted_);
        PlaceFirstTime(*plan_, QStringLiteral("plan"));
    }
    Present(*plan_);
}

void TForm2::Mesoculaires1Click() {
    if (!eyepieces_) {
        eyepieces_ = new EyepieceWindow(this);
        connect(this, &TForm2::designCompleted, eyepieces_, &EyepieceWindow::Follow);
        // The chosen eyepiece is calculated here, once the table's handler has returned.
        connect(eyepieces_, &EyepieceWindow::eyepieceChosen, this, &TForm2::ApplyAndCalculate,
                Qt::QueuedConnection);
        const auto& values = lastCompleted_ ? lastCompleted_->texts : FieldTexts();
        eyepieces_->SeedIfEmpty(QString::fromStdString(values.at(zyk::Field::foc1ot)),
                                QString::fromStdString(values.at(zyk::Field::cha1at)));
        if (lastCompleted_) eyepieces_->Follow(lastCompleted_);
        PlaceFirstTime(*eyepieces_, QStringLiteral("oculaires"));
    }
    Present(*eyepieces_);
}

std::string TForm2::Text(zyk::Field field) const {
    return fields_[static_cast<int>(field)]->text().toStdString();
}

void TForm2::SetText(zyk::Field field, const std::string& text) {
    QLineEdit* edit = fields_[static_cast<int>(field)];
    edit->setText(QString::fromStdString(text));
    edit->setCursorPosition(0);
}

void TForm2::SetCaption(zyk::Caption caption, const std::string& text) {
    captions_[static_cast<int>(caption)]->SetCaption(QString::fromStdString(text));
}

void TForm2::Beep() {
    QApplication::beep();
}

void TForm2::ShowMessage(const std::string& text) {
    RunBox(this, QMessageBox::NoIcon, text);
}

void TForm2::OpenBox(BoxKind kind, const std::string& text, std::function<void()> closed) {
    auto* box =
        new QMessageBox(kind == BoxKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                        ApplicationTitle(), BoxText(text), QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("BoiteMessage"));
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QDialog::finished, this, [closed = std::move(closed)] {
        // The toolkit's own arithmetic while the box was open may leave flags the core would
        // take for its own faults.
        zyk::ClearMathFlags();
        closed();
    });
    // Modal to the window, without an event loop of its own.
    box->open();
}

void TForm2::ShowErrorBox(const std::string& text) {
    RunBox(this, QMessageBox::Critical, text);
}

void TForm2::EnableTimer() {
    // Enabling an enabled timer keeps its schedule: the display is not pushed back.
    if (!Timer1->isActive() && !displayDeferred_) Timer1->start();
}

void TForm2::DisableTimer() {
    Timer1->stop();
    displayDeferred_ = false;
}

std::optional<std::string> TForm2::ExecuteOpenDialog() {
    return RunFileDialog(OpenDialog1);
}

std::optional<std::string> TForm2::ExecuteSaveDialog() {
    return RunFileDialog(SaveDialog1);
}

void TForm2::SetDialogDirectory(const QString& directory) {
    OpenDialog1->setDirectory(directory);
    SaveDialog1->setDirectory(directory);
}

QString TForm2::DialogDirectory() const {
    return OpenDialog1->directory().absolutePath();
}

}  // namespace zyk::ui
