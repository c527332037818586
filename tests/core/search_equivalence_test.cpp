// SPDX-License-Identifier: GPL-3.0-or-later
// The accelerated searches against the stepped ones: whole runs of the "Calculer" command, every
// field of both records, every effect on the window and every result line, bit for bit.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfenv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "calculation.h"
#include "core_fixture.h"
#include "design_names.h"
#include "errors.h"
#include "form_adapter.h"
#include "full_light_search.h"
#include "recording_form.h"
#include "records.h"
#include "results_text.h"
#include "safe_skip.h"

namespace zyk {
namespace {

using Texts = std::vector<std::pair<Field, std::string>>;

struct RunRecord {
    std::string outcome;  // how the command ended, or the text of the error that ended it
    std::vector<std::pair<std::string, std::uint64_t>> fields;  // both records, as bits
    std::vector<std::string> effects;                           // then the result lines
    SearchCounters counters;
    TDesignValues values;  // the records the run left
    TDesignResults results;
};

// One run from the start-up state with the given field texts; threads 0: one per core.
RunRecord RunDesign(const Texts& texts, SearchMode mode, unsigned threads = 0) {
    CalculationState state;
    ClearMathFlags();
    state.Mode = mode;
    state.Control.threads = threads;
    test::RecordingForm form;
    for (const auto& [field, text] : texts) form.SetText(field, text);
    RunRecord run;
    try {
        run.outcome = RunOutcomeName(CalculateCommand(state, form, Presentation{}));
    } catch (const ZykError& error) {
        run.outcome = std::string("error ") + error.what();
    }
    run.counters = state.Counters;
    if (form.timerEnabled) ShowResults(state, Presentation{}, form);  // what the display then writes
    run.effects = form.effects;
    auto keep = [&](const char* name, const double& value) {
        run.fields.emplace_back(name, std::bit_cast<std::uint64_t>(value));
    };
    ForEachField(state.DesignValues, keep);
    ForEachField(state.DesignResults, keep);
    run.values = state.DesignValues;
    run.results = state.DesignResults;
    return run;
}

std::string Describe(const Texts& texts) {
    std::string text;
    for (const auto& [field, value] : texts)
        text += std::string(FieldName(field)) + "=" + value + " ";
    return text;
}

// Everything a run leaves, bit for bit, and the points its searches visit.
void ExpectSame(const RunRecord& fast, const RunRecord& reference, const std::string& design) {
    EXPECT_EQ(fast.outcome, reference.outcome) << design;
    EXPECT_EQ(fast.counters.points, reference.counters.points) << design;
    EXPECT_EQ(fast.counters.replays, 0u) << design;
    EXPECT_EQ(fast.effects, reference.effects) << design;
    for (std::size_t i = 0; i < fast.fields.size(); ++i)
        EXPECT_EQ(fast.fields[i].second, reference.fields[i].second)
            << fast.fields[i].first << " " << std::bit_cast<double>(fast.fields[i].second)
            << " != " << std::bit_cast<double>(reference.fields[i].second) << " for " << design;
}

// Runs the design both ways and compares everything; returns the accelerated run.
RunRecord ExpectSameRuns(const Texts& texts) {
    const RunRecord fast = RunDesign(texts, SearchMode::Accelerated);
    ExpectSame(fast, RunDesign(texts, SearchMode::Stepped), Describe(texts));
    return fast;
}

using SearchEquivalence = test::CoreTest;

// The worked examples: the default design, a too small flat, a too narrow tube and the
// eyepieces whose edge search stops at once, goes down only, down then up, or beyond r.
TEST_F(SearchEquivalence, WorkedExamplesGiveTheSteppedResults) {
    const struct {
        Texts texts;
        const char* outcome;
    } cases[] = {
        {{}, "shown"},
        {{{Field::MinorAxis, "40"}}, "too-small"},
        {{{Field::TubeHalfInner, "150"}, {Field::TubeWall, "30"}}, "warned"},
        {{{Field::EyepieceFocal, "30"}, {Field::EyepieceField, "50"}}, "shown"},
        {{{Field::EyepieceFocal, "40"}, {Field::EyepieceField, "68"}}, "shown"},
        {{{Field::EyepieceFocal, "40"}, {Field::EyepieceField, "82"}}, "shown"},
        {{{Field::EyepieceFocal, "40"}, {Field::EyepieceField, "100"}}, "shown"},
        {{{Field::EyepieceFocal, "12"}, {Field::EyepieceField, "99.125"}}, "shown"},
    };
    for (const auto& c : cases) EXPECT_EQ(ExpectSameRuns(c.texts).outcome, c.outcome);
}

// Designs where a search runs hundreds of thousands of steps: a flat barely larger than the
// last trial aperture (chamfer 0), and a flat of 0.9·D whose first stage runs far out.
TEST_F(SearchEquivalence, LongSearchesGiveTheSteppedResults) {
    const Texts cases[] = {
        {{Field::MinorAxis, "69.5"},
         {Field::Chamfer, "0"},
         {Field::EyepieceFocal, "40"},
         {Field::EyepieceField, "100"}},
        {{Field::PrimaryFocal, "3000"}, {Field::MinorAxis, "270"}, {Field::Chamfer, "0"}},
        {{Field::PrimaryFocal, "10000"}, {Field::TubeHalfInner, "190"}, {Field::DistanceB, "0"}},
    };
    for (const Texts& texts : cases) {
        const RunRecord run = ExpectSameRuns(texts);
        EXPECT_GT(run.counters.points, 20000u) << Describe(texts);
        EXPECT_LT(run.counters.solves * 100, run.counters.points) << Describe(texts);
    }
}

// The long searches and the flats typed within a micrometre of the last trial aperture, where
// long stretches are solved on several threads: 1, 2 and 8 threads give the same run, and the
// stepped one where it is affordable.
TEST_F(SearchEquivalence, ThreadCountsGiveTheSameResults) {
    auto zone = [](const char* minor) -> Texts {
        return {{Field::MinorAxis, minor},
                {Field::Chamfer, "0"},
                {Field::EyepieceFocal, "40"},
                {Field::EyepieceField, "100"}};
    };
    const struct {
        Texts texts;
        bool stepped;  // whether the stepped run ends within seconds
    } cases[] = {
        {zone("69.5"), true},
        {{{Field::PrimaryFocal, "3000"}, {Field::MinorAxis, "270"}, {Field::Chamfer, "0"}}, true},
        {{{Field::PrimaryFocal, "10000"}, {Field::TubeHalfInner, "190"}, {Field::DistanceB, "0"}},
         true},
        {zone("69.99999"), false},
        {zone("69.999999"), false},
        {zone("69.9999999"), false},
    };
    for (const auto& c : cases) {
        const std::string design = Describe(c.texts);
        const RunRecord single = RunDesign(c.texts, SearchMode::Accelerated, 1);
        if (c.stepped) ExpectSame(single, RunDesign(c.texts, SearchMode::Stepped), design);
        for (unsigned threads : {2u, 8u})
            ExpectSame(RunDesign(c.texts, SearchMode::Accelerated, threads), single,
                       design + "threads " + std::to_string(threads));
    }
}

// The major axis is stationary where d = L(L² − ρ²)/(L² + ρ²) while both ends move together;
// near there only the solver's rounding decides the test over tens of thousands of points, yet
// the stepped search stays affordable. The edge search from such points, on 1, 2 and 8 threads,
// ends where the stepped one does, with the same outputs.
TEST_F(SearchEquivalence, RoundingStretchesGiveTheSteppedResultsOnAnyThreadCount) {
    const struct {
        double radius, cone;
        long double step;
        double above;  // the target, relatively above the stationary major axis
    } cases[] = {
        {40, 900, 5e-9L, 2e-15},  {40, 1500, 2e-8L, 3e-15},  {75, 1500, 1e-8L, 2e-15},
        {75, 2400, 2e-8L, 3e-15}, {120, 1500, 5e-9L, 3e-15}, {120, 2400, 2e-8L, 2e-15},
    };
    for (const auto& c : cases) {
        const Ext rho = c.radius, L = c.cone;
        const double d = static_cast<double>(L * (L * L - rho * rho) / (L * L + rho * rho));
        TDesignResults start;
        start.SearchDistance = d;
        start.ConeLength = c.cone;
        start.UsefulMajorAxis =
            static_cast<double>(ModelMajorAxis(c.radius, d, c.cone) * (1 + c.above));
        auto search = [&](SearchMode mode, unsigned threads) {
            CalculationState run;
            run.Mode = mode;
            run.Control.threads = threads;
            run.DesignResults = start;
            ZoneSearch(run, c.radius, c.step);
            return std::pair(run.DesignResults, run.Counters);
        };
        const auto [stepped, steps] = search(SearchMode::Stepped, 1);
        const std::string what = "radius " + std::to_string(c.radius);
        for (unsigned threads : {1u, 2u, 8u}) {
            const auto [fast, counters] = search(SearchMode::Accelerated, threads);
            EXPECT_EQ(std::memcmp(&fast, &stepped, sizeof fast), 0)
                << what << " threads " << threads;
            EXPECT_EQ(counters.points, steps.points) << what;
            // A stretch long enough for the threads, and the jumps still doing most of the work.
            if (threads == 1) {
                EXPECT_GT(counters.solves, 10000u) << what;
            }
            EXPECT_LT(counters.solves * 4, steps.points) << what;
        }
    }
}

// A number as the user might type it, with 0 to 3 decimals.
std::string Typed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// A design that mostly passes validation, drawn so that every outcome and both directions
// of the edge search come up: fast and slow mirrors, flats from small to 0.9·D with and
// without chamfer, tubes narrow and wide, baffles, eyepieces of every field.
Texts RandomDesign(std::mt19937_64& random) {
    auto uniform = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    auto oneIn = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random) == 0; };
    auto decimals = [&] { return std::uniform_int_distribution<int>(0, 3)(random); };
    const double D = std::stod(Typed(uniform(60, 450), decimals()));
    // Below F/D 0.61 the cone's half angle can reach 45 degrees: the run refuses the design.
    const bool fast = oneIn(12);
    const double ratio = fast       ? uniform(0.5, 0.75)
                         : oneIn(8) ? uniform(0.75, 2.5)
                                    : uniform(2.5, 12);
    const double F = std::stod(Typed(D * ratio, decimals()));
    const double c = oneIn(3) ? 0 : (oneIn(4) ? uniform(0, 10) : uniform(0, 2));
    const double halfInner = D / 2 * (fast ? uniform(1, 1.05) : uniform(0.95, 1.35));
    const double wall = uniform(0, fast ? 3 : 12), focuser = uniform(0, fast ? 10 : 110);
    const double margin = uniform(0, fast ? 5 : 50);
    const double A = halfInner + wall + focuser + margin;
    // About the smallest flat that takes the cone converging on the focus, chamfers included.
    const double smallest = A * D / F + 2 * c;
    double s;
    if (oneIn(5))
        s = D * 0.9 - (oneIn(2) ? 0 : uniform(0, 2));
    else if (oneIn(6))
        s = smallest * uniform(0.6, 1.0);
    else
        s = std::min(D * 0.9, smallest * uniform(1.0, 2.5));
    const double B = oneIn(5) ? -(F - A) * uniform(0, 1) : uniform(0, 350);
    return {
        {Field::PrimaryDiameter, Typed(D, 3)},
        {Field::PrimaryFocal, Typed(F, 3)},
        {Field::MinorAxis, Typed(s, s == D * 0.9 ? 4 : decimals())},
        {Field::Chamfer, Typed(c, c == 0 ? 0 : decimals())},
        {Field::TubeHalfInner, Typed(halfInner, decimals())},
        {Field::TubeWall, Typed(wall, decimals())},
        {Field::FocuserHeight, Typed(focuser, decimals())},
        {Field::FocusMargin, Typed(margin, decimals())},
        {Field::DistanceB, Typed(B, decimals())},
        {Field::DistanceC, Typed(A * uniform(0.05, 0.95), decimals())},
        {Field::EyepieceFocal, Typed(uniform(4, 50), decimals())},
        {Field::EyepieceField, Typed(uniform(20, 110), decimals())},
    };
}

