// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "calculation.h"
#include "calculer_run.h"
#include "core_fixture.h"
#include "errors.h"
#include "golden_designs.h"
#include "records.h"
#include "results_text.h"

namespace zyk {
namespace {

using Golden = test::CoreTest;

std::string Hex(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

// One design's block, in the form of the expected file.
std::vector<std::string> Describe(CalculationState& state, int number, const std::string& design) {
    const test::CalculerRun run = test::RunCalculer(state, test::GoldenTexts(design));
    const RunOutcome outcome = run.outcome;
    std::vector<std::string> block = {"design " + std::to_string(number)};
    block.push_back("outcome " + std::string(RunOutcomeName(outcome)));
    for (const std::string& message : run.messages) block.push_back("message " + message);
    const auto field = [&](const char* name, double value) {
        block.push_back(std::string(name) + " " + Hex(value));
    };
    ForEachField(state.DesignValues, field);
    ForEachField(state.DesignResults, field);
    if (outcome == RunOutcome::Shown || outcome == RunOutcome::Warned)
        for (Caption label :
             {Caption::res10, Caption::res1, Caption::res7, Caption::res13, Caption::res2,
              Caption::res3, Caption::res4, Caption::res8, Caption::res9, Caption::res5,
              Caption::res6, Caption::res11, Caption::res12, Caption::res30, Caption::res31,
              Caption::res32, Caption::res33})
            block.push_back(std::string(CaptionName(label)) + " " +
                            ResultText(state.DesignValues, state.DesignResults, label));
    return block;
}

TEST_F(Golden, EveryFieldAndTextMatchesASeparateImplementationBitForBit) {
    const std::vector<std::string> designs = test::GoldenDesignLines();
    const std::vector<std::string> expected = test::GoldenExpectedLines();
    ASSERT_GT(designs.size(), 100u);
    size_t at = 0;
    int differing = 0;
    for (size_t i = 0; i < designs.size(); ++i) {
        const std::vector<std::string> block = Describe(state, static_cast<int>(i + 1), designs[i]);
        for (const std::string& line : block) {
            ASSERT_LT(at, expected.size()) << "expected file ends early";
            if (line != expected[at] && ++differing <= 10)
                ADD_FAILURE() << "design " << i + 1 << " (" << designs[i]
                              << ")\n  ours:     " << line << "\n  expected: " << expected[at];
            ++at;
        }
    }
    EXPECT_EQ(at, expected.size());
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace zyk
