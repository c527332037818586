// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The build dimensions of a completed run in zyk-calc's two outputs.

#include <string>

#include "calculation_state.h"

namespace zyk::cli {

// `"build": {...}`, indented as a member of the report's top-level object, without a trailing
// comma; a dimension that does not apply is null. Numbers read back as the exact doubles.
std::string BuildJsonMember(const CalculationState& finished);

// "Cotes de construction :" and one line a dimension, "—" for one that does not apply.
std::string BuildText(const CalculationState& finished);

}  // namespace zyk::cli
