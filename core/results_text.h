// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "calculation_state.h"
#include "form.h"

namespace zyk {

// The text a result label shows for the records.
std::string ResultText(const TDesignValues& v, const TDesignResults& r, Caption label);

// The seventeen result lines, in their order of writing.
void ShowResults(const CalculationState& state, Form& form);

// The display timer's tick: runs once for each scheduling, then shows the results.
void Timer1Timer(const CalculationState& state, Form& form);

}  // namespace zyk
