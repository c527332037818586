// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan/plan_window.h"
#include "plan/plan_canvas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "app/startup.h"
#include "drawing/completed_design.h"
#include "drawing/plan_export.h"
#include "drawing/texts.h"
#include "numbers.h"
#include "settings/eyepiece_set.h"
#include "settings/settings.h"
#include "work/background_task.h"
#include "work/design_follower.h"

namespace zyk::ui {

namespace {

// A state line's text in the window's own colours (after a failure in red, ShowFailure).
void ShowStatus(QLabel& line, const QString& text) {
    // A default QPalette sets no colour of its own, so the label inherits its parent's again.
    line.setPalette(QPalette());
    line.setText(text);
}

}  // namespace

// Builds the widgets first without their words, then lets Retranslate fill them in, so that a
// change of language goes through the same code. Retranslate reads the canvas and every label and
// button, so it comes after them; the follower takes the task by reference, so the task is made
// before it.
PlanWindow::PlanWindow(AppContext& app, QWidget* parent) : QWidget(parent, Qt::Window), app_(app) {
    setObjectName(QStringLiteral("PlanTelescope"));
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("etat"));
    // Plain text: a designation or a failure shows as written.
    status_->setTextFormat(Qt::PlainText);
    scale_ = new QLabel(this);
    scale_->setObjectName(QStringLiteral("echelle"));
    QFont bold = scale_->font();
    bold.setBold(true);
    scale_->setFont(bold);
    top->addWidget(status_, 1);
    top->addWidget(scale_);
    layout->addLayout(top);

    canvas_ = new PlanCanvas(this);
    canvas_->setMinimumSize(960, 520);
    layout->addWidget(canvas_, 1);
    // Keeps the scale label right for every change made inside the canvas: wheel, keys, the fit
    // button and the refit on resize.
    connect(canvas_, &PlanCanvas::scaleChanged, this, &PlanWindow::ShowScale);

    auto* buttons = new QHBoxLayout;
    fit_ = new QPushButton(this);
    fit_->setObjectName(QStringLiteral("ajuster"));
    connect(fit_, &QPushButton::clicked, canvas_, &PlanCanvas::Fit);
    buttons->addWidget(fit_);
    hint_ = new QLabel(this);
    hint_->setObjectName(QStringLiteral("aide"));
    hint_->setForegroundRole(QPalette::PlaceholderText);
    buttons->addWidget(hint_);
    buttons->addStretch(1);
    export_ = new QPushButton(this);
    export_->setObjectName(QStringLiteral("exporter"));
    connect(export_, &QPushButton::clicked, this, &PlanWindow::ExportWithDialog);
    buttons->addWidget(export_);
    close_ = new QPushButton(this);
    close_->setObjectName(QStringLiteral("fermer"));
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(close_);
    layout->addLayout(buttons);
    Retranslate();

    task_ = std::make_unique<BackgroundTask>();
    // Follow only hands designs to the follower, which calls Build when one is to be drawn.
    follower_ = new DesignFollower(*this, *task_, [this](auto design) { Build(design); });
    // The plan draws the user's drawtube: a changed bore draws it again.
    // Another unit or separator: the plan labelled again.
    connect(&app_, &AppContext::presentationChanged, this, [this] {
        // Redo goes through Build again, which labels the plan with the new presentation and
        // rewrites the scale text.
        if (follower_->Latest()) follower_->Redo();
    });
    connect(&app_.Eyepieces(), &EyepieceSetStore::changed, this, [this] {
        // bore_ is the value the last Build was started with, not the one last shown. Changes to
        // the eyepieces that leave the bore alone cost no rebuild.
        if (app_.Eyepieces().Bore() != bore_) follower_->Redo();
    });
    // The zoom, pan and fit keys are handled by the canvas, so they work at once only if it has
    // the focus.
    canvas_->setFocus();
}

PlanWindow::~PlanWindow() {
    // Before the members the worker's end would touch.
    task_.reset();
}

// Also replaces whatever the state line said, such as a failure or the path of a written file,
// with the designation or the notice that there is no design.
void PlanWindow::Retranslate() {
    setWindowTitle(QTr("Plan du télescope"));
    fit_->setText(QTr("Ajuster"));
    fit_->setToolTip(QTr("Tout le plan dans la fenêtre (touche 0)"));
    hint_->setText(QTr("Molette ou + / − : zoom    Glisser ou flèches : déplacer    0 : ajuster"));
    export_->setText(QTr("Exporter le plan (SVG/PDF) ..."));
    close_->setText(QTr("Fermer"));
    if (!canvas_->Plan())
        ShowStatus(*status_, NoDesignYetText());
    else
        ShowDesignation();
    // Does nothing while there is no plan, which leaves the scale label empty.
    ShowScale(canvas_->Scale());
}

void PlanWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        Retranslate();
        // The plan's own texts are written as it is built.
        if (follower_->Latest()) follower_->Redo();
    }
    QWidget::changeEvent(event);
}

