// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calculation_state.h"

namespace zyk {

// The share of the primary's light that reaches the edge of the eyepiece's true field, into
// the results' EdgeIllumination: 100 when the true field fits in the fully illuminated field,
// 0 when the illuminated aperture shrinks to the flat's size. Reuses the search's working
// fields and leaves them at the last trial.
void ComputeEdgeIllumination(CalculationState& state);

}  // namespace zyk
