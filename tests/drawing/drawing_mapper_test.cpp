// SPDX-License-Identifier: GPL-3.0-or-later
// The one mapper between a drawing and a device: both ways, the painter's transform the same
// mapping, texts sized on paper.

#include <gtest/gtest.h>

#include <QFontInfo>

#include "drawing/drawing_mapper.h"

namespace zyk::ui {
namespace {

TEST(DrawingMapper, MapsBothWaysAndItsTransformIsTheSameMapping) {
    for (const auto axis : {DrawingMapper::YAxis::Down, DrawingMapper::YAxis::Up})
        for (const double scale : {0.01, 0.2, 1.0, 4.0}) {
            const DrawingMapper map(QPointF(37.5, -12), scale, 96 / 25.4, axis);
            for (const QPointF p : {QPointF(0, 0), QPointF(-120, 75), QPointF(1300, -160)}) {
                const QPointF device = map.ToDevice(p);
                const QPointF back = map.ToDrawing(device);
                EXPECT_NEAR(back.x(), p.x(), 1e-9 * (1 + std::abs(p.x())));
                EXPECT_NEAR(back.y(), p.y(), 1e-9 * (1 + std::abs(p.y())));
                const QPointF painted = map.Transform().map(p);
                EXPECT_NEAR(painted.x(), device.x(), 1e-9 * (1 + std::abs(device.x())));
                EXPECT_NEAR(painted.y(), device.y(), 1e-9 * (1 + std::abs(device.y())));
            }
            EXPECT_EQ(map.ToDevice(QPointF(0, 0)), QPointF(37.5, -12));
            // A drawing's y up is the device's y down, and only then.
            const bool up = axis == DrawingMapper::YAxis::Up;
            EXPECT_EQ(map.ToDevice(QPointF(0, 10)).y() < -12, up);
            EXPECT_NEAR(map.Length(100), 100 * scale * 96 / 25.4, 1e-9);
        }
}

TEST(DrawingMapper, WritesTheDrawingsFontAtItsPaperSize) {
    const DrawingMapper page(QPointF(0, 0), 1, 10);
    const QFont font = page.Font(2.5, true);
    EXPECT_EQ(font.pixelSize(), 25);
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(font.family(), QStringLiteral("Liberation Sans"));
    // Never below one device unit, however small the device.
    EXPECT_EQ(DrawingMapper(QPointF(0, 0), 1, 0.01).Font(2.5).pixelSize(), 1);
}

}  // namespace
}  // namespace zyk::ui
