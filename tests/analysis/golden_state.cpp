// SPDX-License-Identifier: GPL-3.0-or-later
#include "golden_state.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "recording_form.h"

namespace zyk::test {

// Reads a golden design as field texts and runs such texts through calculer1Click, with a
// RecordingForm as the form. Words are matched to fields by position alone, so the list in the
// loop has to keep the column order of the file. Too few words fail the test, yet the map is still
// returned.
std::map<Field, std::string> GoldenTexts(int line) {
    std::ifstream in(ZYK_FIXTURES_DIR "/golden/designs.txt");
    std::string text;
    for (int i = 0; i < line; ++i) std::getline(in, text);
    std::istringstream words(text);
    std::map<Field, std::string> texts;
    for (Field f : {Field::dia1t, Field::foc1t, Field::sec1t, Field::chanf1t, Field::dist_fst1,
                    Field::dist_fst2, Field::dist_fst3, Field::dist_fst4, Field::dist_aet,
                    Field::dist_adt, Field::foc1ot, Field::cha1at})
        words >> texts[f];
    EXPECT_TRUE(words) << "golden design " << line << " is missing";
    return texts;
}

FinishedRun FinishedDesign(const std::map<Field, std::string>& texts) {
    RecordingForm form;
    FinishedRun run;
    for (const auto& [field, text] : texts) form.SetText(field, text);
    run.outcome = calculer1Click(run.state, form);
    // A refused run shows the form's first message, if it has one, as the reason.
    EXPECT_TRUE(run.outcome == RunOutcome::Shown || run.outcome == RunOutcome::Warned)
        << (form.messages.empty() ? "" : form.messages.front());
    return run;
}

}  // namespace zyk::test
