// SPDX-License-Identifier: GPL-3.0-or-later
// The capture form as the window uses it off the GUI thread: it records what a window would be
// told, in the same order, and leaves the delayed display to whoever replays the effects.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "calculation.h"
#include "capture_form.h"
#include "recording_form.h"

namespace zyk {
namespace {

// The test recorder's spelling of a recorded effect.
std::string Spelled(const FormEffect& effect) {
    switch (effect.kind) {
        case FormEffect::Kind::Text:
            return "text " + std::string(FieldName(static_cast<Field>(effect.which))) + "=" +
                   effect.text;
        case FormEffect::Kind::Caption:
            return "caption " + std::string(CaptionName(static_cast<Caption>(effect.which))) +
                   "=" + effect.text;
        case FormEffect::Kind::Beep:
            return "beep";
        case FormEffect::Kind::Message:
            return "message " + effect.text;
        case FormEffect::Kind::EnableTimer:
            return "timer on";
        case FormEffect::Kind::DisableTimer:
            return "timer off";
    }
    return "?";
}

struct Design {
    const char* name;
    std::map<Field, std::string> changes;
};

const Design kDesigns[] = {
    {"shown", {}},
    {"invalid", {{Field::dia1t, "0"}}},
    {"tube warning", {{Field::dist_fst1, "150"}, {Field::dist_fst2, "30"}}},
    {"too small", {{Field::sec1t, "25"}, {Field::chanf1t, "0.5"}}},
};

TEST(CaptureForm, DeferredRecordingHoldsWhatAWindowIsToldInItsOrder) {
    for (const Design& design : kDesigns) {
        SCOPED_TRACE(design.name);
        CalculationState windowState, workerState;
        test::RecordingForm window;
        for (const auto& [field, text] : design.changes) window.SetText(field, text);
        window.effects.clear();
        const RunOutcome expected = calculer1Click(windowState, window);

        CaptureForm worker(workerState);
        worker.LoadTexts(design.changes);
        worker.DeferDisplay();
        std::vector<std::string> handed;
        worker.onEffect = [&](const FormEffect& effect) { handed.push_back(Spelled(effect)); };
        EXPECT_EQ(calculer1Click(workerState, worker), expected);

        std::vector<std::string> recorded;
        for (const FormEffect& effect : worker.Effects()) recorded.push_back(Spelled(effect));
        EXPECT_EQ(recorded, window.effects);
        EXPECT_EQ(handed, recorded);
        // The display is the replayer's: no result line written yet.
        EXPECT_FALSE(worker.Displayed());
        EXPECT_EQ(worker.CaptionText(Caption::res3), "x");
    }
}

TEST(CaptureForm, WithoutDeferringTheDisplayComesAtOnceAsForZykCalc) {
    CalculationState state;
    CaptureForm form(state);
    ASSERT_EQ(calculer1Click(state, form), RunOutcome::Shown);
    EXPECT_TRUE(form.Displayed());
    EXPECT_EQ(form.CaptionText(Caption::res10), "5.00");
}

}  // namespace
}  // namespace zyk
