// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "calculation.h"
#include "calculer_run.h"
#include "core_fixture.h"
#include "design_names.h"
#include "errors.h"
#include "golden_designs.h"
#include "records.h"
#include "results_text.h"
#include "validation.h"

namespace zyk {
namespace {

using Golden = test::CoreTest;

std::string Hex(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

// What a run gives to describe: how it ended, its messages, both records and, for a completed
// run, its seventeen lines by label.
struct Ran {
    RunOutcome outcome = RunOutcome::Invalid;
    std::vector<std::string> messages;
    TDesignValues values;
    TDesignResults results;
    std::map<Caption, std::string> lines;
};
using Runner = std::function<Ran(CalculationState&, const std::map<Field, std::string>&)>;

// One design's block, in the form of the expected file.
std::vector<std::string> Describe(CalculationState& state, int number, const std::string& design,
                                  const Runner& run) {
    const Ran ran = run(state, test::GoldenTexts(design));
    std::vector<std::string> block = {"design " + std::to_string(number)};
    block.push_back("outcome " + std::string(RunOutcomeName(ran.outcome)));
    for (const std::string& message : ran.messages) block.push_back("message " + message);
    const auto field = [&](const char* name, double value) {
        block.push_back(std::string(name) + " " + Hex(value));
    };
    ForEachField(ran.values, field);
    ForEachField(ran.results, field);
    if (RunCompleted(ran.outcome))
        for (Caption label : kResultLabelsInWritingOrder)
            block.push_back(std::string(CaptionName(label)) + " " + ran.lines.at(label));
    return block;
}

// Every design in turn on one state, as typed one after the other into the window.
void ExpectTheExpectedFile(CalculationState& state, const Runner& run) {
    const std::vector<std::string> designs = test::GoldenDesignLines();
    const std::vector<std::string> expected = test::GoldenExpectedLines();
    ASSERT_GT(designs.size(), 100u);
    size_t at = 0;
    int differing = 0;
    for (size_t i = 0; i < designs.size(); ++i) {
        const std::vector<std::string> block =
            Describe(state, static_cast<int>(i + 1), designs[i], run);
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

TEST_F(Golden, EveryFieldAndTextMatchesASeparateImplementationBitForBit) {
    ExpectTheExpectedFile(
        state, [](CalculationState& s, const std::map<Field, std::string>& texts) {
            const test::CalculerRun run = test::RunCalculer(s, texts);
            return Ran{run.outcome, run.messages, s.DesignValues, s.DesignResults, run.captions};
        });
}

// The calculation alone, values in and values out: no form, the messages written from their
// identifiers, the lines from the records it returns.
TEST_F(Golden, TheCalculationOfValuesMatchesASeparateImplementationBitForBit) {
    ExpectTheExpectedFile(state, [](CalculationState& s,
                                    const std::map<Field, std::string>& texts) {
        TDesignValues values = s.DesignValues;
        ReadDesignValues(texts, '.', values);
        const Calculation calculation = CalculateDesign(s, values);
        EXPECT_TRUE(calculation.ended);
        // What it returns is what it left in the state for the next run.
        EXPECT_EQ(std::memcmp(&calculation.results, &s.DesignResults, sizeof s.DesignResults), 0);
        EXPECT_EQ(std::memcmp(&calculation.values, &s.DesignValues, sizeof s.DesignValues), 0);
        Ran ran{calculation.outcome,
                {},
                calculation.values,
                calculation.results,
                ResultLines(calculation.values, calculation.results, Presentation{.decimal = '.'})};
        for (const RunMessage& message : calculation.messages)
            ran.messages.push_back(RunMessageText(message, Presentation{.decimal = '.'}));
        return ran;
    });
}

}  // namespace
}  // namespace zyk
