// SPDX-License-Identifier: GPL-3.0-or-later
#include "core_design.h"

#include <gtest/gtest.h>

#include "calculation.h"
#include "recording_form.h"
#include "calculation_state.h"

namespace zyk::test {

CoreDesign CalculatedDesign(const std::map<Field, std::string>& changes) {
    RecordingForm form;
    CalculationState state;
    for (const auto& [field, text] : changes) form.SetText(field, text);
    const RunOutcome outcome = calculer1Click(state, form);
    // A tube narrower than the beam only warns: the figures are computed all the same.
    EXPECT_TRUE(outcome == RunOutcome::Shown || outcome == RunOutcome::Warned)
        << (form.messages.empty() ? "" : form.messages.front());
    return {analysis::TraceDesignOf(state.DesignValues, state.DesignResults),
            state.DesignResults.TrueField, state.DesignResults.BaffleDiameter};
}

}  // namespace zyk::test
