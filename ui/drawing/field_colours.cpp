// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/field_colours.h"

#include <array>

namespace zyk::ui {

CurveStyle DirectionCurve(analysis::Direction direction) {
    switch (direction) {
        case analysis::Direction::OpenEnd:
            return {QColor(200, 40, 40), Qt::SolidLine};
        case analysis::Direction::Primary:
            return {QColor(30, 90, 200), Qt::SolidLine};
        case analysis::Direction::Across:
            break;
    }
    return {QColor(20, 150, 60), Qt::SolidLine};
}

CurveStyle PanelModelCurve() {
    return {QColor(60, 60, 60), Qt::DashLine};
}

CurveStyle ThinMirrorCurve() {
    return {QColor(0, 150, 160), Qt::DotLine};
}

QColor FullLightColour() {
    return QColor(240, 160, 0);
}

QColor EyepieceColour(std::size_t index) {
    // Apart from the directions' red, blue and green and from each other.
    static const std::array<QColor, 6> kColours = {QColor(130, 0, 160),  QColor(200, 90, 0),
                                                   QColor(180, 40, 120), QColor(160, 0, 80),
                                                   QColor(90, 90, 20),   QColor(60, 60, 200)};
    return kColours[index % kColours.size()];
}

QColor ProblemColour(const QPalette& palette) {
    const bool dark = palette.color(QPalette::Window).lightness() < 128;
    return dark ? QColor(255, 120, 110) : QColor(176, 0, 0);
}

QColor PaperColour() {
    return Qt::white;
}

QColor InkColour() {
    return Qt::black;
}

}  // namespace zyk::ui
