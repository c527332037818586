// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculer_run.h"

#include <gtest/gtest.h>

#include "form_adapter.h"
#include "number_text.h"

namespace zyk::test {

// Runs the calculation on a fresh PanelTexts and gathers outcome, records, texts, captions and
// boxes into one CalculerRun. The other two functions end up here with a new state, and
// FinishedDesign also checks the outcome.
CalculerRun RunCalculer(CalculationState& state, const std::map<Field, std::string>& texts) {
    PanelTexts panel;
    CalculerRun run;
    run.outcome = CalculateOnPanel(state, texts, Presentation{}, panel);
    // Copied after the calculation, so later runs on the same state do not alter this result.
    run.state = state;
    run.texts = DefaultTexts();
    // Given texts replace the defaults field by field.
    for (const auto& [field, text] : texts) run.texts[field] = text;
    run.captions = panel.captions;
    run.messages = panel.messages;
    return run;
}

CalculerRun RunCalculer(const std::map<Field, std::string>& texts) {
    CalculationState state;
    return RunCalculer(state, texts);
}

CalculerRun FinishedDesign(const std::map<Field, std::string>& texts) {
    CalculerRun run = RunCalculer(texts);
    // A tube narrower than the beam only warns: the figures are computed all the same.
    EXPECT_TRUE(run.outcome == RunOutcome::Shown || run.outcome == RunOutcome::Warned)
        << (run.messages.empty() ? "" : run.messages.front());
    return run;
}

}  // namespace zyk::test
