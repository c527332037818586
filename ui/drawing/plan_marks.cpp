// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/plan_marks.h"

#include "drawing/plan_labels.h"

#include <QFontMetricsF>
#include <QPolygonF>
#include <QTransform>
#include <QtMath>
#include <cmath>

namespace zyk::ui::plan_marks {

// Turns dimensions, notes and texts into shapes on paper, in tenths of a millimetre, and draws
// them with a QPainter. Shape takes a dimension from model to paper; the lines, overhang and
// arrowheads all derive from its result, so a box measured from them matches what DrawDimension
// paints. TurnedLetters likewise serves both the measuring and the drawing of turned texts.
// Nothing is remembered between calls except on the painter itself, whose pen, brush and font stay
// changed unless restored, so colours must be set before DrawText, DrawCross or DrawArrow.
QFont PlanFont(double sizeMm, bool bold) {
    return DrawingFont(qRound(sizeMm * kTenths), bold);
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

DimensionShape Shape(const PlanDimension& d, const Mapper& map) {
    const double dx = d.to.x - d.from.x, dy = d.to.y - d.from.y;
    const double length = std::hypot(dx, dy);
    // Unit normal of the measured line, its sense set by side: from (0, 0) to (10, 0) with side 1
    // it is (0, 1), up in the model. A zero length gives no normal, so the dimension line falls on
    // the points themselves.
    const double nx = length > 0 ? -dy / length * d.side : 0;
    const double ny = length > 0 ? dx / length * d.side : 0;
    // Rows keep their spacing on paper, so it is divided by the scale here and multiplied back by
    // map: at 1:10 one tier is 75 model mm, 7.5 mm on paper.
    const double off = d.offsetMm + d.tier * kTierMm / map.Scale();
    DimensionShape s;
    s.from = map(d.from);
    s.to = map(d.to);
    s.lineFrom = map({d.from.x + nx * off, d.from.y + ny * off});
    s.lineTo = map({d.to.x + nx * off, d.to.y + ny * off});
    const double textOff = off + 1.0 * kTextMm / map.Scale();
    s.text = map({(d.from.x + d.to.x) / 2 + nx * textOff, (d.from.y + d.to.y) / 2 + ny * textOff});
    const QPointF along = s.lineTo - s.lineFrom;
    s.angle = qRadiansToDegrees(std::atan2(along.y(), along.x()));
    // Half a turn keeps the text from standing upside down: 135 becomes -45, 180 becomes 0. The
    // 0.001 margin stops rounding from flipping a vertical text, so both 90 and -90 stay as they
    // are.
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
    // Up to one degree counts as level, where `at` is on the first baseline instead of at the
    // centre.
    if (std::fabs(angle) > 1) {
        // Rotated texts sit centred on their point; their box is that of the turned rectangle.
        const double c = std::fabs(std::cos(qDegreesToRadians(angle)));
        const double s = std::fabs(std::sin(qDegreesToRadians(angle)));
        // Extent of the turned rectangle along the page's axes: 100 by 20 turned by 90 degrees
        // gives 20 by 100.
        const double w = width * c + height * s, h = width * s + height * c;
        return {at.x() - w / 2, at.y() - h / 2, w, h};
    }
    const double left = align > 0 ? at.x() : align < 0 ? at.x() - width : at.x() - width / 2;
    return {left, at.y() - metrics.ascent(), width, height};
}

void DrawText(QPainter& p, const QString& text, QPointF at, int align, double sizeMm, bool bold) {
    p.setFont(PlanFont(sizeMm, bold));
    const QFontMetricsF metrics(p.font());
    // `at.y()` is the first line's baseline, not its top; TextBox subtracts the ascent for this
    // reason. Each line is aligned by its own width.
    double y = at.y();
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const double w = metrics.horizontalAdvance(line);
        const double x = align > 0 ? at.x() : align < 0 ? at.x() - w : at.x() - w / 2;
        p.drawText(QPointF(x, y), line);
        y += metrics.lineSpacing();
    }
}

namespace {

// A turned text's letters, around its point before the turn: centred across, the baseline a
// little below the point.
QRectF TurnedLetters(const QString& text) {
    const QFontMetricsF metrics(PlanFont(kTextMm));
    const double w = metrics.horizontalAdvance(text);
    return {-w / 2, -metrics.ascent() / 2 - 2, w, metrics.ascent() + metrics.descent()};
}

}  // namespace

QRectF TurnedTextBox(const QString& text, QPointF at, double angle) {
    QTransform turn;
    // The last operation added applies first, so the letters turn about their own point and then
    // move to `at`. DrawTurnedText uses the same order, and the two must stay in step.
    turn.translate(at.x(), at.y());
    turn.rotate(angle);
    return turn.mapRect(TurnedLetters(text));
}

void DrawTurnedText(QPainter& p, const QString& text, QPointF at, double angle) {
    p.save();
    p.translate(at);
    p.rotate(angle);
    p.setFont(PlanFont(kTextMm));
    const QRectF letters = TurnedLetters(text);
    // The ground's corners lie at most 5 units from those of the letters (4 across, 3 up), which
    // the margin of 5 in ViewBox covers at any angle.
    p.fillRect(letters.adjusted(-4, -3, 4, 1), QColor(255, 255, 255, 220));
    p.drawText(QPointF(letters.left(), letters.top() + QFontMetricsF(p.font()).ascent()), text);
    p.restore();
}

QPen Pen(QColor colour, double widthMm, Qt::PenStyle style) {
    // Flat caps end a line exactly at its end point, and Qt counts dash lengths in pen widths, so
    // a wider pen also lengthens its dashes.
    QPen pen(colour, widthMm * kTenths, style, Qt::FlatCap, Qt::MiterJoin);
    return pen;
}

void Style(QPainter& p, PlanStyle style, bool lost) {
    // Cleared first so that styles with only a pen don't inherit the fill of the part drawn
    // before.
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

QPolygonF Arrow(QPointF tip, QPointF from) {
    const QPointF d = tip - from;
    const double len = std::hypot(d.x(), d.y());
    // Coinciding points give no direction; the empty polygon avoids dividing by zero, and
    // DrawArrow skips it.
    if (len <= 0) return {};
    const QPointF u = d / len, n(-u.y(), u.x());
    const double a = kArrowMm * kTenths;
    // `from` gives only the direction: the head is 22 units long and about 6 to each side, however
    // far away it is.
    return QPolygonF{tip, tip - u * a + n * a * 0.28, tip - u * a - n * a * 0.28};
}

void DrawArrow(QPainter& p, QPointF tip, QPointF from) {
    const QPolygonF arrow = Arrow(tip, from);
    if (!arrow.isEmpty()) p.drawPolygon(arrow);
}

namespace {

const QColor kDimensionColour(30, 60, 160);

}  // namespace

QPointF NoteAnchor(const PlanNote& note, const Mapper& map) {
    // The offsets are added after mapping, so they keep their paper size at every scale; dy is
    // negated because the page's y points down.
    return map(note.textAt) + QPointF(note.dx, -note.dy) * kTenths;
}

std::vector<QLineF> DimensionLines(const DimensionShape& s) {
    std::vector<QLineF> lines;
    // Extension lines, from a little off the object to a little past the dimension line.
    const QPointF n1 = s.lineFrom - s.from, n2 = s.lineTo - s.to;
    const double l1 = std::hypot(n1.x(), n1.y()), l2 = std::hypot(n2.x(), n2.y());
    const double past = 1.5 * kTenths, gap = 1.0 * kTenths;
    // A dimension line within 1 mm of its point gets no extension line, which also keeps the
    // division clear of zero. At 75 units away it runs from 10 to 90.
    if (l1 > gap) lines.emplace_back(s.from + n1 / l1 * gap, s.lineFrom + n1 / l1 * past);
    if (l2 > gap) lines.emplace_back(s.to + n2 / l2 * gap, s.lineTo + n2 / l2 * past);
    lines.emplace_back(s.lineFrom, s.lineTo);
    const QPointF along = s.lineTo - s.lineFrom;
    const double length = std::hypot(along.x(), along.y());
    // The length needs its own test, since DimensionOverhang returns a positive reach for a zero
    // length too.
    if (length > 0 && DimensionOverhang(s) > 0) {
        // Too short for arrows inside: they point in from outside.
        const QPointF u = along / length * DimensionOverhang(s);
        lines.emplace_back(s.lineFrom - u, s.lineFrom);
        lines.emplace_back(s.lineTo, s.lineTo + u);
    }
    return lines;
}

double DimensionOverhang(const DimensionShape& s) {
    const QPointF along = s.lineTo - s.lineFrom;
    // Arrows go inside only above 55 units, leaving room between two heads of 22; at 55 or less
    // the outside lines reach 44.
    return std::hypot(along.x(), along.y()) > 2.5 * kArrowMm * kTenths ? 0 : 2 * kArrowMm * kTenths;
}

std::vector<QPolygonF> DimensionArrows(const DimensionShape& s) {
    const QPointF along = s.lineTo - s.lineFrom;
    const double length = std::hypot(along.x(), along.y());
    if (length <= 0) return {};
    if (DimensionOverhang(s) == 0)
        return {Arrow(s.lineFrom, s.lineTo), Arrow(s.lineTo, s.lineFrom)};
    const QPointF u = along / length * DimensionOverhang(s);
    // Tips stay on the dimension line's ends, with the bodies outside, along the extra lines of
    // DimensionLines.
    return {Arrow(s.lineFrom, s.lineFrom - u), Arrow(s.lineTo, s.lineTo + u)};
}

// `text` must already be in the map's paper coordinates: PlaceTexts works from an origin at (0,
// 0), and DrawView adds the view's origin first.
void DrawDimension(QPainter& p, const PlanDimension& d, const Mapper& map, const PlacedText* text) {
    const DimensionShape s = Shape(d, map);
    p.setPen(Pen(kDimensionColour, 0.18));
    p.setBrush(kDimensionColour);
    for (const QLineF& line : DimensionLines(s)) p.drawLine(line);
    for (const QPolygonF& arrow : DimensionArrows(s)) p.drawPolygon(arrow);
    if (!text) return;
    // A text with a leader is drawn level, without the white ground; the others go along their
    // line.
    if (text->leader) {
        p.setPen(Pen(kDimensionColour, 0.15));
        p.drawLine(*text->leader);
        p.setPen(Qt::black);
        DrawText(p, text->text, text->at, text->align, kTextMm);
        return;
    }
    p.setPen(Qt::black);
    DrawTurnedText(p, text->text, text->at, text->turned.value_or(0));
}

void DrawNote(QPainter& p, const PlanNote& note, const Mapper& map, const PlacedText* text) {
    p.setPen(Pen(QColor(60, 60, 60), 0.15));
    p.setBrush(QColor(60, 60, 60));
    // Drawn before the point, so the dot covers the leader's end where they meet.
    if (text && text->leader) p.drawLine(*text->leader);
    p.drawEllipse(map(note.at), 0.4 * kTenths, 0.4 * kTenths);
    if (!text) return;
    p.setPen(Qt::black);
    DrawText(p, text->text, text->at, text->align, kTextMm);
}

}  // namespace zyk::ui::plan_marks
