// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How figures are written for a reader: the decimal separator and the unit of lengths. Whoever
// shows figures holds one (the window's application object from the user's settings, zyk-calc
// from its options) and hands it down; nothing reads it from a global.

namespace zyk {

// The unit in which the telescope's lengths are typed and shown. Inside, every length is a
// double in millimetres.
enum class LengthUnit { Millimetre, Inch };

struct Presentation {
    char decimal = '.';
    LengthUnit unit = LengthUnit::Millimetre;
    bool operator==(const Presentation&) const = default;
};

}  // namespace zyk
