// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calculation_state.h"

namespace zyk {

// Moves the apex of the cone based on the whole primary beyond the focal plane, in steps of
// 0.1, then back by 0.001, then on by 0.000001 mm, until the flat's useful major axis is just
// filled. Starts from the state of the first solve, which it expects in the results.
void FullLightSearch(CalculationState& state);

// One trial of the edge illumination: from the apex at SearchDistance/ConeLength, steps of
// `step` mm until RequiredMajorAxis is no longer below the useful major axis.
void ZoneSearch(CalculationState& state, double radius, long double step);

// Throws ECalculationStopped when the state's control asks to stop.
void ThrowIfStopRequested(const CalculationState& state);

}  // namespace zyk