// Thousands of valid designs whose stepped run stays cheap, each run both ways.
TEST_F(SearchEquivalence, SeededRandomDesignsGiveTheSteppedResults) {
    constexpr int kDesigns = 2000;
    constexpr std::uint64_t kMostPoints = 5000;
    std::mt19937_64 random(20240611);
    int shown = 0, warned = 0, tooSmall = 0, tooOpen = 0, upward = 0, atZero = 0, partial = 0;
    std::uint64_t points = 0;
    for (int done = 0; done < kDesigns;) {
        const Texts texts = RandomDesign(random);
        const RunRecord probe = RunDesign(texts, SearchMode::Accelerated);
        if (probe.outcome == "invalid" || probe.counters.points > kMostPoints) continue;
        const RunRecord run = ExpectSameRuns(texts);
        if (::testing::Test::HasFailure()) return;  // one design's report is enough
        ++done;
        points += run.counters.points;
        shown += run.outcome == "shown";
        warned += run.outcome == "warned";
        tooSmall += run.outcome == "too-small";
        tooOpen += run.outcome == "too-open";
        if (run.outcome == "shown" || run.outcome == "warned") {
            const TDesignResults& r = run.results;
            const double extra = r.SearchDistance - run.values.DistanceA;
            if (r.TrueField > r.FullLightAngle &&
                extra != static_cast<double>(static_cast<long long>(extra)))
                ++upward;  // the last trial stepped by 0.25: the edge search went back up
            atZero += r.EdgeIllumination == 0;
            partial += r.EdgeIllumination > 0 && r.EdgeIllumination < 100;
        }
    }
    // The draw must reach every branch the searches can take, or it proves little.
    EXPECT_GT(shown, 300);
    EXPECT_GT(warned, 200);
    EXPECT_GT(tooSmall, 100);
    EXPECT_GT(tooOpen, 20);
    EXPECT_GT(upward, 60);
    EXPECT_GT(atZero, 60);
    EXPECT_GT(partial, 80);
    RecordProperty("stepped_points", std::to_string(points));
}

