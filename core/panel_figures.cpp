// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel_figures.h"

#include "number_text.h"

namespace zyk {

double PanelMagnification(double primaryFocal, double eyepieceFocal) {
    return Store(static_cast<Ext>(primaryFocal) / eyepieceFocal);
}

double PanelTrueField(double apparentField, double magnification) {
    return Store(static_cast<Ext>(apparentField) / magnification);
}

Ext PanelExitPupil(double primaryDiameter, double magnification) {
    // Without a Store, a zero magnification only raises a flag here; the next Store throws for it.
    return static_cast<Ext>(primaryDiameter) / magnification;
}

Ext FocusTravel(double focusMargin, double eyepieceY) {
    // A margin of 40 with y = -25 gives 65.
    return focusMargin - static_cast<Ext>(eyepieceY);
}

std::string IlluminationText(double percent, char separator) {
    if (percent == 0) return "< 50%";
    // Tested before rounding: 99.6 goes on to the last line and reads "~ 100%".
    if (percent >= 100) return "100%";
    return "~ " + Fixed(percent, 0, separator) + "%";
}

}  // namespace zyk
