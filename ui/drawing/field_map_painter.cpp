// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/field_map_painter.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cmath>
#include <optional>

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
    return QString::fromUtf8(analysis::DirectionName(direction));
}

// The grid value a contour follows: just under 100 draws the edge of full light.
double Threshold(double level) {
    return level >= 100 ? 99.995 : level;
}

}  // namespace

QColor ScaleColour(double percent) {
    const double t = std::clamp(percent, 0.0, 100.0) / 100 * (kViridis.size() - 1);
    const std::size_t i = std::min<std::size_t>(static_cast<std::size_t>(t), kViridis.size() - 2);
    const double f = t - static_cast<double>(i);
    const auto mix = [&](int c) {
        return static_cast<int>(std::lround(kViridis[i][c] * (1 - f) + kViridis[i + 1][c] * f));
    };
    return QColor(mix(0), mix(1), mix(2));
}

void PaintFieldMap(QPainter& painter, const QRect& area, const FieldMapPicture& picture) {
    painter.fillRect(area, Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    const analysis::FieldMap& map = picture.map;
    const int n = map.size;
    // The square plot on the left, the key on the right, room for the direction labels.
    const int key = 70, margin = 22;
    const int side =
        std::max(40, std::min(area.width() - key - 2 * margin, area.height() - 2 * margin));
    const QRectF plot(area.left() + margin, area.top() + margin, side, side);

    // Row j is y across the tube, column i is x towards the open end: x to the right, y up.
    QImage image(n, n, QImage::Format_RGB32);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) image.setPixelColor(i, n - 1 - j, ScaleColour(map.At(i, j)));
    painter.drawImage(plot, image);

    // mm of the focal plane to the picture.
    const auto toPoint = [&](double x, double y) {
        return QPointF(plot.center().x() + x / map.radiusMm * plot.width() / 2,
                       plot.center().y() - y / map.radiusMm * plot.height() / 2);
    };

    // Contours by marching squares between cell centres, each labelled with its level where it
    // crosses a ray of its own, so that close levels do not write over each other.
    QFont small = painter.font();
    small.setPointSizeF(7);
    std::vector<std::pair<QPointF, QString>> levelLabels;
    int levelIndex = 0;
    for (double level : analysis::kContourLevels) {
        const double t = Threshold(level);
        QPainterPath path;
        const auto edge = [&](int i0, int j0, int i1, int j1) {
            const double a = map.At(i0, j0), b = map.At(i1, j1);
            const double f = (t - a) / (b - a);
            return toPoint(map.Centre(i0) + f * (map.Centre(i1) - map.Centre(i0)),
                           map.Centre(j0) + f * (map.Centre(j1) - map.Centre(j0)));
        };
        for (int j = 0; j + 1 < n; ++j)
            for (int i = 0; i + 1 < n; ++i) {
                std::vector<QPointF> crossings;
                const int corners[4][2] = {{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}};
                for (int k = 0; k < 4; ++k) {
                    const auto* p = corners[k];
                    const auto* q = corners[(k + 1) % 4];
                    const bool pa = map.At(p[0], p[1]) >= t, qa = map.At(q[0], q[1]) >= t;
                    if (pa != qa) crossings.push_back(edge(p[0], p[1], q[0], q[1]));
                }
                for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
                    path.moveTo(crossings[k]);
                    path.lineTo(crossings[k + 1]);
                }
            }
        painter.setPen(QPen(level >= 100 ? Qt::white : QColor(20, 20, 20), level >= 100 ? 2 : 1));
        painter.drawPath(path);
        // The path's point nearest the level's ray (upper half, spread from 30° to 150°).
        const double ray = (30 + 120.0 * levelIndex / (analysis::kContourLevels.size() - 1)) *
                           3.14159265358979323846 / 180;
        const QPointF towards(std::cos(ray), -std::sin(ray));
        std::optional<QPointF> best;
        double bestScore = -2;
        for (int e = 0; e < path.elementCount(); ++e) {
            const QPointF p(path.elementAt(e).x, path.elementAt(e).y);
            const QPointF d = p - plot.center();
            const double length = std::hypot(d.x(), d.y());
            if (length < 1) continue;
            const double score = (d.x() * towards.x() + d.y() * towards.y()) / length;
            if (score > bestScore) bestScore = score, best = p;
        }
        if (best && bestScore > 0.95)
            levelLabels.emplace_back(*best, Number(level, 0) + QStringLiteral(" %"));
        ++levelIndex;
    }

    // The panel's full-light circle (dashed) and the eyepiece's field.
    painter.setBrush(Qt::NoBrush);
    const auto circle = [&](double radius, Qt::PenStyle style, const QColor& colour) {
        const double r = radius / map.radiusMm * plot.width() / 2;
        painter.setPen(QPen(colour, 1.5, style));
        painter.drawEllipse(plot.center(), r, r);
    };
    circle(picture.fullLightRadiusMm, Qt::DashLine, QColor(255, 255, 255));
    // Each eyepiece's field, its name where the circle meets the lower right diagonal.
    painter.setFont(small);
    const QFontMetricsF metrics(small);
    const auto tag = [&](QPointF at, const QString& text, const QColor& colour) {
        QRectF box = metrics.boundingRect(text).adjusted(-2, -1, 2, 1);
        box.moveCenter(at);
        box.moveLeft(std::clamp(box.left(), area.left() + 0.0, area.right() - box.width()));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 210));
        painter.drawRoundedRect(box, 2, 2);
        painter.setPen(colour);
        painter.drawText(box, Qt::AlignCenter, text);
        painter.setBrush(Qt::NoBrush);
    };
    for (const FieldMark& mark : picture.marks) {
        circle(mark.radiusMm, Qt::SolidLine, mark.colour);
        const double r = mark.radiusMm / map.radiusMm * plot.width() / 2;
        if (!mark.name.isEmpty() && r < plot.width())
            tag(plot.center() + QPointF(r * 0.7071, r * 0.7071), mark.name, mark.colour.darker(130));
    }
    for (const auto& [at, text] : levelLabels) tag(at, text, QColor(20, 20, 20));

    // Directions.
    painter.setPen(Qt::black);
    QFont font = painter.font();
    font.setPointSizeF(8);
    painter.setFont(font);
    const QRectF above(plot.left(), area.top(), plot.width(), margin);
    painter.drawText(above, Qt::AlignCenter, Name(analysis::Direction::Across));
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
    painter.drawText(QRectF(plot.left(), plot.bottom() + 2, plot.width(), margin - 2),
                     Qt::AlignCenter, QStringLiteral("± %1 mm").arg(Number(map.radiusMm, 1)));

    // The key.
    const QRectF bar(plot.right() + 28, plot.top(), 14, plot.height());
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
