// SPDX-License-Identifier: GPL-3.0-or-later
// The painter works in tenths of a paper millimetre (so that fonts get whole pixel sizes on
// every device); the model's y axis points up, the page's down.

#include "drawing/plan_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>
#include <cmath>

namespace zyk::ui {

namespace {

using namespace zyk::analysis;

constexpr double kTenths = 10;   // painter units per paper mm
constexpr double kTextMm = 2.5;  // font size on paper
constexpr double kTitleMm = 3.2;
constexpr double kTierMm = 7.5;  // between rows of dimensions
constexpr double kArrowMm = 2.2;
constexpr double kGapMm = 18;  // between the two views
constexpr double kLegendRowMm = 4.2;

QFont PlanFont(double sizeMm, bool bold = false) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(qRound(sizeMm * kTenths));
    font.setBold(bold);
    return font;
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// A view drawn on paper: model mm to paper tenths, origin at the view's model origin.
struct Mapper {
    double scale;
    QPointF origin;  // paper tenths of the model's origin
    QPointF operator()(PlanPoint p) const {
        return origin + QPointF(p.x * scale * kTenths, -p.y * scale * kTenths);
    }
};

struct DimensionShape {
    QPointF from, to, lineFrom, lineTo, text;
    double angle = 0;  // degrees, of the text
};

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

// The rectangle of a text drawn by DrawText, in paper tenths.
QRectF TextBox(const QString& text, QPointF at, int align, double sizeMm, double angle = 0) {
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

void DrawText(QPainter& p, const QString& text, QPointF at, int align, double sizeMm,
              bool bold = false) {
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

// Centred on `at`, turned by `angle`, on a white ground so that it stays legible over lines.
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

QPen Pen(QColor colour, double widthMm, Qt::PenStyle style = Qt::SolidLine) {
    QPen pen(colour, widthMm * kTenths, style, Qt::FlatCap, Qt::MiterJoin);
    return pen;
}

void Style(QPainter& p, PlanStyle style, bool lost = false) {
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

const QColor kDimensionColour(30, 60, 160);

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

void DrawBeam(QPainter& p, const PlanBeam& beam, const Mapper& map) {
    if (beam.style == PlanStyle::OnAxisBeam && beam.rays.size() == 2 &&
        beam.rays[0].stop == RayStop::None && beam.rays[1].stop == RayStop::None) {
        Style(p, beam.style);
        const auto& a = beam.rays[0].path;
        const auto& b = beam.rays[1].path;
        p.drawPolygon(QPolygonF{map(a[0]), map(a[1]), map(beam.image), map(b[1]), map(b[0])});
    }
    for (const PlanRay& ray : beam.rays) {
        const bool lost = ray.stop != RayStop::None;
        Style(p, beam.style == PlanStyle::OnAxisBeam ? PlanStyle::OnAxisBeam : beam.style, lost);
        p.setBrush(Qt::NoBrush);
        QPolygonF line;
        for (const PlanPoint& q : ray.path) line << map(q);
        p.drawPolyline(line);
        if (!ray.incoming.empty()) {
            QPolygonF in;
            for (const PlanPoint& q : ray.incoming) in << map(q);
            p.drawPolyline(in);
        }
        if (lost) {
            p.setPen(Pen(p.pen().color(), 0.3));
            DrawCross(p, map(ray.stopAt), 1.6);
        }
    }
    Style(p, beam.style);
    p.setBrush(p.pen().color());
    if (beam.towards != 0) p.drawEllipse(map(beam.image), 0.5 * kTenths, 0.5 * kTenths);
}

void DrawView(QPainter& p, const PlanView& view, const Mapper& map) {
    for (const PlanBeam& beam : view.beams)
        if (beam.style == PlanStyle::OnAxisBeam) DrawBeam(p, beam, map);
    for (const PlanPolygon& poly : view.polygons) {
        Style(p, poly.style);
        QPolygonF shape;
        for (const PlanPoint& q : poly.points) shape << map(q);
        if (poly.closed)
            p.drawPolygon(shape);
        else
            p.drawPolyline(shape);
    }
    for (const PlanCircle& c : view.circles) {
        Style(p, c.style);
        // A plain outline over a filled part is a hole in it: the tube's bore in its wall.
        if (c.style == PlanStyle::Outline) p.setBrush(Qt::white);
        const double r = c.radius * map.scale * kTenths;
        p.drawEllipse(map(c.centre), r, r);
    }
    for (const PlanBeam& beam : view.beams)
        if (beam.style != PlanStyle::OnAxisBeam) DrawBeam(p, beam, map);
    for (const PlanDimension& d : view.dimensions) DrawDimension(p, d, map);
    for (const PlanNote& n : view.notes) DrawNote(p, n, map);
}

// Everything a view puts on paper, in tenths, with its model origin at (0, 0).
QRectF ViewBox(const PlanView& view, double scale) {
    const Mapper map{scale, {0, 0}};
    QRectF box;
    auto add = [&box](QPointF q) { box = box.united(QRectF(q, QSizeF(0.01, 0.01))); };
    for (const PlanPolygon& poly : view.polygons)
        for (const PlanPoint& q : poly.points) add(map(q));
    for (const PlanCircle& c : view.circles) {
        add(map({c.centre.x - c.radius, c.centre.y - c.radius}));
        add(map({c.centre.x + c.radius, c.centre.y + c.radius}));
    }
    for (const PlanBeam& beam : view.beams)
        for (const PlanRay& ray : beam.rays) {
            for (const PlanPoint& q : ray.path) add(map(q));
            for (const PlanPoint& q : ray.incoming) add(map(q));
        }
    for (const PlanDimension& d : view.dimensions) {
        const DimensionShape s = Shape(d, map);
        add(s.lineFrom);
        add(s.lineTo);
        if (d.textAt) {
            const QPointF at = map(*d.textAt) + QPointF(d.textDx, -d.textDy) * kTenths;
            box = box.united(TextBox(Q(d.text), at, at.x() < s.lineFrom.x() ? -1 : 1, kTextMm));
        } else {
            box =
                box.united(TextBox(Q(d.text), s.text, 0, kTextMm, s.angle).adjusted(-5, -5, 5, 5));
        }
    }
    for (const PlanNote& n : view.notes)
        box = box.united(TextBox(Q(n.text), NoteAnchor(n, map), n.align, kTextMm));
    return box;
}

struct Layout {
    QRectF section, end;  // in tenths, where each view's box goes
    QPointF sectionOrigin, endOrigin;
    QRectF legend;
    QSizeF size;  // tenths
};

const char* const kLegend[][2] = {
    {"axis", "Cône de lumière sur l'axe"},
    {"full", "Bord du champ de pleine lumière (ZYK)"},
    {"eyepiece", "Bord du champ de l'oculaire"},
    {"lost", "Rayon perdu (tracé) : × où il s'arrête"},
};

Layout Arrange(const PlanGeometry& plan, double scale) {
    Layout l;
    const double title = (kTitleMm + 3) * kTenths;
    const QRectF s = ViewBox(plan.section, scale);
    const QRectF e = ViewBox(plan.endView, scale);
    // Tube axes on one line: the model's y = 0 of both views at the same height.
    const double top = std::min(s.top(), e.top());
    const double bottom = std::max(s.bottom(), e.bottom());
    l.sectionOrigin = QPointF(-s.left(), title - top);
    l.endOrigin = QPointF(s.width() + kGapMm * kTenths - e.left(), title - top);
    l.section = s.translated(l.sectionOrigin);
    l.end = e.translated(l.endOrigin);
    const double legendTop = title + (bottom - top) + 4 * kTenths;
    const double legendHeight = (std::size(kLegend)) * kLegendRowMm * kTenths;
    l.legend = QRectF(0, legendTop, 110 * kTenths, legendHeight);
    l.size = QSizeF(std::max(l.end.right(), l.legend.right()), legendTop + legendHeight);
    return l;
}

}  // namespace

QSizeF PlanPaperSize(const PlanGeometry& plan, double scale) {
    return Arrange(plan, scale).size / kTenths;
}

PlanPlacement::PlanPlacement(const PlanGeometry& plan, double scale, double unitsPerMm,
                             QPointF topLeft)
    : scale_(scale),
      unitsPerMm_(unitsPerMm),
      topLeft_(topLeft),
      sectionOrigin_(Arrange(plan, scale).sectionOrigin) {
    paperToDevice_.translate(topLeft.x(), topLeft.y());
    paperToDevice_.scale(unitsPerMm / kTenths, unitsPerMm / kTenths);
}

PlanPlacement PlanPlacement::Anchored(const PlanGeometry& plan, double scale, double unitsPerMm,
                                      PlanPoint section, QPointF device) {
    const PlanPlacement atOrigin(plan, scale, unitsPerMm, QPointF(0, 0));
    return PlanPlacement(plan, scale, unitsPerMm, device - atOrigin.ToDevice(section));
}

QPointF PlanPlacement::ToDevice(PlanPoint section) const {
    return paperToDevice_.map(Mapper{scale_, sectionOrigin_}(section));
}

PlanPoint PlanPlacement::ToSection(QPointF device) const {
    const QPointF paper = paperToDevice_.inverted().map(device) - sectionOrigin_;
    return {paper.x() / (scale_ * kTenths), -paper.y() / (scale_ * kTenths)};
}

void PaintPlan(QPainter& painter, const PlanGeometry& plan, const PlanPlacement& placement) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setTransform(placement.PaperToDevice(), true);
    const double scale = placement.Scale();
    const Layout l = Arrange(plan, scale);

    painter.setPen(Qt::black);
    DrawText(painter, Q(plan.section.title), QPointF(l.section.left(), kTitleMm * kTenths), 1,
             kTitleMm, true);
    DrawText(painter, Q(plan.endView.title), QPointF(l.end.left(), kTitleMm * kTenths), 1, kTitleMm,
             true);
    DrawView(painter, plan.section, Mapper{scale, l.sectionOrigin});
    DrawView(painter, plan.endView, Mapper{scale, l.endOrigin});

    // The legend of the beams.
    double y = l.legend.top() + kLegendRowMm * kTenths * 0.7;
    for (const auto& [kind, text] : kLegend) {
        const QString key = QString::fromLatin1(kind);
        const QPointF a(l.legend.left(), y - 0.8 * kTenths), b = a + QPointF(10 * kTenths, 0);
        if (key == QLatin1String("axis")) {
            Style(painter, PlanStyle::OnAxisBeam);
            painter.drawRect(
                QRectF(a - QPointF(0, 1.2 * kTenths), QSizeF(10 * kTenths, 2.4 * kTenths)));
        } else if (key == QLatin1String("full")) {
            Style(painter, PlanStyle::FullLightBeam);
            painter.drawLine(a, b);
        } else if (key == QLatin1String("eyepiece")) {
            Style(painter, PlanStyle::EyepieceBeam);
            painter.drawLine(a, b);
        } else {
            Style(painter, PlanStyle::EyepieceBeam, true);
            painter.drawLine(a, b);
            painter.setPen(Pen(painter.pen().color(), 0.3));
            DrawCross(painter, b, 1.6);
        }
        painter.setPen(Qt::black);
        DrawText(painter, QString::fromUtf8(text), QPointF(b.x() + 3 * kTenths, y), 1, kTextMm);
        y += kLegendRowMm * kTenths;
    }
    painter.restore();
}

double FittingScale(const PlanGeometry& plan, QSizeF room) {
    double scale = 1;
    for (int decade = 0; decade < 8; ++decade) {
        for (const double step : {1.0, 0.5, 0.2}) {
            scale = step / std::pow(10.0, decade);
            const QSizeF size = PlanPaperSize(plan, scale);
            if (size.width() <= room.width() && size.height() <= room.height()) return scale;
        }
    }
    return scale;
}

double FitScale(const PlanGeometry& plan, QSizeF room) {
    const auto fits = [&](double scale) {
        const QSizeF size = PlanPaperSize(plan, scale);
        return size.width() <= room.width() && size.height() <= room.height();
    };
    double lo = 1e-5, hi = 100;
    if (!fits(lo)) return lo;
    while (hi / lo > 1.001) {
        const double mid = std::sqrt(lo * hi);
        (fits(mid) ? lo : hi) = mid;
    }
    return lo;
}

QString ScaleText(double scale) {
    return QStringLiteral("1:%1").arg(qRound64(1 / scale));
}

}  // namespace zyk::ui