// The reference stays what it claims to be: one solve for every point.
TEST_F(SearchEquivalence, SteppedModeSolvesEveryPoint) {
    const Texts eyepiece = {{Field::EyepieceFocal, "30"}, {Field::EyepieceField, "50"}};
    const RunRecord stepped = RunDesign(eyepiece, SearchMode::Stepped);
    EXPECT_EQ(stepped.counters.solves, stepped.counters.points);
    EXPECT_EQ(stepped.counters.jumps, 0u);
    const RunRecord fast = RunDesign(eyepiece, SearchMode::Accelerated);
    EXPECT_GT(fast.counters.jumps, 0u);
    EXPECT_LT(fast.counters.solves * 10, fast.counters.points);
}

// A fault flag left pending before a search ends it at its first store, in both modes alike.
TEST_F(SearchEquivalence, PendingFaultEndsBothSearchesAtTheFirstStore) {
    TDesignResults results[2];
    int index = 0;
    for (SearchMode mode : {SearchMode::Stepped, SearchMode::Accelerated}) {
        state.Mode = mode;
        state.DesignResults = {};
        state.DesignResults.UsefulMajorAxis = 96.17;
        state.DesignResults.SearchDistance = 250;
        state.DesignResults.ConeLength = 1499.8;
        std::feraiseexcept(FE_DIVBYZERO);
        EXPECT_THROW(ZoneSearch(state, 40, 1), EMathError);
        results[index++] = state.DesignResults;
    }
    EXPECT_EQ(std::memcmp(&results[0], &results[1], sizeof results[0]), 0);
    EXPECT_EQ(results[0].SearchDistance, 250);
}

}  // namespace
}  // namespace zyk
