// SPDX-License-Identifier: GPL-3.0-or-later
// The painter works in tenths of a paper millimetre (so that fonts get whole pixel sizes on
// every device); the model's y axis points up, the page's down.

#include "drawing/plan_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <optional>

#include "drawing/plan_labels.h"
#include "drawing/plan_marks.h"
#include "drawing/texts.h"
#include "translate.h"

namespace zyk::ui {

namespace {

using namespace zyk::analysis;
using namespace plan_marks;

constexpr double kGapMm = 14;  // between the two views
// The shortest section a fitted scale draws: smaller, it says no more and its texts crowd it.
constexpr double kLeastSectionMm = 12;
constexpr double kLegendRowMm = 4.2;
constexpr double kLegendKeyMm = 8;
// How much wider than the views the legend may make the plan, set under the end view.
constexpr double kLegendWiderMm = 10;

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

// The view's drawing, and its texts where `texts` places them (none: the drawing alone).
void DrawView(QPainter& p, const PlanView& view, const PlanLabels& labels, const Mapper& map,
              const PlacedView* texts) {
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
        const double r = c.radius * map.Scale() * kTenths;
        p.drawEllipse(map(c.centre), r, r);
    }
    for (const PlanBeam& beam : view.beams)
        if (beam.style != PlanStyle::OnAxisBeam) DrawBeam(p, beam, map);
    // The texts were placed with the view's origin at (0, 0).
    const auto moved = [&](const PlacedText& text) {
        PlacedText at = text;
        at.at += map.Origin();
        if (at.leader) at.leader->translate(map.Origin());
        return at;
    };
    for (std::size_t i = 0; i < labels.dimensions.size(); ++i) {
        const std::optional<PlacedText> text =
            texts ? std::optional(moved(texts->dimensions[i])) : std::nullopt;
        DrawDimension(p, labels.dimensions[i], map, text ? &*text : nullptr);
    }
    for (std::size_t i = 0; i < labels.notes.size(); ++i) {
        const std::optional<PlacedText> text =
            texts ? std::optional(moved(texts->notes[i])) : std::nullopt;
        DrawNote(p, labels.notes[i], map, text ? &*text : nullptr);
    }
}

// Everything a view puts on paper, in tenths, with its model origin at (0, 0), its texts where
// `texts` places them.
QRectF ViewBox(const PlanView& view, const PlanLabels& labels, double scale,
               const PlacedView& texts) {
    const Mapper map = ViewMapper(scale, {0, 0});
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
    for (const PlanDimension& d : labels.dimensions)
        for (const QLineF& line : DimensionLines(Shape(d, map))) {
            add(line.p1());
            add(line.p2());
        }
    for (const auto* placed : {&texts.dimensions, &texts.notes})
        for (const PlacedText& text : *placed) {
            // A turned text's white ground reaches a little past its letters.
            box = box.united(text.turned ? text.box.adjusted(-5, -5, 5, 5) : text.box);
            if (text.leader) {
                add(text.leader->p1());
                add(text.leader->p2());
            }
        }
    return box;
}

struct Layout {
    PlacedView sectionTexts, endTexts;  // each with its view's origin at (0, 0)
    QRectF section, end;                // in tenths, where each view's box goes
    QPointF sectionOrigin, endOrigin;
    QRectF legend;
    QSizeF size;  // tenths
};

const char* const kLegend[][2] = {
    {"axis", N_("Cône de lumière sur l'axe")},
    {"full", N_("Bord du champ de pleine lumière (ZYK)")},
    {"eyepiece", N_("Bord du champ de l'oculaire")},
    {"lost", N_("Rayon perdu (tracé) : × où il s'arrête")},
};

double TitleWidth(const std::string& title) {
    return QFontMetricsF(PlanFont(kTitleMm, true)).horizontalAdvance(Q(title));
}

// The section's length along the tube, in the model's mm.
double SectionLength(const PlanView& section) {
    double left = INFINITY, right = -INFINITY;
    for (const PlanPolygon& poly : section.polygons)
        for (const PlanPoint& q : poly.points)
            left = std::min(left, q.x), right = std::max(right, q.x);
    return right > left ? right - left : 0;
}

double LegendWidth() {
    double width = 0;
    for (const auto& [kind, text] : kLegend)
        width = std::max(width, QFontMetricsF(PlanFont(kTextMm)).horizontalAdvance(QTr(text)));
    return width + (kLegendKeyMm + 3) * kTenths;
}

// The end view under the section, its title over it; the legend beside it when the section's
// width leaves room, else under it.
Layout ArrangeStacked(const PlanDrawing& plan, Layout l, const QRectF& s, const QRectF& e) {
    const double title = (kTitleMm + 3) * kTenths;
    l.sectionOrigin = QPointF(-s.left(), title - s.top());
    l.section = s.translated(l.sectionOrigin);
    const double endTop = l.section.bottom() + 5 * kTenths + title;
    l.endOrigin = QPointF(-e.left(), endTop - e.top());
    l.end = e.translated(l.endOrigin);
    const double sectionRight = std::max(l.section.right(), TitleWidth(plan.section.title));
    const double endRight = std::max(l.end.right(), TitleWidth(plan.endView.title));
    const double legendWidth = LegendWidth();
    const double legendHeight = std::size(kLegend) * kLegendRowMm * kTenths;
    const double besideLeft = endRight + kGapMm * kTenths;
    if (besideLeft + legendWidth <= std::max(sectionRight, endRight)) {
        l.legend = QRectF(besideLeft, endTop + 2 * kTenths, legendWidth, legendHeight);
    } else {
        l.legend = QRectF(0, l.end.bottom() + 4 * kTenths, legendWidth, legendHeight);
    }
    l.size = QSizeF(std::max({sectionRight, endRight, l.legend.right()}),
                    std::max(l.end.bottom(), l.legend.bottom()));
    return l;
}

Layout Arrange(const PlanDrawing& plan, double scale) {
    Layout l;
    const double title = (kTitleMm + 3) * kTenths;
    const PlanGeometry& g = plan.geometry;
    l.sectionTexts = PlaceTexts(g.section, plan.section, scale);
    l.endTexts = PlaceTexts(g.endView, plan.endView, scale);
    const QRectF s = ViewBox(g.section, plan.section, scale, l.sectionTexts);
    const QRectF e = ViewBox(g.endView, plan.endView, scale, l.endTexts);
    if (plan.arrangement == PlanArrangement::Stacked) return ArrangeStacked(plan, l, s, e);
    // Tube axes on one line: the model's y = 0 of both views at the same height. Each view
    // stands in a column as wide as it or its title.
    const double top = std::min(s.top(), e.top());
    const double bottom = std::max(s.bottom(), e.bottom());
    const double sectionWidth = std::max(s.width(), TitleWidth(plan.section.title));
    l.sectionOrigin = QPointF(-s.left(), title - top);
    l.endOrigin = QPointF(sectionWidth + kGapMm * kTenths - e.left(), title - top);
    l.section = s.translated(l.sectionOrigin);
    l.end = e.translated(l.endOrigin);
    const double right = std::max(l.end.right(), l.end.left() + TitleWidth(plan.endView.title));
    // The legend under the end view, where it keeps the plan about as wide, else under both.
    const double legendWidth = LegendWidth();
    const double legendHeight = std::size(kLegend) * kLegendRowMm * kTenths;
    const double bodyBottom = title + (bottom - top);
    const double besideTop = l.end.bottom() + 4 * kTenths;
    if (l.end.left() + legendWidth <= right + kLegendWiderMm * kTenths) {
        l.legend = QRectF(l.end.left(), besideTop, legendWidth, legendHeight);
        l.size = QSizeF(std::max(right, l.legend.right()), std::max(bodyBottom, l.legend.bottom()));
    } else {
        l.legend = QRectF(0, bodyBottom + 4 * kTenths, legendWidth, legendHeight);
        l.size = QSizeF(std::max(right, l.legend.right()), l.legend.bottom());
    }
    return l;
}

}  // namespace

