// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cmath>

#include "direction_words.h"
#include "drawing/field_colours.h"
#include "drawing/label_room.h"
#include "drawing/sheet_page.h"
#include "drawing/texts.h"
#include "field_illumination.h"

namespace zyk::ui::sheet {

namespace {

// The pointer to member picks which value of a ProfilePoint the curve plots, so one loop can draw
// them all.
struct Curve {
    double analysis::ProfilePoint::*member;
    CurveStyle style;
    QString name;
};

std::vector<Curve> ProfileCurves() {
    std::vector<Curve> curves;
    // Indexed below by the direction's numeric value, so this order must follow the enum's, and a
    // new direction needs its entry here.
    double analysis::ProfilePoint::*const members[] = {&analysis::ProfilePoint::openEnd,
                                                       &analysis::ProfilePoint::primary,
                                                       &analysis::ProfilePoint::across};
    for (const analysis::DirectionEntry& d : analysis::kDirections)
        curves.push_back({members[static_cast<int>(d.direction)], DirectionCurve(d.direction),
                          Utf8(words::DirectionName(d.direction))});
    // Last in the list, so it is painted over the traced directions and comes last in the legend.
    curves.push_back(
        {&analysis::ProfilePoint::panelModel, PanelModelCurve(), QTr("modèle du panneau")});
    return curves;
}

constexpr double kLegendRowMm = 3.2;
constexpr double kLegendStartMm = 9;  // from the profile block's left edge

// Where each key of the profile's legend starts (x from the block's left edge, row), its
// entries on as many rows as `width` needs.
std::vector<std::pair<double, int>> LegendPlaces(const Sheet& s, const std::vector<Curve>& curves,
                                                 double width) {
    std::vector<std::pair<double, int>> places;
    double lx = kLegendStartMm;
    int row = 0;
    for (const Curve& curve : curves) {
        // The 5 mm key, a 1 mm gap, then the name at the size the legend writes it.
        const double entry = 6 + s.Width(curve.name, 2.0);
        // The first test keeps an entry wider than the whole block on its row instead of leaving
        // an empty row before it. At width 100, an entry of 25 due at 80 would end at 105, so it
        // starts the next row at 9 and its follower is due at 36.
        if (lx > kLegendStartMm && lx + entry > width) lx = kLegendStartMm, ++row;
        places.emplace_back(lx, row);
        lx += entry + 2;
    }
    return places;
}

// The profile's height but for its plot, at `width`: heading, axis, legend.
}  // namespace

double ProfileFrameHeight(const Sheet& s, double width) {
    const auto places = LegendPlaces(s, ProfileCurves(), width);
    // Rows only grow, so the last place holds the highest row number. One row gives 17 mm, two
    // give 20.2.
    return 17 + (places.empty() ? 0 : places.back().second * kLegendRowMm);
}

// The traced share of the light against the field's radius, in the three directions.
void ProfileBlock(Sheet& s, const BuildSheetContent& c, double x, double y, double w, double h) {
    s.Heading(x, y, w, QTr("Éclairement du champ (tracé de rayons)"));
    const std::vector<analysis::ProfilePoint>& points = c.profile.points;
    const double frame = ProfileFrameHeight(s, w);
    // The plot is h - frame high, so h must exceed the frame. With h = 60 and one legend row, it
    // runs from y + 5 to y + 48. The last legend row's baseline falls 2.5 mm above the block's
    // end, however many rows there are.
    const double left = x + 9, top = y + 5, right = x + w - 2, bottom = y + h - frame + 5;
    // Must come before points.back(), which needs a point to read.
    if (points.size() < 2) {
        s.Text(x, y + 8, QTr("Profil non calculé."));
        return;
    }
    // Read from the last point, so the points must be in order of radius; map divides by it, so it
    // must not be zero.
    const double maxR = points.back().radiusMm;
    constexpr double kLow = 40;  // percent at the bottom of the plot
    // Gives device units. 70 % lands halfway up, (70 - 40) / 60, and anything under 40 % lies on
    // the bottom edge.
    auto map = [&](double r, double percent) {
        const double px = left + (right - left) * r / maxR;
        const double py =
            bottom - (bottom - top) * (std::clamp(percent, kLow, 100.0) - kLow) / (100 - kLow);
        return s.At(px, py);
    };
    QPainter& p = s.p_;
    const QPen grid(QColor(200, 200, 200), 0.12);
    std::vector<QLineF> gridLines;
    for (int percent = 40; percent <= 100; percent += 10) {
        const QPointF a = map(0, percent), b = map(maxR, percent);
        gridLines.emplace_back(a, b);
        // Line takes page millimetres and scales them itself, hence the division of map's device
        // units.
        s.Line(a.x() / s.u_, a.y() / s.u_, b.x() / s.u_, b.y() / s.u_, grid);
        s.RightText(left - 1, a.y() / s.u_ + 0.8, QString::number(percent), 2.0);
    }
    const double step = maxR > 40 ? 10 : maxR > 16 ? 5 : maxR > 6 ? 2 : 1;
    // The small margin keeps the last line when maxR is a multiple of the step: 20 gives 0, 5, 10,
    // 15 and 20.
    for (double r = 0; r <= maxR + 1e-9; r += step) {
        const QPointF a = map(r, 100), b = map(r, kLow);
        gridLines.emplace_back(a, b);
        s.Line(a.x() / s.u_, a.y() / s.u_, b.x() / s.u_, b.y() / s.u_, grid);
        const QString label = Number(r, 0, c.presentation);
        s.Text(b.x() / s.u_ - s.Width(label, 2.0) / 2, bottom + 3, label, 2.0);
    }
    const QString radiusTitle = QTr("rayon du champ (mm)");
    s.Text(right - s.Width(radiusTitle, 2.0), bottom + 6, radiusTitle, 2.0);
    s.Text(x, top - 1.5, QStringLiteral("%"), 2.0);
    const std::vector<Curve> curves = ProfileCurves();
    std::vector<QPolygonF> drawn;  // the curves as drawn, in device units
    for (const auto& curve : curves) {
        QPolygonF line;
        // A value that is not finite is skipped, and its neighbours are joined by a straight line.
        for (const analysis::ProfilePoint& q : points)
            if (std::isfinite(q.*curve.member)) line << map(q.radiusMm, q.*curve.member);
        drawn.push_back(line);
    }
    // The full-light field's edge and the eyepiece's, each named beside its line, clear of the
    // other line, of the curves where it can and of the other name.
    const QRectF plot(s.At(left, top), s.At(right, bottom));
    LabelRoom room(0.4 * s.u_);
    room.SetBounds(plot);
    for (const QPolygonF& line : drawn) room.AddPolyline(line, LabelRoom::kSoft);
    for (const QLineF& line : gridLines) room.AddLine(line, LabelRoom::kSoft);
    struct Edge {
        double radius;
        QColor colour;
        QString name;
    };
    std::vector<Edge> edges;
    // An edge at zero or beyond the traced radius gets neither line nor name.
    for (const Edge& e : {Edge{c.fullLightRadiusMm, FullLightColour(), QStringLiteral("ZYK")},
                          Edge{c.eyepieceRadiusMm, EyepieceColour(0), QTr("oculaire")}})
        if (e.radius > 0 && e.radius <= maxR) edges.push_back(e);
    // Both edges go in before either name is placed, so that the first name also takes account of
    // the second line.
    for (const Edge& e : edges) room.AddLine(QLineF(map(e.radius, 100), map(e.radius, kLow)));
    for (const Edge& e : edges) {
        const QPointF a = map(e.radius, 100), b = map(e.radius, kLow);
        s.Line(a.x() / s.u_, a.y() / s.u_, b.x() / s.u_, b.y() / s.u_,
               QPen(e.colour, 0.2, Qt::DashLine));
        const QFontMetricsF metrics(s.Font(2.0));
        // These hide the block's w and h within the loop, and are in device units.
        const double w = metrics.horizontalAdvance(e.name), h = metrics.height();
        std::vector<QRectF> candidates;
        // Goes down from 1.5 mm under the plot's top in 1 mm steps, the right of the line before
        // the left, while the name's height still fits.
        for (double down = 1.5; down * s.u_ + h <= plot.height(); down += 1.0)
            for (double aside : {0.6 * s.u_, -0.6 * s.u_ - w})
                candidates.emplace_back(a.x() + aside, plot.top() + down * s.u_, w, h);
        // In a plot too low for the name, the line stays unnamed.
        if (candidates.empty()) continue;
        const QRectF box = candidates[room.Choose(candidates)];
        room.AddBox(box);
        // Text places the baseline, so the ascent is added to the box's top.
        s.Text(box.left() / s.u_, (box.top() + metrics.ascent()) / s.u_, e.name, 2.0, false,
               e.colour);
    }
    // The clip holds the curves' pen width inside the plot; restoring afterwards lets the legend
    // be drawn below it.
    p.save();
    p.setClipRect(QRectF(s.At(left, top), s.At(right, bottom)));
    for (std::size_t k = 0; k < curves.size(); ++k) {
        // Set on the painter directly, so the width is scaled here, unlike the pens handed to
        // Line.
        p.setPen(QPen(curves[k].style.colour, 0.3 * s.u_, curves[k].style.style));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(drawn[k]);
    }
    p.restore();
    // The same curves and width as in ProfileFrameHeight, so the rows match the height reserved
    // for them.
    const auto places = LegendPlaces(s, curves, w);
    for (std::size_t k = 0; k < curves.size(); ++k) {
        const double lx = x + places[k].first, ly = bottom + 9.5 + places[k].second * kLegendRowMm;
        s.Line(lx, ly - 0.8, lx + 5, ly - 0.8,
               QPen(curves[k].style.colour, 0.3, curves[k].style.style));
        s.Text(lx + 6, ly, curves[k].name, 2.0);
    }
}

}  // namespace zyk::ui::sheet
