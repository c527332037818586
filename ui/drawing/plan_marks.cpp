// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/plan_marks.h"

#include <QFontMetricsF>
#include <QPolygonF>
#include <QtMath>
#include <cmath>

namespace zyk::ui::plan_marks {

QFont PlanFont(double sizeMm, bool bold) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(qRound(sizeMm * kTenths));
    font.setBold(bold);
    return font;
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

DimensionShape Shape(const PlanDimension& d, const Mapper& map) {
    const double dx = d.to.x - d.from.x, dy = d.to.y - d.from.y;
    const double length = std::hypot(dx, dy);
    const double nx = length > 0 ? -dy / length * d.side : 0;
    const double ny = length > 0 ? dx / length * d.side : 0;
    const double off = d.offsetMm + d.tier * kTierMm / map.scale;
    DimensionShape s;
    s.from = map(d.from);
    s.to = map(d.to);
    s.lineFrom = map({d.from.x + nx * off, d.from.y + ny * off});
    s.lineTo = map({d.to.x + nx * off, d.to.y + ny * off});
    const double textOff = off + 0.8 * kTextMm / map.scale;
    s.text = map({(d.from.x + d.to.x) / 2 + nx * textOff, (d.from.y + d.to.y) / 2 + ny * textOff});
    const QPointF along = s.lineTo - s.lineFrom;
    s.angle = qRadiansToDegrees(std::atan2(along.y(), along.x()));
    if (s.angle > 90.001) s.angle -= 180;
    if (s.angle <= -90.001) s.angle += 180;
    return s;
}

QRectF TextBox(const QString& text, QPointF at, int align, double sizeMm, double angle) {
    const QFontMetricsF metrics(PlanFont(sizeMm));
    double width = 0;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
    const double height = metrics.lineSpacing() * lines.size();
    if (std::fabs(angle) > 1) {
        // Rotated texts sit centred on their point; their box is that of the turned rectangle.
        const double c = std::fabs(std::cos(qDegreesToRadians(angle)));
        const double s = std::fabs(std::sin(qDegreesToRadians(angle)));
        const double w = width * c + height * s, h = width * s + height * c;
        return {at.x() - w / 2, at.y() - h / 2, w, h};
    }
    const double left = align > 0 ? at.x() : align < 0 ? at.x() - width : at.x() - width / 2;
    return {left, at.y() - metrics.ascent(), width, height};
}

void DrawText(QPainter& p, const QString& text, QPointF at, int align, double sizeMm, bool bold) {
    p.setFont(PlanFont(sizeMm, bold));
    const QFontMetricsF metrics(p.font());
    double y = at.y();
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const double w = metrics.horizontalAdvance(line);
        const double x = align > 0 ? at.x() : align < 0 ? at.x() - w : at.x() - w / 2;
        p.drawText(QPointF(x, y), line);
        y += metrics.lineSpacing();
    }
}

void DrawTurnedText(QPainter& p, const QString& text, QPointF at, double angle) {
    p.save();
    p.translate(at);
    p.rotate(angle);
    p.setFont(PlanFont(kTextMm));
    const QFontMetricsF metrics(p.font());
    const double w = metrics.horizontalAdvance(text);
    const QRectF ground(-w / 2 - 4, -metrics.ascent() / 2 - 5, w + 8, metrics.height() + 2);
    p.fillRect(ground, QColor(255, 255, 255, 220));
    p.drawText(QPointF(-w / 2, metrics.ascent() / 2 - 2), text);
    p.restore();
}

QPen Pen(QColor colour, double widthMm, Qt::PenStyle style) {
    QPen pen(colour, widthMm * kTenths, style, Qt::FlatCap, Qt::MiterJoin);
    return pen;
}

void Style(QPainter& p, PlanStyle style, bool lost) {
    p.setBrush(Qt::NoBrush);
    switch (style) {
        case PlanStyle::Mirror:
            p.setPen(Pen(QColor(20, 50, 140), 0.3));
            p.setBrush(QColor(160, 200, 245));
            break;
        case PlanStyle::Tube:
            p.setPen(Pen(Qt::black, 0.35));
            p.setBrush(QColor(190, 190, 190));
            break;
        case PlanStyle::Focuser:
            p.setPen(Pen(Qt::black, 0.3));
            p.setBrush(QColor(120, 120, 130));
            break;
        case PlanStyle::CentreLine:
            p.setPen(Pen(QColor(180, 0, 0), 0.18, Qt::DashDotLine));
            break;
        case PlanStyle::FocalPlane:
            p.setPen(Pen(QColor(140, 0, 0), 0.3, Qt::DashLine));
            break;
        case PlanStyle::Outline:
            p.setPen(Pen(Qt::black, 0.25));
            break;
        case PlanStyle::Hidden:
            p.setPen(Pen(QColor(90, 90, 90), 0.2, Qt::DashLine));
            break;
        case PlanStyle::OnAxisBeam:
            p.setPen(Pen(QColor(200, 140, 0), 0.2));
            p.setBrush(QColor(255, 225, 90, 110));
            break;
        case PlanStyle::FullLightBeam:
            p.setPen(Pen(QColor(0, 140, 40), 0.25, lost ? Qt::DashLine : Qt::SolidLine));
            break;
        case PlanStyle::EyepieceBeam:
            p.setPen(Pen(QColor(220, 0, 120), 0.25, lost ? Qt::DashLine : Qt::SolidLine));
            break;
    }
}

