// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "form.h"

namespace zyk {

// The text a result label shows for the current records.
std::string ResultText(Caption label);

// The seventeen result lines, in their order of writing.
void ShowResults(Form& form);

// The display timer's tick: runs once for each scheduling, then shows the results.
void Timer1Timer(Form& form);

}  // namespace zyk
