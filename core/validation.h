// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "calculation_state.h"
#include "form.h"
#include "presentation.h"

namespace zyk {

// The rules a design must keep, one for each message that tells of a broken one.
enum class InputRule {
    PrimaryDiameter,
    PrimaryFocal,
    MinorAxis,
    Chamfer,
    TubeInnerDiameter,
    TubeWall,
    FocuserHeight,
    FocusMargin,
    DistanceA,
    DistanceB,
    DistanceCPositive,
    DistanceCBelowA,
    EyepieceFocal,
    ApparentField,
};

// Reads the twelve numeric field texts into `values`, in the window's order, and their sum
// DistanceA; `separator` is the decimal separator the texts are typed with. A field missing from
// `texts` reads as its default text. A text that is no number throws EConvertError (a number
// too large for a double, or a sum that overflows, EMathError), keeping in `values` the fields
// read before it. `distanceAKnown` is told the sum as soon as it is computed, before the five
// fields read after it: the window shows it in DistanceA even when one of those is no number.
void ReadDesignValues(const std::map<Field, std::string>& texts, char separator,
                      TDesignValues& values,
                      const std::function<void(double distanceA)>& distanceAKnown = {});

// The first rule the design breaks, in the order they are checked; nothing for a valid one.
std::optional<InputRule> FirstBrokenRule(const TDesignValues& values);

// The message of a broken rule, in the program's language.
std::string InputRuleText(InputRule rule);

// DistanceA's caption for the sum: "(A. = 250.0)", in inches "(A. = 9.843 in)".
std::string DistanceACaption(double distanceA, const Presentation& presentation);

// The form's fields read as ReadDesignValues reads them (with the presentation's separator)
// into the state's DesignValues, DistanceA shown in DistanceA, and the design checked. Returns
// false with the first broken rule's message in ErrorText. Saving validates so, and says
// nothing.
bool ReadAndValidateInputs(CalculationState& state, Form& form, const Presentation& presentation);

// The panel takes an eyepiece's apparent field of kLeastApparentFieldDeg degrees or more, and
// nothing else (not a number included); every list of eyepieces applies the same rule.
inline constexpr double kLeastApparentFieldDeg = 20;
bool ApparentFieldAccepted(double degrees);

}  // namespace zyk
