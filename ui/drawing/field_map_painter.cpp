// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/field_map_painter.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "direction_words.h"
#include "drawing/drawing_mapper.h"
#include "drawing/label_room.h"
#include "drawing/texts.h"
#include "field_illumination.h"
#include "field_profile.h"

namespace zyk::ui {

namespace {

// Viridis at nine evenly spaced stops: even in lightness, readable in grey and by most
// colour-blind readers.
constexpr std::array<std::array<int, 3>, 9> kViridis = {{{68, 1, 84},
                                                         {71, 44, 122},
                                                         {59, 81, 139},
                                                         {44, 113, 142},
                                                         {33, 144, 141},
                                                         {39, 173, 129},
                                                         {92, 200, 99},
                                                         {170, 220, 50},
                                                         {253, 231, 37}}};

QString Name(analysis::Direction direction) {
    return Utf8(words::DirectionName(direction));
}

// The grid value a contour follows: just under 100 draws the edge of full light.
double Threshold(double level) {
    // With a level of 100 itself, a crossing between full light and a dimmer neighbour would land
    // exactly on the full cell's centre, and a cell a rounding error short of 100 would count as
    // outside. At 99.995, neighbours of 100 and 90 cross at 0.9995 of the way from the dimmer one.
    return level >= 100 ? 99.995 : level;
}

}  // namespace

// Blends linearly between the two stops either side of the percentage, and clamps anything outside
// 0 to 100 to the end colours. For 30, t is 2.4, so stops 2 and 3 mix 0.6 to 0.4: (59, 81, 139)
// and (44, 113, 142) give (53, 94, 140).
QColor ScaleColour(double percent) {
    const double t = std::clamp(percent, 0.0, 100.0) / 100 * (kViridis.size() - 1);
    // Capped one short of the last stop because mix reads i + 1: at 100 %, t is 8, i stays 7 and f
    // becomes 1, which gives the last colour exactly.
    const std::size_t i = std::min<std::size_t>(static_cast<std::size_t>(t), kViridis.size() - 2);
    const double f = t - static_cast<double>(i);
    const auto mix = [&](int c) {
        return static_cast<int>(std::lround(kViridis[i][c] * (1 - f) + kViridis[i + 1][c] * f));
    };
    return QColor(mix(0), mix(1), mix(2));
}

namespace {

// The square plot on the left, the key on the right, room for the direction labels.
constexpr int kKey = 70, kMargin = 22;

// Ties the focal plane to the picture, so that the contours, the circles and the label boxes all
// share one scale and one centre.
struct MapFrame {
    QRectF plot;
    double radiusMm = 1;
    // mm of the focal plane to the picture: x to the right, y up; the map's radius reaches the
    // plot's edge.
    DrawingMapper map;
    QPointF ToPoint(double x, double y) const { return map.ToDevice(QPointF(x, y)); }
    double ToLength(double mm) const { return map.Length(mm); }
};

// The plot is the largest square left once the key and both margins are taken off: an area of 400
// by 300 leaves 286 by 256, hence a side of 256. The side is kept to 40 at least, so in a very
// small area the plot runs past the area's edge. The map's radius is divided by and must not be
// zero.
MapFrame FrameOf(const QRect& area, const analysis::FieldMap& map) {
    const int side =
        std::max(40, std::min(area.width() - kKey - 2 * kMargin, area.height() - 2 * kMargin));
    const QRectF plot(area.left() + kMargin, area.top() + kMargin, side, side);
    return {
        plot, map.radiusMm,
        DrawingMapper(plot.center(), 1 / map.radiusMm, plot.width() / 2, DrawingMapper::YAxis::Up)};
}

// Each level's contour by marching squares between cell centres.
std::vector<QPainterPath> Contours(const MapFrame& frame, const analysis::FieldMap& map) {
    const int n = map.size;
    std::vector<QPainterPath> paths;
    for (double level : analysis::kContourLevels) {
        const double t = Threshold(level);
        QPainterPath path;
        // Where the level falls between two neighbouring cell centres, by linear interpolation: a
        // level of 75 between 70 and 80 lies halfway. It is called for pairs with one value at or
        // above t and the other below it, so a and b differ and the division holds.
        const auto edge = [&](int i0, int j0, int i1, int j1) {
            const double a = map.At(i0, j0), b = map.At(i1, j1);
            const double f = (t - a) / (b - a);
            return frame.ToPoint(map.Centre(i0) + f * (map.Centre(i1) - map.Centre(i0)),
                                 map.Centre(j0) + f * (map.Centre(j1) - map.Centre(j0)));
        };
        for (int j = 0; j + 1 < n; ++j)
            for (int i = 0; i + 1 < n; ++i) {
                std::vector<QPointF> crossings;
                // The corners go round the square, so that each one and the next share a side; the
                // modulo below closes the last side back to the first corner.
                const int corners[4][2] = {{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}};
                for (int k = 0; k < 4; ++k) {
                    const auto* p = corners[k];
                    const auto* q = corners[(k + 1) % 4];
                    // A centre exactly at the threshold counts as inside. Both ends of a side must
                    // use the same test, or the number of crossings could become odd and a segment
                    // would lose its partner.
                    const bool pa = map.At(p[0], p[1]) >= t, qa = map.At(q[0], q[1]) >= t;
                    if (pa != qa) crossings.push_back(edge(p[0], p[1], q[0], q[1]));
                }
                // Going once round the square changes sides an even number of times, so there are
                // 0, 2 or 4 crossings. With 4, when opposite corners agree, they are joined in
                // walking order: the j side with the i + 1 side, then the j + 1 side with the i
                // side.
                for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
                    path.moveTo(crossings[k]);
                    path.lineTo(crossings[k + 1]);
                }
            }
        // A level that crosses nothing still adds its empty path: PlaceLabels and PaintFieldMap
        // find a path's level by its index in kContourLevels.
        paths.push_back(path);
    }
    return paths;
}

// Shared by FieldMapLabels and PaintFieldMap, so that boxes are measured in the size the text is
// drawn in.
QFont LabelFont(const QFont& base) {
    QFont small = base;
    small.setPointSizeF(7);
    return small;
}

// Places the labels one after another, each chosen box becoming an obstacle for the next. The
// contour levels go first and the eyepieces follow in the order of the marks, so earlier labels
// get the better places.
std::vector<FieldMapLabel> PlaceLabels(const MapFrame& frame, const FieldMapPicture& picture,
                                       const std::vector<QPainterPath>& contours,
                                       const QFontMetricsF& metrics) {
    std::vector<FieldMapLabel> labels;
    LabelRoom room(1);
    room.SetBounds(frame.plot);
    // Every circle is avoided where the labels leave the choice; a label's white ground hides
    // what it stands on.
    room.AddCircle(frame.plot.center(), frame.ToLength(picture.fullLightRadiusMm),
                   LabelRoom::kSoft);
    for (const FieldMark& mark : picture.marks)
        room.AddCircle(frame.plot.center(), frame.ToLength(mark.radiusMm), LabelRoom::kSoft);
    const auto boxAt = [&](QPointF at, const QString& text) {
        QRectF box = metrics.boundingRect(text).adjusted(-2, -1, 2, 1);
        box.moveCenter(at);
        return box;
    };
    // The points come in order of preference, since Choose takes the first box that costs nothing.
    // When none is free, the cheapest is used, overlap or not; a text without points is left out.
    const auto place = [&](const std::vector<QPointF>& points, const QString& text,
                           const QColor& colour, bool eyepiece) {
        if (points.empty()) return;
        std::vector<QRectF> boxes;
        for (const QPointF& p : points) boxes.push_back(boxAt(p, text));
        const std::size_t i = room.Choose(boxes);
        room.AddBox(boxes[i]);
        labels.push_back({text, colour, boxes[i], points[i], eyepiece});
    };

    // Each level where its contour crosses a ray of its own (upper half, spread from 30° to
    // 150°), or the nearest point of the contour to that ray that keeps clear of the others.
    for (std::size_t k = 0; k < contours.size(); ++k) {
        // The first level gets 30° and the last 150°; five levels would stand at 30, 60, 90, 120
        // and 150. The division needs at least two levels.
        const double ray =
            (30 + 120.0 * k / (analysis::kContourLevels.size() - 1)) * std::numbers::pi / 180;
        // The sine is negated because the device's y runs down, so these angles point into the
        // upper half.
        const QPointF towards(std::cos(ray), -std::sin(ray));
        std::vector<std::pair<double, QPointF>> scored;
        for (int e = 0; e < contours[k].elementCount(); ++e) {
            const QPointF p(contours[k].elementAt(e).x, contours[k].elementAt(e).y);
            const QPointF d = p - frame.plot.center();
            const double length = std::hypot(d.x(), d.y());
            // A point within one unit of the centre has no usable direction, and dividing by its
            // length could divide by zero.
            if (length < 1) continue;
            // The cosine of the angle between the point and the ray: 1 on the ray itself. Points
            // below 0.7, about 45° away, are dropped so that a level stays near its own ray.
            const double score = (d.x() * towards.x() + d.y() * towards.y()) / length;
            if (score > 0.7) scored.emplace_back(-score, p);
        }
        // Scores were stored negated, so ascending order puts the nearest to the ray first. The
        // comparison looks at the score alone because QPointF has no ordering, and equal scores
        // keep the contour's order.
        std::stable_sort(scored.begin(), scored.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<QPointF> points;
        for (const auto& [score, p] : scored) points.push_back(p);
        place(points,
              Number(analysis::kContourLevels[k], 0, picture.presentation) + QStringLiteral(" %"),
              QColor(20, 20, 20), false);
    }
    // Each eyepiece's name on its circle: where the circle meets the lower right diagonal, or
    // the nearest place round the circle that keeps clear of the names already written.
    for (const FieldMark& mark : picture.marks) {
        const double r = frame.ToLength(mark.radiusMm);
        // Written as a negation so that a radius that is not a number is skipped too. The plot's
        // corners are about 0.71 of its width from the centre, so a circle of a whole width or
        // more has no point inside.
        if (mark.name.isEmpty() || !(r > 0) || r >= frame.plot.width()) continue;
        std::vector<QPointF> points;
        // The 72 steps of 5° go once round the circle, alternating sides from -45°: turns run from
        // -35 to 36 without a repeat.
        for (int step = 0; step < 72; ++step) {
            const int turn = (step + 1) / 2 * (step % 2 ? 1 : -1);  // 0, 1, -1, 2, -2, ...
            const double angle = (-45 + 5.0 * turn) * std::numbers::pi / 180;
            const QPointF p =
                frame.plot.center() + QPointF(r * std::cos(angle), -r * std::sin(angle));
            // A circle wider than the plot can still be named in the corners it crosses; if no
            // point is inside, its name is not written.
            if (frame.plot.contains(p)) points.push_back(p);
        }
        place(points, mark.name, mark.colour.darker(130), true);
    }
    return labels;
}

}  // namespace

std::vector<FieldMapLabel> FieldMapLabels(const QRect& area, const FieldMapPicture& picture,
                                          const QFont& font) {
    // These metrics take no device and so measure for the screen, while PaintFieldMap measures for
    // the device it paints on; the boxes can differ where the resolutions do.
    const MapFrame frame = FrameOf(area, picture.map);
    return PlaceLabels(frame, picture, Contours(frame, picture.map),
                       QFontMetricsF(LabelFont(font)));
}

QRectF FieldMapPlot(const QRect& area, const FieldMapPicture& picture) {
    return FrameOf(area, picture.map).plot;
}

// Paints from back to front: the colours, the contours, the circles, the labels over them, then
// the directions and the key around the plot. The painter's pen, font and render hint stay changed
// on return.
void PaintFieldMap(QPainter& painter, const QRect& area, const FieldMapPicture& picture) {
    painter.fillRect(area, Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    const analysis::FieldMap& map = picture.map;
    const int n = map.size;
    const MapFrame frame = FrameOf(area, map);
    const QRectF plot = frame.plot;
    const double side = plot.width();

    // Row j is y across the tube, column i is x towards the open end: x to the right, y up.
    QImage image(n, n, QImage::Format_RGB32);
    // One pixel for each cell, stretched over the plot afterwards. An image's row 0 is its top, so
    // row j goes to n - 1 - j to put the largest y there, matching the upward axis of the contours
    // and circles.
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) image.setPixelColor(i, n - 1 - j, ScaleColour(map.At(i, j)));
    painter.drawImage(plot, image);

    const std::vector<QPainterPath> contours = Contours(frame, map);
    for (std::size_t k = 0; k < contours.size(); ++k) {
        // Full light's edge is drawn white and twice as wide, to stand out from the dark contours
        // of the other levels.
        const bool full = analysis::kContourLevels[k] >= 100;
        painter.setPen(QPen(full ? Qt::white : QColor(20, 20, 20), full ? 2 : 1));
        painter.drawPath(contours[k]);
    }

    // The panel's full-light circle (dashed) and each eyepiece's field.
    painter.setBrush(Qt::NoBrush);
    const auto circle = [&](double radius, Qt::PenStyle style, const QColor& colour) {
        const double r = frame.ToLength(radius);
        painter.setPen(QPen(colour, 1.5, style));
        painter.drawEllipse(plot.center(), r, r);
    };
    circle(picture.fullLightRadiusMm, Qt::DashLine, QColor(255, 255, 255));
    for (const FieldMark& mark : picture.marks) circle(mark.radiusMm, Qt::SolidLine, mark.colour);

    // The levels and the eyepieces' names, each on a white ground, none over another.
    const QFont small = LabelFont(painter.font());
    painter.setFont(small);
    for (const FieldMapLabel& label :
         PlaceLabels(frame, picture, contours, QFontMetricsF(small, painter.device()))) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 210));
        painter.drawRoundedRect(label.box, 2, 2);
        painter.setPen(label.colour);
        painter.drawText(label.box, Qt::AlignCenter, label.text);
        // The brush must be cleared again: the key's frame is drawn later with drawRect and would
        // otherwise be filled over its colours.
        painter.setBrush(Qt::NoBrush);
    }

    // Directions.
    painter.setPen(Qt::black);
    QFont font = painter.font();
    font.setPointSizeF(8);
    painter.setFont(font);
    const QRectF above(plot.left(), area.top(), plot.width(), kMargin);
    painter.drawText(above, Qt::AlignCenter, Name(analysis::Direction::Across));
    // The origin moves to the middle of the plot's side before the turn, so a rectangle centred on
    // it along x runs the length of that side. This one reads downwards, the one on the left
    // upwards; save and restore keep the turn from the rest.
    painter.save();
    painter.translate(plot.right() + 14, plot.center().y());
    painter.rotate(90);
    painter.drawText(QRectF(-side / 2.0, -10, side, 14), Qt::AlignCenter,
                     Name(analysis::Direction::OpenEnd));
    painter.restore();
    painter.save();
    painter.translate(plot.left() - 8, plot.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-side / 2.0, -10, side, 14), Qt::AlignCenter,
                     Name(analysis::Direction::Primary));
    painter.restore();
    painter.drawText(QRectF(plot.left(), plot.bottom() + 2, plot.width(), kMargin - 2),
                     Qt::AlignCenter,
                     QStringLiteral("± %1").arg(
                         Figure(Quantity::EyeLength, map.radiusMm, 1, picture.presentation)));

    // The key.
    const QRectF bar(plot.right() + 28, plot.top(), 14, plot.height());
    // One strip per unit of height, from 0 % at the bottom to 100 % in the top strip. The side's
    // minimum of 40 keeps the divisor above zero.
    for (int k = 0; k < static_cast<int>(bar.height()); ++k)
        painter.fillRect(QRectF(bar.left(), bar.bottom() - k - 1, bar.width(), 1),
                         ScaleColour(100.0 * k / (bar.height() - 1)));
    painter.setPen(Qt::black);
    painter.drawRect(bar);
    for (int percent = 0; percent <= 100; percent += 25) {
        const double y = bar.bottom() - percent / 100.0 * bar.height();
        painter.drawLine(QPointF(bar.right(), y), QPointF(bar.right() + 3, y));
        painter.drawText(QRectF(bar.right() + 5, y - 7, 40, 14), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("%1 %").arg(percent));
    }
}

}  // namespace zyk::ui
