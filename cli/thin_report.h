// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// zyk-calc: the thin-mirror approximation of other calculators beside ZYK's exact figures.

#include <string>

#include "calculation_state.h"
#include "presentation.h"
#include "report.h"

namespace zyk::cli {

// The lines after the results panel's rows, marked as the thin-mirror approximation.
std::string ThinText(const CalculationState& finished, const Presentation& presentation);

// {"thin": {"full_light_diameter", "offset", "edge_light"}}; the diameter is 0 when the thin
// formula finds no fully lit field.
Json ThinJson(const CalculationState& finished);

}  // namespace zyk::cli