// Needs a plan on the canvas: Retranslate checks for one, and Build calls this after SetPlan.
void PlanWindow::ShowDesignation() {
    const auto& plan = canvas_->Plan();
    ShowStatus(*status_, plan->designation.empty() ? QTr("Conception sans désignation")
                                                   : QString::fromStdString(plan->designation));
}

void PlanWindow::Follow(std::shared_ptr<const CompletedDesign> design) {
    follower_->Offer(std::move(design));
}

// The geometry is computed on the background task into a shared object that the completion lambda
// then moves from. Both lambdas hold the shared pointers they use, so the geometry, and the design
// it comes from, outlive this call.
void PlanWindow::Build(std::shared_ptr<const CompletedDesign> design) {
    auto plan = std::make_shared<analysis::PlanGeometry>();
    // The user's drawtube, read here where the settings live.
    bore_ = app_.Eyepieces().Bore();
    // The bore is captured by value, so the worker never reads the member, which a later Build may
    // overwrite.
    task_->Start([design, plan, bore = bore_](
                     const RunControl&) { *plan = analysis::PlanGeometryOf(design->state, bore); },
                 [this, design, plan](const WorkOutcome& outcome) {
                     if (outcome.Failed()) {
                         // The canvas keeps the plan it had; only the state line tells of the
                         // failure.
                         ShowFailure(*status_, outcome);
                         return;
                     }
                     if (!outcome.Completed()) return;  // a newer design follows
                     // Its words are written here, on the GUI thread.
                     const auto name = design->texts.find(Field::Designation);
                     canvas_->SetPlan(LabelledPlan(
                         std::move(*plan), design->state,
                         name == design->texts.end() ? std::string() : name->second, app_.Shown()));
                     ShowDesignation();
                     // SetPlan signals the scale only when it fits the plan. After a zoom the
                     // number is the same, but its format may have changed.
                     ShowScale(canvas_->Scale());
                     // Failed and superseded runs have returned above and are not counted.
                     ++plansComputed_;
                     emit planShown();
                 });
}

// A scale of 0.04 gives 1:25,0 and one of 4 gives 4,0:1, with a decimal comma. Exactly 1 takes the
// first form, 1,0:1.
QString PlanWindow::ScreenScaleText(double scale, const Presentation& presentation) {
    const QString text = scale >= 1 ? Number(scale, 1, presentation) + QStringLiteral(":1")
                                    : QStringLiteral("1:") + Number(1 / scale, 1, presentation);
    return QTr("Échelle à l'écran %1").arg(text);
}

void PlanWindow::ShowScale(double scale) {
    if (canvas_->Plan()) scale_->setText(ScreenScaleText(scale, app_.Shown()));
}

// The canvas's zoom and pan play no part: only the path and the plan go to ExportPlan. Without a
// plan it returns false and shows no box.
bool PlanWindow::ExportTo(const QString& path) {
    const auto& plan = canvas_->Plan();
    if (!plan) return false;
    QString error;
    const bool written = ExportPlan(path, *plan, error);
    ClearMathFlags();
    if (!written) {
        auto* box = new QMessageBox(QMessageBox::Critical, ApplicationTitle(),
                                    error.isEmpty() ? CannotWriteMessage(path) : error,
                                    QMessageBox::Ok, this);
        box->setObjectName(QStringLiteral("BoiteErreur"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        // Returns at once, so ExportTo has already answered false while the box is still open.
        // That is why the box is on the heap and deletes itself on closing.
        box->open();  // modal to the window, without an event loop of its own
        return false;
    }
    // Only a successful export changes the remembered folder.
    RememberFolderOf(path);
    ShowStatus(*status_, QTr("Plan écrit : %1").arg(QDir::toNativeSeparators(path)));
    return true;
}

void PlanWindow::ExportWithDialog() {
    if (!canvas_->Plan()) return;
    const QString folder = DialogFolder(DialogDirectoryOf(QCoreApplication::applicationFilePath()));
    const QString suggested = QDir(folder).filePath(QTr("plan.pdf"));
    QString path;
    QString selected;
    path = QFileDialog::getSaveFileName(this, QTr("Exporter le plan"), suggested,
                                        QTr("Document PDF (*.pdf);;Image SVG (*.svg)"), &selected);
    ClearMathFlags();  // as after any dialog
    if (path.isEmpty()) return;
    // A cancelled dialog has returned above. A bare "plan" gets .svg if the SVG filter was
    // selected, otherwise .pdf; "plan.v2" already has a suffix and is left alone.
    if (QFileInfo(path).suffix().isEmpty())
        path += selected.contains(QStringLiteral("svg")) ? QStringLiteral(".svg")
                                                         : QStringLiteral(".pdf");
    // ExportTo fetches the plan again, so a design finished while the dialog was open is the one
    // written.
    ExportTo(path);
}

}  // namespace zyk::ui
