// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The build sheet's page as its blocks write on it: texts, headings and lines in millimetres of
// the page, by the drawings' one mapper; and the block of the traced illumination profile.

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QString>
#include <vector>

#include "drawing/drawing_mapper.h"
#include "drawing/sheet_content.h"

namespace zyk::ui::sheet {

inline constexpr double kBodyMm = 2.35;  // the body text's size
inline constexpr double kRowMm = 3.55;   // from one line of body text to the next

class Sheet {
  public:
    // The page in millimetres from its top-left corner, by the drawings' one mapper.
    Sheet(QPainter& painter, double unitsPerMm)
        : p_(painter), page_(QPointF(0, 0), 1, unitsPerMm), u_(unitsPerMm) {}

    QFont Font(double sizeMm, bool bold = false) const { return page_.Font(sizeMm, bold); }
    QPointF At(double x, double y) const { return page_.ToDevice(QPointF(x, y)); }
    QRectF Box(double x, double y, double w, double h) const {
        return {x * u_, y * u_, w * u_, h * u_};
    }

    void Text(double x, double y, const QString& text, double size = kBodyMm, bool bold = false,
              QColor colour = Qt::black) {
        p_.setFont(Font(size, bold));
        p_.setPen(colour);
        p_.drawText(At(x, y), text);
    }
    void RightText(double right, double y, const QString& text, double size = kBodyMm,
                   bool bold = false) {
        p_.setFont(Font(size, bold));
        p_.setPen(Qt::black);
        const double w = QFontMetricsF(p_.font()).horizontalAdvance(text) / u_;
        p_.drawText(At(right - w, y), text);
    }
    double Width(const QString& text, double size = kBodyMm, bool bold = false) const {
        return QFontMetricsF(Font(size, bold)).horizontalAdvance(text) / u_;
    }
    // Words of `text` on lines no wider than `width`; the lines' count.
    std::vector<QString> Wrap(const QString& text, double width, double size = kBodyMm) const {
        std::vector<QString> lines;
        QString line;
        for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (!line.isEmpty() && Width(longer, size) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = longer;
            }
        }
        if (!line.isEmpty()) lines.push_back(line);
        return lines;
    }
    void Heading(double x, double y, double width, const QString& text) {
        Text(x, y, text, 3.0, true, QColor(20, 50, 140));
        p_.setPen(QPen(QColor(20, 50, 140), 0.25 * u_));
        p_.drawLine(At(x, y + 1.2), At(x + width, y + 1.2));
    }
    void Line(double x0, double y0, double x1, double y1, QPen pen) {
        pen.setWidthF(pen.widthF() * u_);
        p_.setPen(pen);
        p_.drawLine(At(x0, y0), At(x1, y1));
    }

    QPainter& p_;
    DrawingMapper page_;
    double u_;  // device units per mm of the page
};

// The profile's frame height for a block `width` wide, and the profile drawn in it: the traced
// light against the field's radius, each direction's curve, the eyepieces' edges named.
double ProfileFrameHeight(const Sheet& s, double width);
void ProfileBlock(Sheet& s, const BuildSheetContent& c, double x, double y, double w, double h);

}  // namespace zyk::ui::sheet
