// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/drawing_mapper.h"

#include <algorithm>

namespace zyk::ui {

// Builds the drawings' font and gives DrawingMapper's mapping to painters as a matrix.
QFont DrawingFont(int pixels, bool bold) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QTransform DrawingMapper::Transform() const {
    const double k = scale_ * unitsPerMm_;
    // Must stay equal to ToDevice: a point is scaled, flipped when y points up, then shifted by
    // the origin.
    return QTransform(k, 0, 0, up_ ? -k : k, origin_.x(), origin_.y());
}

QFont DrawingMapper::Font(double sizeMm, bool bold) const {
    // QFont needs a pixel size above zero.
    return DrawingFont(std::max(1, qRound(sizeMm * unitsPerMm_)), bold);
}

}  // namespace zyk::ui
