// SPDX-License-Identifier: GPL-3.0-or-later
#include "illumination/illumination_chart.h"

#include <QCategoryAxis>
#include <QChart>
#include <QFont>
#include <QGraphicsSimpleTextItem>
#include <QLegendMarker>
#include <QLineSeries>
#include <QStringList>
#include <QValueAxis>
#include <cmath>

#include "direction_words.h"
#include "drawing/eyepiece_text.h"
#include "drawing/field_colours.h"
#include "drawing/label_room.h"
#include "drawing/texts.h"
#include "eyepiece_table.h"
#include "field_illumination.h"
#include "numbers.h"
#include "thin_mirror.h"

namespace zyk::ui {

namespace {

using analysis::kDegree;
using analysis::ProfilePoint;

// A straight two-point line in data units, used for the vertical edges and the horizontal levels.
// The chart owns the series from addSeries() on; the axes are attached later, in the loop over
// `all`.
QLineSeries* Line(QChart* chart, const QString& name, const QColor& colour, Qt::PenStyle style,
                  double width, QPointF from, QPointF to) {
    auto* line = new QLineSeries(chart);
    line->setName(name);
    line->append(from);
    line->append(to);
    line->setPen(QPen(colour, width, style));
    chart->addSeries(line);
    return line;
}

QLineSeries* Curve(QChart* chart, const QString& name, const CurveStyle& style) {
    auto* series = new QLineSeries(chart);
    series->setName(name);
    series->setPen(QPen(style.colour, 2, style.style));
    chart->addSeries(series);
    return series;
}

// Owns nothing: the text and the line belong to the chart. The line is kept because the edge's
// radius is mapped to the plot through its series.
struct Tag {
    QGraphicsSimpleTextItem* item;
    QLineSeries* line;
    double radiusMm;
};

// Each eyepiece's name, turned upright, beside its own edge: on its left or right, from the top
// of the plot down, in the first place clear of every edge line and of the names already
// placed, and where possible of the curves too; further aside where edges lie close together.
void PlaceEdgeTags(QChart& chart, const std::vector<Tag>& tags,
                   const std::vector<QLineSeries*>& edges, const std::vector<QLineSeries*>& curves,
                   const std::vector<QLineSeries*>& levels) {
    const QRectF plot = chart.plotArea();
    // Before the chart is laid out there may be no valid plot area to place names in;
    // plotAreaChanged brings a later call.
    if (!plot.isValid()) return;
    LabelRoom room(1);
    room.SetBounds(plot);
    const auto polyline = [&chart](QLineSeries* series) {
        QPolygonF points;
        for (const QPointF& p : series->points()) points << chart.mapToPosition(p, series);
        return points;
    };
    for (QLineSeries* edge : edges) room.AddPolyline(polyline(edge));
    for (QLineSeries* series : curves)
        if (series->isVisible()) room.AddPolyline(polyline(series), LabelRoom::kSoft);
    for (QLineSeries* series : levels) room.AddPolyline(polyline(series), LabelRoom::kSoft);
    constexpr double kGap = 3, kStep = 6;
    for (const Tag& tag : tags) {
        // Turned by -90°, the text runs upwards from its position: w high, h wide.
        const double w = tag.item->boundingRect().width(), h = tag.item->boundingRect().height();
        // The edge is vertical, so the height 100 is arbitrary and only x is used.
        const double x = chart.mapToPosition(QPointF(tag.radiusMm, 100), tag.line).x();
        // Next to the line first, from the top down; then further aside, past close lines.
        std::vector<QRectF> candidates;
        // The order is the preference: nearest the line, then highest, then left before right.
        // With h = 12, w = 60 and a plot 300 high, aside takes 17 values from 3 to 51 and top
        // takes 40, which with two sides makes 1360 candidates.
        for (double aside = kGap; aside <= kGap + 4 * h; aside += kGap)
            for (double top = plot.top() + 4; top + w <= plot.bottom(); top += kStep)
                for (const double left : {x - aside - h, x + aside})
                    candidates.emplace_back(left, top, h, w);
        // A name too long for the plot's height fits nowhere and leaves the list empty; this one
        // box gives Choose() something to pick, and the name may run past the bottom.
        if (candidates.empty()) candidates.emplace_back(x - kGap - h, plot.top(), h, w);
        const QRectF box = candidates[room.Choose(candidates)];
        room.AddBox(box);
        // The item turns about its own origin, which after the −90° turn is the box's bottom left
        // corner.
        tag.item->setPos(box.left(), box.bottom());
    }
}

}  // namespace

QString PanelModelName() {
    return QTr("modèle du panneau");
}

QString ThinMirrorName() {
    return QTr("formule mince (autres calculateurs)");
}

QString ThinMirrorAssumes() {
    return QTr(
        "Formule mince : le secondaire pris pour un disque du petit axe utile, perpendiculaire au "
        "faisceau, à la distance A. du foyer.");
}

// An empty set gives one mark, at the design's edge radius, flagged so that the chart captions it
// differently. Colours go by the place in the set, not among the marks: if the second of three
// eyepieces is off the sky, the others keep colours 0 and 2. A set whose eyepieces are all off the
// sky gives no marks, not the design's.
std::vector<FieldMark> EyepieceMarks(const TDesignValues& values,
                                     const std::vector<analysis::Eyepiece>& set,
                                     double designEdgeRadius, const Presentation& p) {
    if (set.empty())
        return {{QTr("oculaire"), designEdgeRadius, EyepieceColour(0), /*designEyepiece=*/true}};
    std::vector<FieldMark> marks;
    for (std::size_t i = 0; i < set.size(); ++i)
        // A field off the sky has no place on the traced field.
        if (!analysis::FieldOffTheSky(values, set[i]))
            marks.push_back({EyepieceName(set[i], p), analysis::FieldOf(values, set[i]).radiusMm,
                             EyepieceColour(i)});
    ClearMathFlags();
    return marks;
}

// Radii without a panel figure (NaN) are left out, so the curve runs straight between the
// neighbours on either side. Replacing all points at once lets the same series be refilled later,
// with one change signal rather than one per point.
void ShowPanelModel(QLineSeries& series, const analysis::FieldProfile& profile) {
    QList<QPointF> points;
    for (const ProfilePoint& p : profile.points)
        if (!std::isnan(p.panelModel)) points.append(QPointF(p.radiusMm, p.panelModel));
    series.replace(points);
}

// Expects at least one profile point, the last one giving the end of the field axis. The chart is
// made without a parent, so it falls to the caller; series, axes and name tags belong to it and go
// with it. Names come last because their places depend on the mapped positions of the lines, which
// need the axes attached.
IlluminationChart BuildIlluminationChart(const CalculationState& finished,
                                         const analysis::FieldReport& report,
                                         const std::vector<FieldMark>& marks) {
    const TDesignValues& v = finished.DesignValues;
    const double F = v.PrimaryFocal;
    const double fullLightRadius = finished.DesignResults.FullLightDiameter / 2;
    const double end = report.profile.points.back().radiusMm;

    IlluminationChart built;
    auto* chart = new QChart;
    built.chart = chart;
    chart->setTitle(QTr("Éclairement du champ (tracé de rayons)"));
    // Beside the plot, one entry a line: the names stay whole.
    chart->legend()->setAlignment(Qt::AlignRight);
    auto* x = new QValueAxis(chart);
    x->setTitleText(QTr("rayon du champ dans le plan focal (mm)"));
    x->setRange(0, end);
    x->applyNiceNumbers();
    x->setLabelFormat(QStringLiteral("%.0f"));
    // Read after applyNiceNumbers(), which can widen the range: the arc scale and the level lines
    // must reach the same end as the bottom axis.
    const double axisEnd = x->max();
    auto* y = new QValueAxis(chart);
    y->setTitleText(QTr("lumière du miroir (%)"));
    y->setRange(0, 100);
    y->setTickCount(11);
    y->setLabelFormat(QStringLiteral("%.0f"));
    // The second scale: minutes of arc on the sky, where the field radius is F tan(angle).
    auto* arc = new QCategoryAxis(chart);
    arc->setTitleText(QTr("rayon du champ sur le ciel (minutes d'arc)"));
    arc->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    arc->setRange(0, axisEnd);
    // With F = 1200 and axisEnd = 30 the end is about 85.9 minutes, so labels come every 10, from
    // 0 to 80, the one for 60 standing at about 20.95 mm. The spacing follows the tangent and is
    // not quite even. No series is attached to this axis; it agrees with the bottom one because
    // both run from 0 to axisEnd.
    const double endMinutes = analysis::FieldAngleRadians(F, axisEnd) / kDegree * 60;
    const double step = endMinutes > 300 ? 60 : endMinutes > 120 ? 30 : endMinutes > 50 ? 10 : 5;
    for (double m = 0; m <= endMinutes; m += step)
        arc->append(QString::number(m, 'f', 0), analysis::FieldRadiusMm(F, m / 60 * kDegree));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(arc, Qt::AlignTop);
    chart->addAxis(y, Qt::AlignLeft);

    std::vector<QLineSeries*> all;
    // Indexed by the direction's numeric value, so the order here must be that of the enumeration,
    // and a new direction needs an entry.
    double ProfilePoint::*const members[] = {&ProfilePoint::openEnd, &ProfilePoint::primary,
                                             &ProfilePoint::across};
    for (const analysis::DirectionEntry& d : analysis::kDirections) {
        QLineSeries* series =
            Curve(chart, Utf8(words::DirectionName(d.direction)), DirectionCurve(d.direction));
        const auto member = members[static_cast<int>(d.direction)];
        for (const ProfilePoint& p : report.profile.points) series->append(p.radiusMm, p.*member);
        all.push_back(series);
    }
    built.panelModel = Curve(chart, PanelModelName(), PanelModelCurve());
    ShowPanelModel(*built.panelModel, report.profile);
    all.push_back(built.panelModel);
    // The thin model's light at the same radii, dotted: what most other calculators assume.
    // Its figures are stored as the core stores them; the toolkit's own flags are not ours.
    ClearMathFlags();
    built.thin = Curve(chart, ThinMirrorName(), ThinMirrorCurve());
    for (const ProfilePoint& p : report.profile.points)
        built.thin->append(p.radiusMm, analysis::ThinMirrorLight(v, p.radiusMm));
    all.push_back(built.thin);
    // Copied before the edges and levels join `all`, so that the name placement can treat curves
    // as soft obstacles and edges as hard ones.
    const std::vector<QLineSeries*> curves = all;
    std::vector<QLineSeries*> edges, levels;
    edges.push_back(Line(chart, QTr("pleine lumière (ZYK)"), FullLightColour(), Qt::SolidLine, 1.5,
                         {fullLightRadius, 0}, {fullLightRadius, 100}));
    all.push_back(edges.back());
    // The edge of every eyepiece the user keeps, named on the plot; without a set, the design's.
    std::vector<std::pair<QLineSeries*, FieldMark>> named;
    for (const FieldMark& mark : marks) {
        QLineSeries* line =
            Line(chart,
                 mark.designEyepiece ? QTr("bord de l'oculaire") : QTr("bord : %1").arg(mark.name),
                 mark.colour, Qt::SolidLine, 1.5, {mark.radiusMm, 0}, {mark.radiusMm, 100});
        line->setObjectName(QStringLiteral("bordOculaire"));
        all.push_back(line);
        edges.push_back(line);
        named.emplace_back(line, mark);
    }
    // The 75 % and 70 % lines read off the scale: no legend entry of their own.
    for (double level : {75.0, 70.0}) {
        QLineSeries* line =
            Line(chart, QString(), QColor(120, 120, 120),
                 level == 75 ? Qt::DotLine : Qt::DashDotLine, 1, {0, level}, {axisEnd, level});
        all.push_back(line);
        levels.push_back(line);
        // The marker exists once the series is in the chart; hiding it keeps an unnamed entry out
        // of the legend.
        for (QLegendMarker* marker : chart->legend()->markers(line)) marker->setVisible(false);
    }
    // A series left out of `all` would not follow the two scales. Attaching needs both the series
    // and the axes to be in the chart already, hence this late loop.
    for (QLineSeries* series : all) {
        series->attachAxis(x);
        series->attachAxis(y);
    }
    // The names beside their lines, as high in the plot as they keep clear of each other and
    // of every marked edge; placed again when the plot moves.
    std::vector<Tag> tags;
    for (const auto& [line, mark] : named) {
        auto* tag = new QGraphicsSimpleTextItem(mark.name, chart);
        tag->setBrush(mark.colour);
        QFont font = tag->font();
        font.setPointSizeF(8);
        tag->setFont(font);
        tag->setRotation(-90);
        tag->setData(0, QStringLiteral("nomOculaire"));
        tags.push_back({tag, line, mark.radiusMm});
    }
    // Captured by value because the connection outlives this function; the pointers belong to the
    // chart, which is also the connection's context, so the calls stop when it is deleted.
    const auto place = [chart, tags, edges, curves, levels] {
        PlaceEdgeTags(*chart, tags, edges, curves, levels);
    };
    QObject::connect(chart, &QChart::plotAreaChanged, chart, place);
    place();
    return built;
}

QString DesignLine(const TDesignValues& v, const Presentation& p) {
    return QTr("Conception : D %1, F %2, petit axe %3, oculaire %4 / %5°")
        .arg(Figure(Quantity::Length, v.PrimaryDiameter, 0, p),
             Figure(Quantity::Length, v.PrimaryFocal, 0, p),
             Figure(Quantity::Length, v.MinorAxis, 2, p),
             Figure(Quantity::EyeLength, v.EyepieceFocal, 1, p), Number(v.EyepieceField, 0, p));
}

QString FiguresText(const CalculationState& finished, const analysis::FieldReport& report,
                    const Presentation& p) {
    const TDesignValues& v = finished.DesignValues;
    const TDesignResults& r = finished.DesignResults;
    const double edgeDeg = analysis::EyepieceEdgeDeg(finished);
    // For F = 1200 and an edge at 0.5°, the radius is about 10.47 mm and the text gives 30
    // minutes.
    const double edgeRadius = analysis::FieldRadiusMm(v.PrimaryFocal, edgeDeg * kDegree);
    const double fullLightRadius = r.FullLightDiameter / 2;
    // The figures in a few lines, the panel's beside the traced ones.
    QStringList levels;
    for (double level : analysis::kContourLevels) levels << Number(level, 0, p);
    QString text =
        QTr("<b>Rayon où la lumière passe sous</b> %1 % :").arg(levels.join(QStringLiteral(" / ")));
    for (const analysis::DirectionEntry& direction : analysis::kDirections) {
        QStringList radii;
        // A level that is not found still gets a dash, so the entries keep step with the levels in
        // the heading as long as the radii come in the order of kContourLevels.
        for (const analysis::ContourRadius& c : report.contours.radii)
            if (c.direction == direction.direction)
                radii << (c.found ? Number(c.radiusMm, 2, p) : QStringLiteral("—"));
        text += QTr("<br>&nbsp;&nbsp;%1 : %2 mm")
                    .arg(Utf8(words::DirectionName(direction.direction)),
                         radii.join(QStringLiteral(" / ")));
    }
    // xgettext:no-c-format
    text += QTr("<br><b>Bord du champ de l'oculaire</b> (rayon %1 mm, %2') : tracé "
                "minimum %3 % (azimut %4°), moyenne %5 % ; panneau %6 %. Champ de "
                "pleine lumière du panneau : rayon %7 mm.")
                .arg(Number(edgeRadius, 2, p), Number(edgeDeg * 60, 1, p),
                     Number(report.edge.least, 1, p), Number(report.edge.leastAzimuthDeg, 0, p),
                     Number(report.edge.mean, 1, p), Number(r.EdgeIllumination, 1, p),
                     Number(fullLightRadius, 2, p));
    const analysis::ThinMirror thinFigures = analysis::ThinMirrorFigures(v);
    // When the thin model has no full light, the word for none stands in place of a radius.
    text += QTr("<br><b>Formule mince</b> (autres calculateurs) : champ de pleine "
                "lumière %1, décalage %2, lumière au bord de l'oculaire %3 %.")
                .arg(thinFigures.fullLightExists
                         ? QTr("rayon %1 mm").arg(Number(thinFigures.fullLightDiameter / 2, 2, p))
                         : QTr("aucun"),
                     Figure(Quantity::Length, thinFigures.offset, 3, p),
                     Number(analysis::ThinMirrorEdgeLight(finished), 1, p));
    return text;
}

}  // namespace zyk::ui
