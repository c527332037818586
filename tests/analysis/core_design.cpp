#include "core_design.h"

#include <gtest/gtest.h>

#include "calculation.h"
#include "recording_form.h"
#include "records.h"

namespace zyk::test {

CoreDesign CalculatedDesign(const std::map<Field, std::string>& changes) {
    RecordingForm form;
    for (const auto& [field, text] : changes) form.SetText(field, text);
    const RunOutcome outcome = calculer1Click(form);
    // A tube narrower than the beam only warns: the figures are computed all the same.
    EXPECT_TRUE(outcome == RunOutcome::Shown || outcome == RunOutcome::Warned)
        << (form.messages.empty() ? "" : form.messages.front());
    return {analysis::TraceDesignOf(DesignValues, DesignResults), DesignResults.TrueField,
            DesignResults.BaffleDiameter};
}

}  // namespace zyk::test
