// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calculation_state.h"
#include "form.h"

namespace zyk {

// Reads the twelve numeric fields into the state's DesignValues, shows DistanceA in Label26 and
// checks the design. Returns false with the first broken rule's message in ErrorText. A field that
// is not a number throws EConvertError, keeping the fields read so far.
bool ReadAndValidateInputs(CalculationState& state, Form& form);

// The panel takes an eyepiece's apparent field of kLeastApparentFieldDeg degrees or more, and
// nothing else (not a number included); every list of eyepieces applies the same rule.
inline constexpr double kLeastApparentFieldDeg = 20;
bool ApparentFieldAccepted(double degrees);

}  // namespace zyk
