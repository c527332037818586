// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one writer of figures: the digits, the decimal separator and the unit's symbol, from a
// value in the program's own units (millimetres, degrees, percent). The window, the drawings,
// the sheet and zyk-calc all write their figures through it, so that a change of separator or
// of length unit is made here alone.
//
// Lengths of the telescope follow the Presentation's unit; what the eye and the eyepiece use (an
// eyepiece's focal length, its field stop, the exit pupil) stays in millimetres in every unit,
// and so do microns. In a unit coarser than the millimetre a length gets one decimal more than
// the millimetre text would, so that no figure reads coarser than its millimetre text.

#include <string>
#include <string_view>

#include "numbers.h"
#include "presentation.h"

namespace zyk {

// What a figure measures, which decides its unit and its symbol.
enum class Quantity {
    Length,      // a telescope length, millimetres inside; written in the Presentation's unit
    EyeLength,   // a length of the eyepiece or the eye: millimetres in every unit
    Microns,     // microns in every unit ("12.34 microns")
    Degrees,     // "82°"
    ArcMinutes,  // "12.5'"
    Percent,     // "74.0 %"
    Plain,       // no unit: a ratio, a magnification, a count, a scale
};

class FigureFormat {
  public:
    explicit FigureFormat(Presentation presentation = {}) : presentation_(presentation) {}

    const Presentation& presentation() const { return presentation_; }

    // The digits alone: `value` (in the program's unit of the quantity) in the unit it is
    // written in, with `decimals` places as its millimetre (or own) text has them.
    std::string Digits(Quantity quantity, Ext value, int decimals) const;

    // The digits followed by the unit's symbol: "47.5 mm", "82°", "74.0 %", "12.34 microns".
    std::string Text(Quantity quantity, Ext value, int decimals) const;

    // A figure whose millimetre text carries no unit ("(A. = 250.0)"): the digits alone, and in
    // inches the digits with " in", so that an inch figure is never read as millimetres.
    std::string Figure(Quantity quantity, Ext value, int decimals) const;

    // The symbol that Text puts after the digits, its blank included (" mm", "°", " %", "").
    std::string_view Symbol(Quantity quantity) const;

  private:
    Presentation presentation_;
};

// Shorthands for the figures written most: a telescope length's digits and its text.
inline std::string LengthDigits(const Presentation& p, Ext millimetres, int decimals) {
    return FigureFormat(p).Digits(Quantity::Length, millimetres, decimals);
}
inline std::string LengthText(const Presentation& p, Ext millimetres, int decimals) {
    return FigureFormat(p).Text(Quantity::Length, millimetres, decimals);
}
inline std::string LengthFigure(const Presentation& p, Ext millimetres, int decimals) {
    return FigureFormat(p).Figure(Quantity::Length, millimetres, decimals);
}

// The nearest sixteenth of an inch, as read on a tape measure: "37 1/4", "3/8", "12".
std::string SixteenthsText(Ext millimetres);

// A build dimension: the length's text and, in inches, its nearest sixteenth for the tape
// measure ("37.27 in (37 1/4)"); in millimetres the text alone.
std::string TapeText(const Presentation& p, Ext millimetres, int decimals);

}  // namespace zyk
