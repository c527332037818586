// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A golden design (tests/fixtures/golden/designs.txt) or the default design with changes, run
// through "Calculer" on a fresh calculation state.

#include <map>
#include <string>

#include "calculation.h"
#include "calculation_state.h"
#include "form.h"

namespace zyk::test {

// The twelve field texts of line `line` (from 1) of the golden designs.
std::map<Field, std::string> GoldenTexts(int line);

struct FinishedRun {
    CalculationState state;
    RunOutcome outcome = RunOutcome::Invalid;
};

// Fails the test unless the run completes (shown, or shown with the tube warning).
FinishedRun FinishedDesign(const std::map<Field, std::string>& texts);

}  // namespace zyk::test
