// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing library's own behaviours: the plan's one mapping between the section and the
// device, and the map's texts in the program's decimal separator.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>
#include <cmath>

#include "calculer_run.h"
#include "drawing/field_map_painter.h"
#include "drawing/plan_painter.h"
#include "number_text.h"
#include "plan_geometry.h"

namespace zyk::ui {
namespace {

analysis::PlanGeometry DefaultPlan() {
    return analysis::PlanGeometryOf(zyk::test::RunCalculer().state, "essai");
}

// What the window draws and what it zooms around are the same mapping: a point of the section
// comes back from the device where it went, at any scale and place, and the placement anchored
// on a point puts it exactly there.
TEST(PlanPlacement, MapsBothWaysAndAnchorsAPoint) {
    const analysis::PlanGeometry plan = DefaultPlan();
    const analysis::PlanPoint points[] = {plan.flatCentre, {0, 0}, {-120, 75}, {1300, -160}};
    for (const double scale : {0.01, 0.1, 1.0, 3.0}) {
        const PlanPlacement placement(plan, scale, 96 / 25.4, QPointF(37, -12));
        for (const analysis::PlanPoint p : points) {
            const analysis::PlanPoint back = placement.ToSection(placement.ToDevice(p));
            EXPECT_NEAR(back.x, p.x, 1e-9 * (1 + std::fabs(p.x))) << scale;
            EXPECT_NEAR(back.y, p.y, 1e-9 * (1 + std::fabs(p.y))) << scale;
            const QPointF where(250, 140);
            const PlanPlacement anchored =
                PlanPlacement::Anchored(plan, scale, 600 / 25.4, p, where);
            const QPointF on = anchored.ToDevice(p);
            EXPECT_NEAR(on.x(), where.x(), 1e-6);
            EXPECT_NEAR(on.y(), where.y(), 1e-6);
        }
        // A larger scale draws the same model distance longer on the device.
        const QPointF a = placement.ToDevice({0, 0}), b = placement.ToDevice({100, 0});
        EXPECT_NEAR(b.x() - a.x(), 100 * scale * 96 / 25.4, 1e-9);
        // The model's y points up, the device's down.
        EXPECT_LT(placement.ToDevice({0, 10}).y(), a.y());
    }
}

QString MapSvg(const FieldMapPicture& picture) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(560, 480));
    QPainter painter(&svg);
    PaintFieldMap(painter, QRect(0, 0, 560, 480), picture);
    painter.end();
    return QString::fromUtf8(buffer.data());
}

// The map's numbers follow the program's decimal separator, as every other figure does.
TEST(FieldMapPainter, WritesTheProgramsDecimalSeparator) {
    analysis::FieldMap map;
    map.size = 3;
    map.radiusMm = 12.25;
    map.percent.assign(9, 100.0);
    map.percent[4] = 80;
    const FieldMapPicture picture{map, 3.5, {{QStringLiteral("Plössl 32"), 6.5, Qt::red}}};
    SetDecimalSeparator(',');
    const QString comma = MapSvg(picture);
    SetDecimalSeparator('.');
    const QString point = MapSvg(picture);
    EXPECT_TRUE(comma.contains(QStringLiteral("± 12,3 mm"))) << comma.toStdString();
    EXPECT_FALSE(comma.contains(QStringLiteral("12.3")));
    EXPECT_TRUE(point.contains(QStringLiteral("± 12.3 mm")));
    EXPECT_TRUE(comma.contains(QStringLiteral("Plössl 32")));
}

}  // namespace
}  // namespace zyk::ui
