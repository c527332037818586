// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one table of the colours that carry meaning, so that the window's plot, its map and the
// build sheet's profile draw each curve and each mark alike, and the windows mark a problem
// alike. Everything else a window shows takes its colours from the palette.

#include <QColor>
#include <QPalette>
#include <cstddef>

#include "field_illumination.h"

namespace zyk::ui {

struct CurveStyle {
    QColor colour;
    Qt::PenStyle style;
};

// The three traced directions: red towards the open end, blue towards the primary, green across.
CurveStyle DirectionCurve(analysis::Direction direction);
// The panel's own model (dashed) and the thin-mirror formula of other calculators (dotted).
CurveStyle PanelModelCurve();
CurveStyle ThinMirrorCurve();
// The panel's fully illuminated field's edge.
QColor FullLightColour();
// The edge of the index-th eyepiece of the set (the design's own eyepiece is the first).
QColor EyepieceColour(std::size_t index);

// The colours that carry a meaning in the tables beside the main window; everything else takes
// the palette's. Each reads on a light palette and on a dark one.
enum class Meaning {
    BadCell,        // background of a cell that does not read
    Refused,        // text of what cannot be: a focus out of reach, an eyepiece off the sky
    Stale,          // text of figures while newer ones are being computed
    Obstruction25,  // background of a flat obstructing 0.25 of the aperture or more
    Obstruction30,  // ... 0.3 or more
    Picked,         // background of a flat the chooser picks
};
QColor MeaningColour(Meaning meaning, const QPalette& palette = QPalette());
// The same, for a background known to be dark or light.
QColor MeaningColour(Meaning meaning, bool dark);

// Words that tell of a problem (light cut, a file not written): a red that reads on the
// palette's window, light or dark.
QColor ProblemColour(const QPalette& palette);

// The plan and the map are drawings on paper: white paper, black ink, whatever the palette.
QColor PaperColour();
QColor InkColour();

}  // namespace zyk::ui
