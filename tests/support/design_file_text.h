// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A design file for tests that need one to open, written from texts so that a test names only
// the fields that differ from the default design. Tests of the format itself (line ends,
// versions, damaged files) keep their own bytes: there the bytes are the point.

#include <map>
#include <string>

#include "form.h"

namespace zyk::test {

// The file's fifteen lines, each ended by CR LF: "ZYK-ZAZIDUZAVU", "2.00", the designation,
// then PrimaryDiameter PrimaryFocal MinorAxis Chamfer TubeHalfInner TubeWall FocuserHeight FocusMargin DistanceB DistanceC
// EyepieceFocal EyepieceField. A field not in `texts` has the window's default text. The texts are written as
// they are given (the tests give plain ASCII), so a test may also write a text the program
// would refuse.
std::string DesignFileText(const std::map<Field, std::string>& texts = {});

// Writes DesignFileText(texts) to `path`; false when the file could not be written.
bool WriteDesignFile(const std::string& path, const std::map<Field, std::string>& texts = {});

}  // namespace zyk::test
