// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The focal plane's illumination as a picture: a perceptually even colour scale with its key,
// contour lines with their levels, the panel's full-light circle, the eyepieces' field circles
// (named) and the directions. One painting for the window, PNG and SVG.

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRect>
#include <QString>
#include <vector>

#include "field_map.h"
#include "presentation.h"

class QPainter;

namespace zyk::ui {

// The edge of an eyepiece's field, in mm of the focal plane.
struct FieldMark {
    QString name;
    double radiusMm = 0;
    QColor colour;
    bool designEyepiece = false;  // the design's own eyepiece, marked when no set is kept
};

struct FieldMapPicture {
    analysis::FieldMap map;
    double fullLightRadiusMm = 0;
    std::vector<FieldMark> marks;
    Presentation presentation;  // how its figures are written
};

// Draws the whole figure into `area`.
void PaintFieldMap(QPainter& painter, const QRect& area, const FieldMapPicture& picture);

// A text written on the map: a contour's level or an eyepiece's name, on a white ground in
// `box`, naming the point `on` of its contour or circle.
struct FieldMapLabel {
    QString text;
    QColor colour;
    QRectF box;
    QPointF on;
    bool eyepiece = false;
};

// The square of the focal plane within `area`, and the labels PaintFieldMap writes there with
// `font` (the painter's) at the screen's resolution.
QRectF FieldMapPlot(const QRect& area, const FieldMapPicture& picture);
std::vector<FieldMapLabel> FieldMapLabels(const QRect& area, const FieldMapPicture& picture,
                                          const QFont& font);

// The colour of a percentage on the scale (viridis, 0 to 100).
QColor ScaleColour(double percent);

}  // namespace zyk::ui