void DrawCross(QPainter& p, QPointF at, double sizeMm) {
    const double h = sizeMm * kTenths / 2;
    p.drawLine(at + QPointF(-h, -h), at + QPointF(h, h));
    p.drawLine(at + QPointF(-h, h), at + QPointF(h, -h));
}

void DrawArrow(QPainter& p, QPointF tip, QPointF from) {
    const QPointF d = tip - from;
    const double len = std::hypot(d.x(), d.y());
    if (len <= 0) return;
    const QPointF u = d / len, n(-u.y(), u.x());
    const double a = kArrowMm * kTenths;
    p.drawPolygon(QPolygonF{tip, tip - u * a + n * a * 0.28, tip - u * a - n * a * 0.28});
}

namespace {

const QColor kDimensionColour(30, 60, 160);

}  // namespace

void DrawDimension(QPainter& p, const PlanDimension& d, const Mapper& map) {
    const DimensionShape s = Shape(d, map);
    p.setPen(Pen(kDimensionColour, 0.18));
    p.setBrush(kDimensionColour);
    // Extension lines, from a little off the object to a little past the dimension line.
    const QPointF n1 = s.lineFrom - s.from, n2 = s.lineTo - s.to;
    const double l1 = std::hypot(n1.x(), n1.y()), l2 = std::hypot(n2.x(), n2.y());
    const double past = 1.5 * kTenths, gap = 1.0 * kTenths;
    if (l1 > gap) p.drawLine(s.from + n1 / l1 * gap, s.lineFrom + n1 / l1 * past);
    if (l2 > gap) p.drawLine(s.to + n2 / l2 * gap, s.lineTo + n2 / l2 * past);
    p.drawLine(s.lineFrom, s.lineTo);
    const QPointF along = s.lineTo - s.lineFrom;
    const double length = std::hypot(along.x(), along.y());
    if (length > 2.5 * kArrowMm * kTenths) {
        DrawArrow(p, s.lineFrom, s.lineTo);
        DrawArrow(p, s.lineTo, s.lineFrom);
    } else if (length > 0) {
        // Too short for arrows inside: they point in from outside.
        const QPointF u = along / length * (kArrowMm * kTenths * 2);
        p.drawLine(s.lineFrom - u, s.lineFrom);
        p.drawLine(s.lineTo, s.lineTo + u);
        DrawArrow(p, s.lineFrom, s.lineFrom - u);
        DrawArrow(p, s.lineTo, s.lineTo + u);
    }
    p.setPen(Qt::black);
    if (d.textAt) {
        const QPointF at = map(*d.textAt) + QPointF(d.textDx, -d.textDy) * kTenths;
        const int align = at.x() < (s.lineFrom.x() + s.lineTo.x()) / 2 ? -1 : 1;
        const QRectF box = TextBox(Q(d.text), at, align, kTextMm);
        p.setPen(Pen(kDimensionColour, 0.15));
        p.drawLine((s.lineFrom + s.lineTo) / 2,
                   QPointF(align < 0 ? box.right() + 4 : box.left() - 4,
                           at.y() - 0.35 * kTextMm * kTenths));
        p.setPen(Qt::black);
        DrawText(p, Q(d.text), at, align, kTextMm);
        return;
    }
    DrawTurnedText(p, Q(d.text), s.text, s.angle);
}

QPointF NoteAnchor(const PlanNote& note, const Mapper& map) {
    return map(note.textAt) + QPointF(note.dx, -note.dy) * kTenths;
}

void DrawNote(QPainter& p, const PlanNote& note, const Mapper& map) {
    const QPointF at = map(note.at), text = NoteAnchor(note, map);
    p.setPen(Pen(QColor(60, 60, 60), 0.15));
    p.setBrush(QColor(60, 60, 60));
    const QRectF box = TextBox(Q(note.text), text, note.align, kTextMm);
    // The leader ends at the text's nearer side, on its first line.
    const QPointF end(note.align > 0   ? box.left() - 4
                      : note.align < 0 ? box.right() + 4
                                       : text.x(),
                      note.align == 0 ? box.bottom() + 2 : text.y() - 0.35 * kTextMm * kTenths);
    p.drawLine(at, end);
    p.drawEllipse(at, 0.4 * kTenths, 0.4 * kTenths);
    p.setPen(Qt::black);
    DrawText(p, Q(note.text), note.align == 0 ? QPointF(text.x(), text.y() - 2) : text, note.align,
             kTextMm);
}

}  // namespace zyk::ui::plan_marks
