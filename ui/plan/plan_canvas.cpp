// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan/plan_canvas.h"

#include "drawing/field_colours.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "drawing/texts.h"
#include "numbers.h"

namespace zyk::ui {

namespace {

// Room left around the fitted plan, in pixels.
constexpr double kMarginPx = 12;

}  // namespace

// The view is scale_, topLeft_ and fitted_ taken together. The input handlers change it only
// through Fit, ZoomBy and PanBy, which also ask for the repaint.
PlanCanvas::PlanCanvas(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("plan"));
    setFocusPolicy(Qt::StrongFocus);
    // Qt then leaves the background unpainted, so paintEvent must fill the whole rectangle with a
    // plan and without one.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(640, 360);
    setCursor(Qt::OpenHandCursor);
}

double PlanCanvas::PixelsPerMm() const {
    return logicalDpiX() / 25.4;
}

void PlanCanvas::SetPlan(const PlanDrawing& plan) {
    plan_ = plan;
    // A new design keeps the user's zoom; a plan shown whole stays whole.
    if (fitted_)
        Fit();
    else
        update();
}

double PlanCanvas::FittedScale() const {
    if (!plan_) return scale_;
    // The margin counts on both sides: at 96 dpi a width of 960 px leaves 936 px, or 247.65 mm,
    // for the plan.
    const double room = 2 * kMarginPx;
    const QSizeF mm((width() - room) / PixelsPerMm(), (height() - room) / PixelsPerMm());
    return std::clamp(FitScale(*plan_, mm), kMinScale, kMaxScale);
}

void PlanCanvas::Fit() {
    // Set even without a plan, so that the first plan to arrive is fitted.
    fitted_ = true;
    if (!plan_) return;
    scale_ = FittedScale();
    const QSizeF size = PlanPaperSize(*plan_, scale_) * PixelsPerMm();
    // The corner turns negative when the plan is larger than the area, as it can be once
    // FittedScale is held at kMinScale.
    topLeft_ = QPointF((width() - size.width()) / 2, (height() - size.height()) / 2);
    update();
    emit scaleChanged(scale_);
}

void PlanCanvas::ZoomBy(double factor, QPointF anchor) {
    if (!plan_) return;
    const double scale = std::clamp(scale_ * factor, kMinScale, kMaxScale);
    // At a limit nothing changes: a fitted plan stays fitted and no signal goes out. From 3.6 a
    // step in gives 4.5, clamped to 4; the next step ends here.
    if (scale == scale_) return;
    // The point of the telescope under the anchor stays there. Texts keep their size, so the
    // views move apart or together: the plan is placed again around that point.
    const analysis::PlanPoint under = Placement().ToSection(anchor);
    // Placement() above reads the old scale_ and topLeft_, so both are assigned only after the
    // anchored point is known.
    topLeft_ = PlanPlacement::Anchored(*plan_, scale, PixelsPerMm(), under, anchor).TopLeft();
    scale_ = scale;
    fitted_ = false;
    update();
    emit scaleChanged(scale_);
}

// Dereferences plan_, so callers check for a plan first, as ZoomBy and paintEvent do.
PlanPlacement PlanCanvas::Placement() const {
    return PlanPlacement(*plan_, scale_, PixelsPerMm(), topLeft_);
}

void PlanCanvas::PanBy(QPointF pixels) {
    if (!plan_) return;
    topLeft_ += pixels;
    // From here on a resize or a new plan no longer recentres the view, until Fit is called.
    fitted_ = false;
    update();
}

void PlanCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!plan_) {
        painter.fillRect(rect(), palette().color(QPalette::Base));
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, NoDesignYetText());
        return;
    }
    painter.fillRect(rect(), PaperColour());
    PaintPlan(painter, *plan_, Placement());
    ClearMathFlags();  // Qt's arithmetic may leave flags the core would take for its own
}

void PlanCanvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (fitted_) Fit();
}

void PlanCanvas::wheelEvent(QWheelEvent* event) {
    // Qt counts 120 per wheel notch. Finer devices send fractions: 60 gives half a notch, a factor
    // of about 1.118, and -120 gives 0.8.
    const double notches = event->angleDelta().y() / 120.0;
    if (notches == 0) return;
    ZoomBy(std::pow(kZoomStep, notches), event->position());
    event->accept();
}

void PlanCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    dragFrom_ = event->position();
    setCursor(Qt::ClosedHandCursor);
}

void PlanCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (!dragFrom_) return QWidget::mouseMoveEvent(event);
    PanBy(event->position() - *dragFrom_);
    // Moving the start along makes each PanBy receive only the distance since the last event.
    dragFrom_ = event->position();
}

void PlanCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    dragFrom_.reset();
    setCursor(Qt::OpenHandCursor);
}

void PlanCanvas::keyPressEvent(QKeyEvent* event) {
    const QPointF centre(width() / 2.0, height() / 2.0);
    // A tenth of the longer side, the same in both directions: 96 px for 960 by 520.
    const double step = std::max(width(), height()) / 10.0;
    switch (event->key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            ZoomBy(kZoomStep, centre);
            break;
        case Qt::Key_Minus:
            ZoomBy(1 / kZoomStep, centre);
            break;
        case Qt::Key_0:
            Fit();
            break;
        // The arrows move the view over the plan, as scroll bars would.
        case Qt::Key_Left:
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
            QWidget::keyPressEvent(event);
    }
}

}  // namespace zyk::ui