QSizeF PlanPaperSize(const PlanDrawing& plan, double scale) {
    return Arrange(plan, scale).size / kTenths;
}

PlanPlacement::PlanPlacement(const PlanDrawing& plan, double scale, double unitsPerMm,
                             QPointF topLeft)
    : section_(ViewMapper(scale, Arrange(plan, scale).sectionOrigin)),
      paper_(topLeft, 1 / kTenths, unitsPerMm) {}

PlanPlacement PlanPlacement::Anchored(const PlanDrawing& plan, double scale, double unitsPerMm,
                                      PlanPoint section, QPointF device) {
    const PlanPlacement atOrigin(plan, scale, unitsPerMm, QPointF(0, 0));
    return PlanPlacement(plan, scale, unitsPerMm, device - atOrigin.ToDevice(section));
}

QPointF PlanPlacement::ToDevice(PlanPoint section) const {
    return paper_.ToDevice(section_.ToDevice(section));
}

PlanPoint PlanPlacement::ToSection(QPointF device) const {
    const QPointF model = section_.ToDrawing(paper_.ToDrawing(device));
    return {model.x(), model.y()};
}

namespace {

// Where each text of the page goes: the views' titles, the legend's lines (texts and their
// anchors, for DrawText), in paper tenths from the plan's top-left corner.
struct PageText {
    QString text;
    QPointF at;
    double sizeMm;
    bool bold;
};

std::vector<PageText> TitlesAndLegend(const PlanDrawing& plan, const Layout& l) {
    // Each title over its view: both on the first line when the views stand side by side.
    const double endTitle = plan.arrangement == PlanArrangement::Stacked ? l.end.top() - 3 * kTenths
                                                                         : kTitleMm * kTenths;
    std::vector<PageText> texts{
        {Q(plan.section.title), QPointF(l.section.left(), kTitleMm * kTenths), kTitleMm, true},
        {Q(plan.endView.title), QPointF(l.end.left(), endTitle), kTitleMm, true}};
    double y = l.legend.top() + kLegendRowMm * kTenths * 0.7;
    for (const auto& [kind, text] : kLegend) {
        texts.push_back({QTr(text), QPointF(l.legend.left() + (kLegendKeyMm + 3) * kTenths, y),
                         kTextMm, false});
        y += kLegendRowMm * kTenths;
    }
    return texts;
}

QRectF PageTextBox(const PageText& t) {
    const QFontMetricsF metrics(PlanFont(t.sizeMm, t.bold));
    return {t.at.x(), t.at.y() - metrics.ascent(), metrics.horizontalAdvance(t.text),
            metrics.lineSpacing()};
}

}  // namespace

