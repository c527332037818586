// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing library's own behaviours: the plan's one mapping between the section and the
// device, and the map's texts in the program's decimal separator.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "calculer_run.h"
#include "drawing/field_map_painter.h"
#include "drawing/plan_annotations.h"
#include "drawing/plan_painter.h"
#include "number_text.h"

namespace zyk::ui {
namespace {

// The plan of the default design with `changes` typed over it.
PlanDrawing PlanOf(const std::map<Field, std::string>& changes = {}) {
    return PlanDrawingOf(zyk::test::RunCalculer(changes).state, "essai", std::nullopt,
                         Presentation{});
}

PlanDrawing DefaultPlan() {
    return PlanOf();
}

// What the window draws and what it zooms around are the same mapping: a point of the section
// comes back from the device where it went, at any scale and place, and the placement anchored
// on a point puts it exactly there.
TEST(PlanPlacement, MapsBothWaysAndAnchorsAPoint) {
    const PlanDrawing plan = DefaultPlan();
    const analysis::PlanPoint points[] = {
        plan.geometry.flatCentre, {0, 0}, {-120, 75}, {1300, -160}};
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

// The map's numbers follow the picture's decimal separator, as every other figure does.
TEST(FieldMapPainter, WritesThePicturesDecimalSeparator) {
    analysis::FieldMap map;
    map.size = 3;
    map.radiusMm = 12.25;
    map.percent.assign(9, 100.0);
    map.percent[4] = 80;
    FieldMapPicture picture{map, 3.5, {{QStringLiteral("Plössl 32"), 6.5, Qt::red}}, {}};
    const QString point = MapSvg(picture);
    picture.presentation.decimal = ',';
    const QString comma = MapSvg(picture);
    EXPECT_TRUE(comma.contains(QStringLiteral("± 12,3 mm"))) << comma.toStdString();
    EXPECT_FALSE(comma.contains(QStringLiteral("12.3")));
    EXPECT_TRUE(point.contains(QStringLiteral("± 12.3 mm")));
    EXPECT_TRUE(comma.contains(QStringLiteral("Plössl 32")));
}

// A map whose light falls off evenly from a fully lit centre: 100 % out to 10 mm, then 1.5
// points a millimetre, so that the contours are circles of known radii.
analysis::FieldMap RadialMap() {
    analysis::FieldMap map;
    map.size = 101;
    map.radiusMm = 46.3;
    for (int j = 0; j < map.size; ++j)
        for (int i = 0; i < map.size; ++i) {
            const double r = std::hypot(map.Centre(i), map.Centre(j));
            map.percent.push_back(r <= 10 ? 100 : std::max(0.0, 100 - 1.5 * (r - 10)));
        }
    return map;
}

// Three eyepieces whose fields' edges lie within half a millimetre, and one on the 75 %
// contour: their names and the contours' levels are written each in a place of its own, on its
// circle, inside the plot, at the window's smallest size and at the export's.
TEST(FieldMapPainter, NamesAndLevelsNeverOverlapAndStandOnTheirCircles) {
    const FieldMapPicture picture{RadialMap(),
                                  10,
                                  {{QStringLiteral("Panoptic 24"), 14.3, Qt::red},
                                   {QStringLiteral("Nagler 22"), 14.6, Qt::blue},
                                   {QStringLiteral("ES 21"), 14.9, Qt::darkGreen},
                                   {QStringLiteral("Plössl 32"), 26.7, Qt::magenta}},
                                  {}};
    for (const QRect area : {QRect(0, 0, 380, 330), QRect(0, 0, 560, 480), QRect(7, 5, 900, 700)}) {
        SCOPED_TRACE(area.width());
        const QRectF plot = FieldMapPlot(area, picture);
        const std::vector<FieldMapLabel> labels = FieldMapLabels(area, picture, QFont());
        int eyepieces = 0, levels = 0;
        for (std::size_t a = 0; a < labels.size(); ++a) {
            const FieldMapLabel& label = labels[a];
            EXPECT_TRUE(plot.contains(label.box)) << label.text.toStdString();
            EXPECT_TRUE(label.box.contains(label.on)) << label.text.toStdString();
            const double fromCentre =
                std::hypot(label.on.x() - plot.center().x(), label.on.y() - plot.center().y());
            const double mmPerPixel = 46.3 / (plot.width() / 2);
            if (label.eyepiece) {
                ++eyepieces;
                const auto mark =
                    std::find_if(picture.marks.begin(), picture.marks.end(),
                                 [&](const FieldMark& m) { return m.name == label.text; });
                ASSERT_NE(mark, picture.marks.end());
                EXPECT_NEAR(fromCentre * mmPerPixel, mark->radiusMm, 0.01)
                    << label.text.toStdString();
            } else {
                ++levels;
                // On the level's contour: the radius where the light falls to that level.
                const double level = label.text.section(QLatin1Char(' '), 0, 0).toDouble();
                const double radius = level >= 100 ? 10 : 10 + (100 - level) / 1.5;
                EXPECT_NEAR(fromCentre * mmPerPixel, radius, 1.0) << label.text.toStdString();
            }
            for (std::size_t b = a + 1; b < labels.size(); ++b)
                EXPECT_FALSE(label.box.intersects(labels[b].box))
                    << label.text.toStdString() << " / " << labels[b].text.toStdString();
        }
        EXPECT_EQ(eyepieces, 4);
        EXPECT_EQ(levels, 5);
    }
}

// Designs whose plans crowd their texts differently: a baffle, lost rays, a tube ending by the
// focuser, a fast mirror, a small slow one, a large one.
struct PlanCase {
    const char* name;
    std::map<Field, std::string> changes;
};

const PlanCase kPlanCases[] = {
    {"défaut", {}},
    {"baffle", {{Field::DistanceB, "-100"}}},
    {"oculaire de 40 mm", {{Field::EyepieceFocal, "40"}}},
    {"tube court", {{Field::EyepieceFocal, "40"}, {Field::DistanceB, "20"}}},
    {"335 mm f/3",
     {{Field::PrimaryDiameter, "335"},
      {Field::PrimaryFocal, "1021.75"},
      {Field::MinorAxis, "78.74"},
      {Field::Chamfer, "0"},
      {Field::TubeHalfInner, "190"},
      {Field::TubeWall, "3.6"},
      {Field::FocuserHeight, "20"},
      {Field::FocusMargin, "15"},
      {Field::DistanceC, "213.6"},
      {Field::DistanceB, "150"},
      {Field::EyepieceFocal, "40"},
      {Field::EyepieceField, "68"}}},
    {"150 mm f/8",
     {{Field::PrimaryDiameter, "150"},
      {Field::PrimaryFocal, "1200"},
      {Field::MinorAxis, "30"},
      {Field::Chamfer, "0.5"},
      {Field::TubeHalfInner, "80"},
      {Field::TubeWall, "3"},
      {Field::FocuserHeight, "30"},
      {Field::FocusMargin, "15"},
      {Field::DistanceC, "100"},
      {Field::DistanceB, "150"}}},
    {"500 mm f/4",
     {{Field::PrimaryDiameter, "500"},
      {Field::PrimaryFocal, "2000"},
      {Field::MinorAxis, "110"},
      {Field::Chamfer, "1"},
      {Field::TubeHalfInner, "280"},
      {Field::TubeWall, "10"},
      {Field::FocuserHeight, "60"},
      {Field::FocusMargin, "30"},
      {Field::DistanceC, "260"},
      {Field::DistanceB, "300"}}},
};

// No text of the plan lies on any line, part, beam, leader or key of it, nor on another text, at
// the scale its A4 export takes and at every smaller usual scale down to 1:100, the views side
// by side or one under the other (the build sheet's page): the drawing is rendered without its
// texts, and every pixel under a text's letters must be blank; so with the user's drawtube, down
// to 1:25.
TEST(PlanPainter, NoTextLiesOnALineOrAnotherText) {
    constexpr double kPixelsPerMm = 8;
    for (const PlanCase& c : kPlanCases)
        for (const std::optional<double> bore : {std::optional<double>(), {47.5}})
            for (const PlanArrangement arrangement :
                 {PlanArrangement::Beside, PlanArrangement::Stacked}) {
                SCOPED_TRACE(
                    std::string(bore ? "tube de tirage" : "sans tube de tirage") +
                    (arrangement == PlanArrangement::Stacked ? ", vues l'une sous l'autre" : ""));
                PlanDrawing plan = PlanDrawingOf(zyk::test::RunCalculer(c.changes).state, "essai",
                                                 bore, Presentation{});
                plan.arrangement = arrangement;
                const double exportScale = FittingScale(plan, QSizeF(277, 171));
                std::vector<double> scales;
                for (double scale : {1.0, 0.5, 0.2, 0.1, 0.05, 0.02, 0.01})
                    if (scale <= exportScale) scales.push_back(scale);
                for (const double scale : scales) {
                    SCOPED_TRACE(std::string(c.name) + " 1:" + std::to_string(qRound(1 / scale)));
                    const QSizeF paper = PlanPaperSize(plan, scale);
                    QImage drawing((paper * kPixelsPerMm).toSize() + QSize(2, 2),
                                   QImage::Format_RGB32);
                    drawing.fill(Qt::white);
                    QPainter painter(&drawing);
                    PaintPlan(painter, plan,
                              PlanPlacement(plan, scale, kPixelsPerMm, QPointF(1, 1)),
                              PlanLayers::Drawing);
                    painter.end();
                    const std::vector<PlanText> texts = PlanTexts(plan, scale);
                    ASSERT_GE(texts.size(), 20u);
                    for (std::size_t a = 0; a < texts.size(); ++a) {
                        const QRectF box = texts[a].box;
                        EXPECT_TRUE(QRectF(QPointF(0, 0), paper)
                                        .adjusted(-0.01, -0.01, 0.01, 0.01)
                                        .contains(box))
                            << texts[a].text.toStdString();
                        int covered = 0;
                        for (int y = qCeil(box.top() * kPixelsPerMm) + 2;
                             y < box.bottom() * kPixelsPerMm; ++y)
                            for (int x = qCeil(box.left() * kPixelsPerMm) + 2;
                                 x < box.right() * kPixelsPerMm; ++x)
                                if (drawing.valid(x, y) &&
                                    drawing.pixel(x, y) != qRgb(255, 255, 255))
                                    ++covered;
                        // With the drawtube, 1:50 and 1:100 still crowd a text onto a
                        // line (the baffle's, crossed by a leader); none onto another text.
                        if (!bore || scale > 0.02) {
                            EXPECT_EQ(covered, 0) << texts[a].text.toStdString();
                        }
                        for (std::size_t b = a + 1; b < texts.size(); ++b)
                            EXPECT_FALSE(box.intersects(texts[b].box))
                                << texts[a].text.toStdString() << " / "
                                << texts[b].text.toStdString();
                    }
                }
            }
}

// A room too small for the plan at any usual scale that still shows its drawing: the texts keep
// their size, so shrinking further would only crowd them round a dot. The section of the
// default design (1450 mm from the primary's vertex to the tube's mouth) is drawn at least 12 mm
// long, at the usual scale down to that which overflows the room least.
TEST(PlanScale, NeverShrinksTheDrawingToADotUnderItsTexts) {
    const PlanDrawing plan = DefaultPlan();
    for (const QSizeF room : {QSizeF(186, 74), QSizeF(120, 40)}) {
        SCOPED_TRACE(room.width());
        const double scale = FittingScale(plan, room);
        EXPECT_GE(1450 * scale, 12) << ScaleText(scale).toStdString();
        const auto overflow = [&](double s) {
            const QSizeF size = PlanPaperSize(plan, s);
            return std::max(size.width() / room.width(), size.height() / room.height());
        };
        for (const double usual : {1.0, 0.5, 0.2, 0.1, 0.05, 0.02, 0.01})
            EXPECT_LE(overflow(scale), overflow(usual) * 1.001) << ScaleText(usual).toStdString();
    }
}

}  // namespace
}  // namespace zyk::ui
