// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The build dimensions of a completed run in zyk-calc's two outputs.

#include <string>

#include "calculation_state.h"
#include "presentation.h"
#include "report.h"

namespace zyk::cli {

// {"build": {...}}, the dimensions in mm in their order; one that does not apply to the design
// (the tube's end with a baffle, the baffle without one) is null.
Json BuildJson(const CalculationState& finished);

// "Cotes de construction :" and one line a dimension, "—" for one that does not apply.
std::string BuildText(const CalculationState& finished, const Presentation& presentation);

}  // namespace zyk::cli
