// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The panel's eyepiece figures, each written once: the calculation stores them, the panel's
// lines print them and the eyepiece table computes them for eyepieces that are not typed in.

#include <string>

#include "numbers.h"

namespace zyk {

// Times: the primary's focal length over the eyepiece's.
double PanelMagnification(double primaryFocal, double eyepieceFocal);

// Degrees on the sky: the apparent field over the magnification.
double PanelTrueField(double apparentField, double magnification);

// Millimetres, unrounded: the primary's diameter over the magnification.
Ext PanelExitPupil(double primaryDiameter, double magnification);

// Millimetres, unrounded: how far the focuser must be racked out for an eyepiece whose focus
// lies `eyepieceY` from its shoulder, 'x' - y. The panel's "Distance (D.) de réglage maxi." is
// this for y = -25 mm.
Ext FocusTravel(double focusMargin, double eyepieceY);
inline constexpr double kPanelEyepieceY = -25;

// The text of the light at the edge of the field: exactly 0 and 100 (or more) have their own.
std::string IlluminationText(double percent, char separator);

}  // namespace zyk
