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

QColor MeaningColour(Meaning meaning, const QPalette& palette) {
    // Light tints behind dark text; on a dark palette, dark tints behind light text.
    return MeaningColour(meaning, palette.color(QPalette::Base).lightness() < 128);
}

QColor MeaningColour(Meaning meaning, bool dark) {
    switch (meaning) {
        case Meaning::BadCell:
            return dark ? QColor(110, 40, 40) : QColor(255, 200, 200);
        case Meaning::Refused:
            return dark ? QColor(255, 110, 110) : QColor(176, 0, 0);
        case Meaning::Stale:
            break;
        case Meaning::Obstruction25:
            return dark ? QColor(105, 80, 30) : QColor(255, 232, 196);
        case Meaning::Obstruction30:
            return dark ? QColor(120, 50, 40) : QColor(255, 196, 176);
        case Meaning::Picked:
            return dark ? QColor(40, 100, 40) : QColor(196, 236, 196);
    }
    return QColor(150, 150, 150);  // a grey between either palette's text and base
}

QColor ProblemColour(const QPalette& palette) {
    // Words stand on the window itself, not on a table's base.
    return MeaningColour(Meaning::Refused, palette.color(QPalette::Window).lightness() < 128);
}

QColor PaperColour() {
    return Qt::white;
}

QColor InkColour() {
    return Qt::black;
}

}  // namespace zyk::ui
