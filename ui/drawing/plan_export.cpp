// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/plan_export.h"
#include "drawing/drawing_mapper.h"

#include <QFile>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "drawing/plan_painter.h"
#include "drawing/texts.h"

namespace zyk::ui {

namespace {

constexpr double kMarginMm = 10;
constexpr double kHeaderMm = 12;
constexpr double kFooterMm = 7;

QFont PageFont(double sizeMm, double unitsPerMm, bool bold = false) {
    return DrawingMapper(QPointF(0, 0), 1, unitsPerMm).Font(sizeMm, bold);
}

// Opened and closed once, so that a path that cannot be written is told before any drawing.
bool Writable(const QString& path) {
    // Truncate creates the file or empties an existing one, so the old contents are gone before
    // the first stroke. The local QFile closes itself on return, which leaves the path free for
    // the SVG or PDF writer to open again.
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

QString PlanTitle(const PlanDrawing& plan) {
    return QTr("Plan du télescope — %1").arg(QString::fromStdString(plan.designation));
}

}  // namespace

double PaintPlanPage(QPainter& painter, const PlanDrawing& plan, double unitsPerMm) {
    // The plan gets what margins, header and footer leave: 277 by 171 mm, from 22 mm to 193 mm
    // down the page.
    const QSizeF room(kPlanPageWidthMm - 2 * kMarginMm,
                      kPlanPageHeightMm - 2 * kMarginMm - kHeaderMm - kFooterMm);
    const double scale = FittingScale(plan, room);
    const QSizeF size = PlanPaperSize(plan, scale);
    painter.save();
    painter.setPen(Qt::black);
    painter.setFont(PageFont(4.2, unitsPerMm, true));
    const double u = unitsPerMm;
    painter.drawText(QPointF(kMarginMm * u, (kMarginMm + 5) * u), PlanTitle(plan));
    painter.setFont(PageFont(4.2, unitsPerMm, true));
    const QString scaleText = QTr("Échelle %1").arg(ScaleText(scale));
    // Spans 207 to 287 mm across, so the right-aligned text ends on the right margin whatever its
    // length.
    const QRectF scaleBox((kPlanPageWidthMm - kMarginMm - 80) * u, kMarginMm * u, 80 * u, 7 * u);
    painter.drawText(scaleBox, Qt::AlignRight | Qt::AlignVCenter, scaleText);
    painter.setFont(PageFont(2.8, unitsPerMm));
    painter.drawText(QRectF(kMarginMm * u, (kMarginMm + 6.5) * u, room.width() * u, 5 * u),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     QTr("Cotes en mm, tirées du calcul de ZYK : ne pas mesurer sur le dessin."));
    painter.drawText(
        QRectF(kMarginMm * u, (kPlanPageHeightMm - kMarginMm - 5) * u, room.width() * u, 5 * u),
        Qt::AlignLeft | Qt::AlignVCenter,
        QTr("%1 — échelle %2 sur une page A4 imprimée sans mise à l'échelle")
            .arg(ApplicationTitle(), ScaleText(scale)));
    // Centred across the room but held to its top: a plan 200 mm wide starts at 10 + (277 - 200) /
    // 2 = 48.5 mm, which is 485 units at 10 units per mm.
    const QPointF topLeft((kMarginMm + (room.width() - size.width()) / 2) * u,
                          (kMarginMm + kHeaderMm) * u);
    // The page's pen and font are dropped here, so that PaintPlan starts from the caller's painter
    // state.
    painter.restore();
    PaintPlan(painter, plan, PlanPlacement(plan, scale, unitsPerMm, topLeft));
    return scale;
}

bool ExportPlan(const QString& path, const PlanDrawing& plan, QString& error) {
    if (!Writable(path)) {
        error = CannotWriteMessage(path);
        return false;
    }
    // Declared before the device it paints on, so the device is destroyed first; each path
    // therefore ends the painter explicitly while its device still exists.
    QPainter painter;
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        constexpr double kUnitsPerMm = 10;
        QSvgGenerator svg;
        svg.setFileName(path);
        // Size, view box and resolution must agree: 2970 units at 254 per inch make 297 mm, so the
        // written scale holds when printed.
        svg.setResolution(qRound(kUnitsPerMm * 25.4));
        svg.setSize(
            QSize(qRound(kPlanPageWidthMm * kUnitsPerMm), qRound(kPlanPageHeightMm * kUnitsPerMm)));
        svg.setViewBox(
            QRectF(0, 0, kPlanPageWidthMm * kUnitsPerMm, kPlanPageHeightMm * kUnitsPerMm));
        svg.setTitle(PlanTitle(plan));
        svg.setDescription(ApplicationTitle());
        if (!painter.begin(&svg)) {
            error = CannotWriteMessage(path);
            return false;
        }
        PaintPlanPage(painter, plan, kUnitsPerMm);
        return painter.end();
    }
    QPdfWriter pdf(path);
    pdf.setCreator(ApplicationTitle());
    pdf.setTitle(PlanTitle(plan));
    pdf.setResolution(600);
    // No margins here, since PaintPlanPage measures from the sheet's corner and adds its own.
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                  QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    if (!painter.begin(&pdf)) {
        error = CannotWriteMessage(path);
        return false;
    }
    // At 600 dots per inch this is about 23.6 units per mm.
    PaintPlanPage(painter, plan, pdf.resolution() / 25.4);
    return painter.end();
}

}  // namespace zyk::ui
