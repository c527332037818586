// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// zyk-calc --eyepieces and --travel: the user's eyepieces against the finished design.

#include <optional>
#include <string>
#include <vector>

#include "eyepiece_table.h"
#include "presentation.h"
#include "report.h"

namespace zyk::cli {

// "F/A[/d=DIAPHRAGME][/y=Y],..." with "." as the decimal separator; each eyepiece is named by
// its own text. Throws std::invalid_argument with a French message for a bad list.
std::vector<analysis::Eyepiece> ParseEyepieces(const std::string& list);

// The focuser's travel in mm (0 or more); throws std::invalid_argument otherwise.
double ParseTravel(const std::string& text);

// One block per eyepiece, in the program's language, its figures written as `presentation` says;
// with a bore, each block ends with its drawtube.
std::string EyepieceText(const analysis::EyepieceTable& table, std::optional<double> focuserTravel,
                         std::optional<double> bore, const Presentation& presentation);

// The member that --json adds: {"eyepieces": [...]}, one object per eyepiece in the set's order;
// a figure that does not exist is null.
Json EyepieceJson(const analysis::EyepieceTable& table);

}  // namespace zyk::cli
