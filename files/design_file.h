// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The design file: the magic line, the version, then the texts of thirteen edit fields.

#include <array>
#include <map>
#include <string>

#include "form.h"

namespace zyk {

// The fields of lines 3 to 15, in the file's own order (not the order of validation).
inline constexpr std::array<Field, 13> kFileFields{
    Field::Designation, Field::PrimaryDiameter,     Field::PrimaryFocal,     Field::MinorAxis,     Field::Chamfer,
    Field::TubeHalfInner,     Field::TubeWall, Field::FocuserHeight, Field::FocusMargin, Field::DistanceB,
    Field::DistanceC,      Field::EyepieceFocal,    Field::EyepieceField,
};

// Lines 14 and 15 (the eyepiece) are read only from files whose version is above this.
inline constexpr double kEyepieceLinesSince = 1.7;

// The fifteen lines of the current field texts, Windows-1252, each ended by CR LF.
std::string DesignFileBytes(const Form& form);
// The same for the texts `texts` (a field not given: its default text).
std::string DesignFileBytes(const std::map<Field, std::string>& texts);

}  // namespace zyk
