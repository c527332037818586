// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculer_run.h"

#include <gtest/gtest.h>

#include "capture_form.h"

namespace zyk::test {

CalculerRun RunCalculer(CalculationState& state, const std::map<Field, std::string>& texts) {
    CaptureForm form(state);
    form.LoadTexts(texts);
    CalculerRun run;
    run.outcome = calculer1Click(state, form);
    run.state = state;
    run.texts = FieldTexts(form);
    run.captions = form.Captions();
    run.messages = form.Messages();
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
