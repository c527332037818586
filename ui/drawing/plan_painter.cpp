// SPDX-License-Identifier: GPL-3.0-or-later
// The painter works in tenths of a paper millimetre (so that fonts get whole pixel sizes on
// every device); the model's y axis points up, the page's down.

#include "drawing/plan_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "drawing/plan_marks.h"
#include <cmath>

namespace zyk::ui {

namespace {

using namespace zyk::analysis;
using namespace plan_marks;

constexpr double kGapMm = 18;  // between the two views
constexpr double kLegendRowMm = 4.2;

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
