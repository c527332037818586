// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "background_task.h"
#include "design_follower.h"
#include "errors.h"
#include "main_window.h"
#include "number_text.h"
#include "numbers.h"
#include "plan_export.h"
#include "plan_painter.h"
#include "settings.h"
#include "startup.h"

namespace zyk::ui {

namespace {

// Room left around the fitted plan, in pixels.
constexpr double kMarginPx = 12;

}  // namespace

// The canvas owns a copy of the plan and the view on it: a scale, the pixel position of the plan's
// corner, and whether the plan is shown fitted. Each change of view ends in update(), and
// paintEvent draws from these values alone.
PlanCanvas::PlanCanvas(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("plan"));
    setFocusPolicy(Qt::StrongFocus);
    // Promises Qt that every pixel gets painted; the white fill at the start of paintEvent keeps
    // that promise.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(640, 360);
    setCursor(Qt::OpenHandCursor);
}

double PlanCanvas::PixelsPerMm() const {
    // An inch is 25.4 mm, so 96 dpi gives about 3.78 pixels per millimetre.
    return logicalDpiX() / 25.4;
}

// With a view the user has moved, scale and corner stay as they are and scaleChanged is not
// emitted; PlanWindow::Build writes the scale label itself.
void PlanCanvas::SetPlan(const analysis::PlanGeometry& plan) {
    plan_ = plan;
    // A new design keeps the user's zoom; a plan shown whole stays whole.
    if (fitted_)
        Fit();
    else
        update();
}

double PlanCanvas::FittedScale() const {
    // There is nothing to measure without a plan, so the current scale is the answer.
    if (!plan_) return scale_;
    const double room = 2 * kMarginPx;
    const QSizeF mm((width() - room) / PixelsPerMm(), (height() - room) / PixelsPerMm());
    // FitScale knows nothing of the zoom limits. The clamp keeps a fitted view inside the range
    // ZoomBy works in.
    return std::clamp(FitScale(*plan_, mm), kMinScale, kMaxScale);
}

void PlanCanvas::Fit() {
    fitted_ = true;
    if (!plan_) return;
    scale_ = FittedScale();
    // The paper size depends on the scale and not in proportion, since texts keep their size, so
    // it is measured after scale_ is set.
    const QSizeF size = PlanPaperSize(*plan_, scale_) * PixelsPerMm();
    topLeft_ = QPointF((width() - size.width()) / 2, (height() - size.height()) / 2);
    update();
    emit scaleChanged(scale_);
}

void PlanCanvas::ZoomBy(double factor, QPointF anchor) {
    if (!plan_) return;
    const double scale = std::clamp(scale_ * factor, kMinScale, kMaxScale);
    // Reached when the scale is already at a limit. Returning here keeps fitted_ true and spares a
    // repaint and a signal.
    if (scale == scale_) return;
    // The point of the telescope under the anchor, in the section's millimetres.
    const double px = PixelsPerMm();
    // Worked in x with 4 pixels per mm, corner 100, anchor 300 and scale 0.1: the anchor is 50 mm
    // into the paper. With the origin at 10 mm, the point under it is 400 mm along the telescope.
    const QPointF paper = (anchor - topLeft_) / px;
    const QPointF origin = SectionOriginOnPaper(*plan_, scale_);
    // The y here runs down the paper, opposite to the model's own y. The same sign is used on the
    // way back, so it needs no flip.
    const QPointF model((paper.x() - origin.x()) / scale_, (paper.y() - origin.y()) / scale_);
    // Texts keep their size, so the views move apart or together: place that point again.
    const QPointF moved = SectionOriginOnPaper(*plan_, scale) + model * scale;
    // Continuing the example at scale 0.125, with the origin still at 10 mm: the point now lies at
    // 60 mm, or 240 pixels, so the corner goes to 60 and the point stays under the anchor at 300.
    topLeft_ = anchor - moved * px;
    // Assigned only now, because the steps above need the old scale to find the point.
    scale_ = scale;
    fitted_ = false;
    update();
    emit scaleChanged(scale_);
}

void PlanCanvas::PanBy(QPointF pixels) {
    if (!plan_) return;
    topLeft_ += pixels;
    // A moved view is the user's own: later resizes and new plans leave it in place.
    fitted_ = false;
    update();
}

void PlanCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!plan_) {
        painter.setPen(QColor(90, 90, 90));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap,
                         QStringLiteral("Aucune conception calculée : appuyez sur « Calculer » "
                                        "dans la fenêtre principale."));
        return;
    }
    // The corner and scale are passed on as they stand; parts of the plan outside the widget are
    // clipped by the painter.
    PaintPlan(painter, *plan_, scale_, PixelsPerMm(), topLeft_);
    ClearMathFlags();  // Qt's arithmetic may leave flags the core would take for its own
}

void PlanCanvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A view that is not fitted keeps its corner, so resizing only shows more or less of it on the
    // right and below.
    if (fitted_) Fit();
}

void PlanCanvas::wheelEvent(QWheelEvent* event) {
    const double notches = event->angleDelta().y() / 120.0;
    // A purely horizontal scroll has no vertical part and must not count as a zoom.
    if (notches == 0) return;
    // The power makes notches add up: two in one event give 1.5625, the same as two events of
    // 1.25, and negative ones zoom out.
    ZoomBy(std::pow(kZoomStep, notches), event->position());
    event->accept();
}

void PlanCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    // Having a value here is what marks a drag in progress; mouseMoveEvent pans only then.
    dragFrom_ = event->position();
    setCursor(Qt::ClosedHandCursor);
}

void PlanCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (!dragFrom_) return QWidget::mouseMoveEvent(event);
    PanBy(event->position() - *dragFrom_);
    // PanBy adds to the corner, so each event may pass only the movement since the one before.
    dragFrom_ = event->position();
}

void PlanCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    dragFrom_.reset();
    setCursor(Qt::OpenHandCursor);
}

void PlanCanvas::keyPressEvent(QKeyEvent* event) {
    const QPointF centre(width() / 2.0, height() / 2.0);
    const double step = std::max(width(), height()) / 10.0;
    switch (event->key()) {
        case Qt::Key_Plus:
        // On many keyboards + is the shifted = key, so the bare key zooms in too.
        case Qt::Key_Equal:
            ZoomBy(kZoomStep, centre);
            break;
        case Qt::Key_Minus:
            // The exact inverse of the step in: 1.25 and then 0.8 lead back to the same scale,
            // apart from rounding and the limits.
            ZoomBy(1 / kZoomStep, centre);
            break;
        case Qt::Key_0:
            Fit();
            break;
        // The arrows move the view over the plan, as scroll bars would.
        case Qt::Key_Left:
            // The corner moves right, which brings the part to the left of the view into sight.
            PanBy({step, 0});
            break;
        case Qt::Key_Right:
            PanBy({-step, 0});
            break;
        case Qt::Key_Up:
            PanBy({0, step});
            break;
        case Qt::Key_Down:
            PanBy({0, -step});
            break;
        default:
            // Leaves other keys to the base class, so that they can travel on to the parent
            // widget.
            QWidget::keyPressEvent(event);
    }
}

