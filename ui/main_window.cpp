// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <exception>

#include "about.h"
#include "auto_size_label.h"
#include "background_run.h"
#include "calculation.h"
#include "errors.h"
#include "file_commands.h"
#include "form_relay.h"
#include "illumination_window.h"
#include "numbers.h"
#include "results_text.h"
#include "stock_chooser_window.h"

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

}  // namespace

QString ApplicationTitle() {
    return FromUtf8(zyk::ApplicationTitle);
}

TForm2::TForm2(QWidget* parent) : QMainWindow(parent), run_(std::make_unique<BackgroundRun>(this)) {
    state_.Control.stop = &run_->StopFlag();
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(
        QStringLiteral("Calcul du 'diamètre' du miroir secondaire et du champ de pleine lumière "
                       "des télescopes Newton"));
    CreateMenu();
    CreateControls();
    CreateDialogsAndTimer();
    SetTabOrder();
    ConnectHandlers();
    // "Quitter" ends the program even while a run goes on.
    run_->KeepOpenDuringRuns(annuler);
    // The window's layout makes the designed size (the client area of 807 x 616 under the menu
    // bar, whatever the menu's height) its minimum and sets no maximum, so that it can be
    // maximised.
    // The first field in tab order has the focus when the window opens.
    fields_[static_cast<int>(zyk::Field::dia1t)]->setFocus();
}

TForm2::~TForm2() = default;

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
    connect(Timer1, &QTimer::timeout, this, &TForm2::DisplayTimerElapsed);
}

template <class Command>
void TForm2::Guarded(Command command) noexcept {
    // Qt's own work may leave floating-point flags set; the core would take them for its own.
    zyk::ClearMathFlags();
    try {
        command();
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
    std::map<zyk::Field, std::string> texts;
    for (int i = 0; i < zyk::kFieldCount; ++i)
        texts[static_cast<zyk::Field>(i)] = Text(static_cast<zyk::Field>(i));
    return texts;
}

void TForm2::NoteCalculatedTexts() {
    calculatedTexts_ = FieldTexts();
    emit designCalculated();
}

void TForm2::RunInBackground(const std::function<void(zyk::Form&)>& command) {
    // User input waits while a run goes on; nothing else starts a second one.
    if (run_->Busy()) return;
    FormRelay relay(*run_, *this);
    try {
        run_->Run([&] { command(relay); });
    } catch (const zyk::ECalculationStopped&) {
        // Not the error box: the user asked for the stop, as for a design refused it is a way
        // for a run to end, told in the program's plain box.
        if (!quitWhenRunEnds_) zyk::ShowRunStopped(*this);
    } catch (...) {
        if (!quitWhenRunEnds_) throw;
    }
    if (quitWhenRunEnds_) {
        QCoreApplication::quit();
        return;
    }
    if (displayDeferred_)
        QMetaObject::invokeMethod(this, &TForm2::ShowDeferredDisplay, Qt::QueuedConnection);
}

void TForm2::QuitWhenRunEnds() {
    quitWhenRunEnds_ = true;
    run_->RequestStop();
}

void TForm2::closeEvent(QCloseEvent* event) {
    if (run_->Busy()) QuitWhenRunEnds();
    QMainWindow::closeEvent(event);
}

void TForm2::DisplayTimerElapsed() {
    if (run_->Computing()) {
        displayDeferred_ = true;
        return;
    }
    Timer1Timer();
}

void TForm2::ShowDeferredDisplay() {
    // A command may have cancelled it (DisableTimer) in between.
    if (!displayDeferred_) return;
    displayDeferred_ = false;
    Timer1Timer();
}

void TForm2::calculer1Click() {
    const auto texts = FieldTexts();
    Guarded([this] {
        RunInBackground([this](zyk::Form& form) { zyk::calculer1Click(state_, form); });
    });
    calculatedTexts_ = texts;
    emit designCalculated();
}
void TForm2::Timer1Timer() {
    Guarded([this] { zyk::Timer1Timer(state_, *this); });
}
void TForm2::Ouvrir1Click() {
    Guarded(
        [this] { RunInBackground([this](zyk::Form& form) { zyk::Ouvrir1Click(state_, form); }); });
    // A cancelled dialog or a file that is no design clears the name: only a load counts.
    if (!state_.CurrentFileName.empty()) NoteCalculatedTexts();
}
void TForm2::OpenDesignFile(const std::string& path) {
    Guarded([this, &path] {
        RunInBackground(
            [this, &path](zyk::Form& form) { zyk::OpenDesignFile(state_, form, path); });
    });
    if (!state_.CurrentFileName.empty()) NoteCalculatedTexts();
}
void TForm2::Enregistrer1Click() {
    Guarded([this] { zyk::Enregistrer1Click(state_, *this); });
}
void TForm2::Enregistrersous1Click() {
    Guarded([this] { zyk::Enregistrersous1Click(state_, *this); });
}
void TForm2::Annuler1Click() {
    Guarded([this] {
        if (run_->Busy())
            QuitWhenRunEnds();
        else
            QCoreApplication::quit();
    });
}
void TForm2::Apropos1Click() {
    Guarded([this] { zyk::Apropos1Click(*this); });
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
        chooser_ = new StockChooserWindow(*this);
        connect(this, &TForm2::designCalculated, chooser_,
                [this] { chooser_->Follow(calculatedTexts_); });
        // Before any Calculer, the fields as they stand.
        chooser_->Follow(calculatedTexts_.empty() ? FieldTexts() : calculatedTexts_);
        chooser_->adjustSize();
        PlaceBeside(*chooser_);
    }
    chooser_->show();
    chooser_->raise();
    chooser_->activateWindow();
}

void TForm2::Eclairement1Click() {
    if (!illumination_) {
        illumination_ = new IlluminationWindow(this);
        // A trace costs some CPU: a closed window catches up when it opens again.
        connect(this, &TForm2::designCalculated, illumination_, [this] {
            if (illumination_->isVisible()) illumination_->Follow(calculatedTexts_);
        });
        illumination_->Follow(calculatedTexts_.empty() ? FieldTexts() : calculatedTexts_);
        illumination_->adjustSize();
        PlaceBeside(*illumination_);
    } else if (!calculatedTexts_.empty()) {
        illumination_->Follow(calculatedTexts_);
    }
    illumination_->show();
    illumination_->raise();
    illumination_->activateWindow();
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

}  // namespace zyk::ui
