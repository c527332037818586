// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The golden designs (tests/fixtures/golden, see its README): designs.txt, one design a line as
// twelve field texts, and expected.txt, what a separate implementation gives for them. The one
// reader of both for every suite.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "form.h"

namespace zyk::test {

// The order of the twelve texts on a line of designs.txt.
inline constexpr std::array<Field, 12> kGoldenFieldOrder{
    Field::PrimaryDiameter,     Field::PrimaryFocal,     Field::MinorAxis,     Field::Chamfer,
    Field::TubeHalfInner, Field::TubeWall, Field::FocuserHeight, Field::FocusMargin,
    Field::DistanceB,  Field::DistanceC,  Field::EyepieceFocal,    Field::EyepieceField};

// Every line of designs.txt, in order; empty when the file cannot be read.
std::vector<std::string> GoldenDesignLines();
// Every line of expected.txt, in order; empty when the file cannot be read.
std::vector<std::string> GoldenExpectedLines();

// The twelve field texts of a line of designs.txt (the designation is not among them); fails
// the test when the line holds fewer.
std::map<Field, std::string> GoldenTexts(const std::string& line);
// The texts of line `line` (from 1) of designs.txt; fails the test when that line is missing.
std::map<Field, std::string> GoldenTexts(int line);

}  // namespace zyk::test
