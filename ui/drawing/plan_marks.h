// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plan painter's marks: its fonts, pens and styles, texts, arrows, dimension lines and
// notes, on paper in tenths of a millimetre. For plan_painter.cpp only.

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <string>
#include <vector>

#include "drawing/drawing_mapper.h"
#include "drawing/plan_annotations.h"

namespace zyk::ui::plan_marks {

using namespace zyk::analysis;

constexpr double kTenths = 10;   // painter units per paper mm
constexpr double kTextMm = 2.5;  // font size on paper
constexpr double kTitleMm = 3.2;
constexpr double kTierMm = 7.5;  // between rows of dimensions
constexpr double kArrowMm = 2.2;

// A view drawn on paper: model mm to paper tenths, `origin` the paper tenths of the view's
// model origin.
using Mapper = DrawingMapper;
inline Mapper ViewMapper(double scale, QPointF origin) {
    return DrawingMapper(origin, scale, kTenths, DrawingMapper::YAxis::Up);
}

struct DimensionShape {
    QPointF from, to, lineFrom, lineTo, text;
    double angle = 0;  // degrees, of the text
};

QFont PlanFont(double sizeMm, bool bold = false);
QString Q(const std::string& text);
DimensionShape Shape(const PlanDimension& d, const Mapper& map);
// The rectangle of a text drawn by DrawText, in paper tenths.
QRectF TextBox(const QString& text, QPointF at, int align, double sizeMm, double angle = 0);
// Lines of `text` from `at`: align > 0 from the left, < 0 to the right, 0 centred.
void DrawText(QPainter& p, const QString& text, QPointF at, int align, double sizeMm,
              bool bold = false);
// Centred on `at`, turned by `angle`, on a white ground so that it stays legible over lines.
// TurnedTextBox: the rectangle its letters cover, in paper tenths.
QRectF TurnedTextBox(const QString& text, QPointF at, double angle);
void DrawTurnedText(QPainter& p, const QString& text, QPointF at, double angle);
QPen Pen(QColor colour, double widthMm, Qt::PenStyle style = Qt::SolidLine);
void Style(QPainter& p, PlanStyle style, bool lost = false);
void DrawCross(QPainter& p, QPointF at, double sizeMm);
void DrawArrow(QPainter& p, QPointF tip, QPointF from);
// A dimension's lines as drawn: its extension lines, its line and, for one too short for its
// arrows inside, the lines outside along which they point in.
std::vector<QLineF> DimensionLines(const DimensionShape& s);
// How far those outside lines reach past the dimension line's ends (0 for arrows inside).
double DimensionOverhang(const DimensionShape& s);
// Its two arrowheads.
std::vector<QPolygonF> DimensionArrows(const DimensionShape& s);
struct PlacedText;
// Draws the dimension, and its text where the placing put it (none: the lines alone).
void DrawDimension(QPainter& p, const PlanDimension& d, const Mapper& map, const PlacedText* text);
// A note's own place, before any move: textAt moved by its paper offsets.
QPointF NoteAnchor(const PlanNote& note, const Mapper& map);
// Draws the note's point, and its leader and text where the placing put them.
void DrawNote(QPainter& p, const PlanNote& note, const Mapper& map, const PlacedText* text);

}  // namespace zyk::ui::plan_marks
