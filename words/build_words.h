// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The build dimensions in words, as the sheet and zyk-calc list them.

#include <string>

#include "build_dimensions.h"
#include "presentation.h"

namespace zyk::words {

// The dimension's caption in the program's language, without its value.
std::string BuildCaption(analysis::BuildDimension dimension);

// "1250.0 mm": one decimal; the two offsets with three, as the panel writes them; "—" for a
// dimension that does not apply.
std::string BuildValueText(const analysis::BuildLine& line, const Presentation& presentation);

}  // namespace zyk::words