void PaintPlan(QPainter& painter, const PlanDrawing& plan, const PlanPlacement& placement,
               PlanLayers layers) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setTransform(placement.PaperToDevice(), true);
    const double scale = placement.Scale();
    const Layout l = Arrange(plan, scale);
    const bool texts = layers == PlanLayers::All;

    DrawView(painter, plan.geometry.section, plan.section, ViewMapper(scale, l.sectionOrigin),
             texts ? &l.sectionTexts : nullptr);
    DrawView(painter, plan.geometry.endView, plan.endView, ViewMapper(scale, l.endOrigin),
             texts ? &l.endTexts : nullptr);
    // Leaders belong to the drawing's lines: the texts keep clear of them too.
    if (!texts)
        for (const auto& [placed, origin] :
             {std::pair{&l.sectionTexts, l.sectionOrigin}, std::pair{&l.endTexts, l.endOrigin}})
            for (const auto* list : {&placed->dimensions, &placed->notes})
                for (const PlacedText& text : *list)
                    if (text.leader) {
                        painter.setPen(Pen(Qt::black, 0.15));
                        painter.drawLine(text.leader->translated(origin));
                    }

    // The legend of the beams.
    double y = l.legend.top() + kLegendRowMm * kTenths * 0.7;
    for (const auto& [kind, text] : kLegend) {
        const QString key = QString::fromLatin1(kind);
        const QPointF a(l.legend.left(), y - 0.8 * kTenths);
        const QPointF b = a + QPointF(kLegendKeyMm * kTenths, 0);
        if (key == QLatin1String("axis")) {
            Style(painter, PlanStyle::OnAxisBeam);
            painter.drawRect(QRectF(a - QPointF(0, 1.2 * kTenths),
                                    QSizeF(kLegendKeyMm * kTenths, 2.4 * kTenths)));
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
        y += kLegendRowMm * kTenths;
    }
    if (texts) {
        painter.setPen(Qt::black);
        for (const PageText& t : TitlesAndLegend(plan, l))
            DrawText(painter, t.text, t.at, 1, t.sizeMm, t.bold);
    }
    painter.restore();
}

std::vector<PlanText> PlanTexts(const PlanDrawing& plan, double scale) {
    const Layout l = Arrange(plan, scale);
    std::vector<PlanText> texts;
    const auto inMm = [](const QRectF& tenths) {
        return QRectF(tenths.topLeft() / kTenths, tenths.size() / kTenths);
    };
    for (const PageText& t : TitlesAndLegend(plan, l))
        texts.push_back({t.text, inMm(PageTextBox(t))});
    for (const auto& [placed, origin] :
         {std::pair{&l.sectionTexts, l.sectionOrigin}, std::pair{&l.endTexts, l.endOrigin}})
        for (const auto* list : {&placed->dimensions, &placed->notes})
            for (const PlacedText& text : *list)
                texts.push_back({text.text, inMm(text.box.translated(origin))});
    return texts;
}

std::vector<double> StandardScales() {
    std::vector<double> scales;
    double decade = 1;
    for (int k = 0; k < 8; ++k, decade *= 10) {
        scales.push_back(1 / decade);
        scales.push_back(1 / (2 * decade));
        // 1:25, 1:250 ...: whole ratios only, 1:2.5 would read as a decimal.
        if (k > 0) scales.push_back(1 / (2.5 * decade));
        scales.push_back(1 / (5 * decade));
    }
    return scales;
}

double FittingScale(const PlanDrawing& plan, QSizeF room) {
    // Texts keep their size: below some scale the plan stops shrinking, and only its drawing
    // does, until its texts crowd round a dot. No scale draws the section shorter than
    // kLeastSectionMm; where no standard scale above that fits, the one that overflows the
    // room least (the largest of equals).
    const double length = SectionLength(plan.geometry.section);
    double best = 1, bestOverflow = 0;
    for (const double scale : StandardScales()) {
        if (bestOverflow > 0 && length * scale < kLeastSectionMm) return best;
        const QSizeF size = PlanPaperSize(plan, scale);
        if (size.width() <= room.width() && size.height() <= room.height()) return scale;
        const double overflow =
            std::max(size.width() / room.width(), size.height() / room.height());
        if (bestOverflow == 0 || overflow < bestOverflow * 0.999)
            best = scale, bestOverflow = overflow;
    }
    return best;
}

double FitScale(const PlanDrawing& plan, QSizeF room) {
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