PlanWindow::PlanWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("PlanTelescope"));
    setWindowTitle(QStringLiteral("Plan du télescope"));
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("etat"));
    status_->setText(QStringLiteral(
        "Aucune conception calculée : appuyez sur « Calculer » dans la fenêtre principale."));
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
    // Zooms, fits and refits on resize all reach the scale label through this signal.
    connect(canvas_, &PlanCanvas::scaleChanged, this, &PlanWindow::ShowScale);

    auto* buttons = new QHBoxLayout;
    auto* fit = new QPushButton(QStringLiteral("Ajuster"), this);
    fit->setObjectName(QStringLiteral("ajuster"));
    fit->setToolTip(QStringLiteral("Tout le plan dans la fenêtre (touche 0)"));
    connect(fit, &QPushButton::clicked, canvas_, &PlanCanvas::Fit);
    buttons->addWidget(fit);
    auto* hint = new QLabel(
        QStringLiteral("Molette ou + / − : zoom    Glisser ou flèches : déplacer    0 : ajuster"),
        this);
    hint->setObjectName(QStringLiteral("aide"));
    hint->setStyleSheet(QStringLiteral("color: #555555"));
    buttons->addWidget(hint);
    buttons->addStretch(1);
    auto* exportButton = new QPushButton(QStringLiteral("Exporter le plan (SVG/PDF) ..."), this);
    exportButton->setObjectName(QStringLiteral("exporter"));
    connect(exportButton, &QPushButton::clicked, this, &PlanWindow::ExportWithDialog);
    buttons->addWidget(exportButton);
    auto* close = new QPushButton(QStringLiteral("Fermer"), this);
    close->setObjectName(QStringLiteral("fermer"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    task_ = new BackgroundTask(this);
    // The follower works on the task made just above and calls Build for the design to draw;
    // Follow only passes designs to it.
    follower_ = new DesignFollower(*this, *task_, [this](auto design) { Build(design); });
    // Without the focus the canvas would not receive the + − 0 and arrow keys until clicked.
    canvas_->setFocus();
}

PlanWindow::~PlanWindow() {
    // Before the members the worker's end would touch.
    delete task_;
}

void PlanWindow::Follow(std::shared_ptr<const CompletedDesign> design) {
    follower_->Offer(std::move(design));
}

// Two lambdas share one PlanGeometry: the first fills it in the background, the second copies it
// to the canvas and updates the labels. The shared pointer keeps it alive between them, whatever
// happens to this call's locals.
void PlanWindow::Build(std::shared_ptr<const CompletedDesign> design) {
    auto plan = std::make_shared<analysis::PlanGeometry>();
    task_->Start(
        [design, plan](const std::atomic<bool>&) {
            const auto name = design->texts.find(Field::designation1t);
            *plan = analysis::PlanGeometryOf(
                design->state, name == design->texts.end() ? std::string() : name->second);
        },
        [this, plan](std::exception_ptr failure) {
            // Looked at before the geometry, which may not have been filled in. The plan drawn
            // earlier stays on the canvas.
            if (failure) {
                status_->setText(QString::fromStdString(FailureText(failure)));
                return;
            }
            if (task_->StopFlag()) return;  // a newer design follows
            canvas_->SetPlan(*plan);
            // The designation travels inside the geometry, put there by the first lambda; a design
            // without that text gives an empty one.
            status_->setText(plan->designation.empty()
                                 ? QStringLiteral("Conception sans désignation")
                                 : QString::fromStdString(plan->designation));
            // Needed when the user has zoomed or panned, since SetPlan then sends no scaleChanged.
            ShowScale(canvas_->Scale());
            ++plansComputed_;
            emit planShown();
        });
}

// The larger side is written as the number: 0.05 gives 1:20 and 2 gives 2:1, each with one
// decimal. At exactly 1 the first form is used.
QString PlanWindow::ScreenScaleText(double scale) {
    const QString text = scale >= 1
                             ? QString::fromStdString(Fixed(scale, 1)) + QStringLiteral(":1")
                             : QStringLiteral("1:") + QString::fromStdString(Fixed(1 / scale, 1));
    return QStringLiteral("Échelle à l'écran ") + text;
}

void PlanWindow::ShowScale(double scale) {
    // With no plan on the canvas a scale would mean nothing, so the label is left as it is.
    if (canvas_->Plan()) scale_->setText(ScreenScaleText(scale));
}

// Writes the plan itself, independent of the view: neither zoom nor pan is passed to ExportPlan.
// The result is false both without a plan, silently, and after a failed write, with a box.
bool PlanWindow::ExportTo(const QString& path) {
    const auto& plan = canvas_->Plan();
    if (!plan) return false;
    QString error;
    const bool written = ExportPlan(path, *plan, error);
    // Done on both outcomes, before the error box or the label is touched, because drawing the
    // export may leave flags behind.
    ClearMathFlags();
    if (!written) {
        auto* box = new QMessageBox(QMessageBox::Critical, ApplicationTitle(),
                                    error.isEmpty() ? CannotWriteMessage(path) : error,
                                    QMessageBox::Ok, this);
        box->setObjectName(QStringLiteral("BoiteErreur"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        // The call does not wait for the user; the box outlives this function and is deleted when
        // closed.
        box->open();  // modal to the window, without an event loop of its own
        return false;
    }
    RememberFolderOf(path);
    status_->setText(QStringLiteral("Plan écrit : %1").arg(QDir::toNativeSeparators(path)));
    return true;
}

void PlanWindow::ExportWithDialog() {
    if (!canvas_->Plan()) return;
    const QString folder = DialogFolder(DialogDirectoryOf(QCoreApplication::applicationFilePath()));
    const QString suggested = QDir(folder).filePath(QStringLiteral("plan.pdf"));
    QString path;
    QString selected;
    // When this function is set it supplies the path and no dialog opens. The selected filter then
    // stays empty, so a name without a suffix becomes a PDF.
    if (chooseExportPath) {
        path = chooseExportPath(suggested);
    } else {
        path = QFileDialog::getSaveFileName(
            this, QStringLiteral("Exporter le plan"), suggested,
            QStringLiteral("Document PDF (*.pdf);;Image SVG (*.svg)"), &selected);
        ClearMathFlags();  // as after any dialog
    }
    // An empty path means that the choice was cancelled; nothing is written and the status stays.
    if (path.isEmpty()) return;
    // Runs before ExportTo, which chooses the format by suffix. The test finds "svg" in the
    // filter's pattern, in lower case. "plan" becomes "plan.svg" or "plan.pdf", while "plan.v2" is
    // not extended.
    if (QFileInfo(path).suffix().isEmpty())
        path += selected.contains(QStringLiteral("svg")) ? QStringLiteral(".svg")
                                                         : QStringLiteral(".pdf");
    ExportTo(path);
}

}  // namespace zyk::ui
