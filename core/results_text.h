// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <map>
#include <string>

#include "calculation_state.h"
#include "form.h"
#include "presentation.h"

namespace zyk {

// The text a result label shows for the records, its figures written as `presentation` says.
std::string ResultText(const TDesignValues& v, const TDesignResults& r, Caption label,
                       const Presentation& presentation);

// The seventeen result labels in the order the display writes them.
extern const std::array<Caption, 17> kResultLabelsInWritingOrder;

// The seventeen result lines for the records, by label.
std::map<Caption, std::string> ResultLines(const TDesignValues& v, const TDesignResults& r,
                                           const Presentation& presentation);

// The seventeen result lines written into the form, in their order of writing.
void ShowResults(const TDesignValues& v, const TDesignResults& r, const Presentation& presentation,
                 Form& form);
// With the state's records.
void ShowResults(const CalculationState& state, const Presentation& presentation, Form& form);

// The display timer's tick: runs once for each scheduling, then shows the results.
void ShowDelayedResults(const CalculationState& state, const Presentation& presentation,
                        Form& form);

}  // namespace zyk
