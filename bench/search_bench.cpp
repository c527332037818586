// SPDX-License-Identifier: GPL-3.0-or-later
// Whole "Calculer" runs (search, figures, edge illumination), accelerated and stepped.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "calculation.h"
#include "full_light_search.h"

namespace {

using namespace zyk;

// Times whole calculations of a list of designs, each registered by name under one or more search
// modes and thread counts. The registration runs during static initialization and binds a design's
// changes, the mode and the thread count to this function, which sets up one calculation state and
// reuses it for every iteration. Besides the time, it reports how much work the search did, so
// that a change of speed can be told from a change in the number of steps.
void RunDesign(benchmark::State& state, std::vector<std::pair<Field, std::string>> changes,
               SearchMode mode, unsigned threads) {
    const std::map<Field, std::string> texts(changes.begin(), changes.end());
    CalculationState calculation;
    calculation.Mode = mode;
    calculation.Control.threads = threads;
    for (auto _ : state) {
        // Reset for each run, so the figures reported after the loop are those of the last run and
        // do not grow with the iteration count.
        calculation.Counters = {};
        CalculateTexts(calculation, texts, '.');
        benchmark::DoNotOptimize(calculation.DesignResults.EdgeIllumination);
    }
    state.counters["stepped_points"] = static_cast<double>(calculation.Counters.points);
    state.counters["solver_calls"] = static_cast<double>(calculation.Counters.solves);
}

// One design to time: the field texts it sets, an empty list being the default design, and two
// flags that decide which benchmarks it gets. The name becomes the last part of the benchmark's
// name, before any thread suffix.
struct Design {
    const char* name;
    std::vector<std::pair<Field, std::string>> changes;
    bool stepped;   // whether the stepped run ends within a few seconds
    bool rounding;  // long stretches that only the solver's rounding decides: 1 thread and all
};

// Must stay above the registration: objects of one source file are initialized in order of
// definition, and the registration reads this list while it is being initialized.
const Design kDesigns[] = {
    {"default", {}, true, false},
    {"eyepiece_30mm_50deg", {{Field::EyepieceFocal, "30"}, {Field::EyepieceField, "50"}}, true, false},
    {"eyepiece_40mm_82deg", {{Field::EyepieceFocal, "40"}, {Field::EyepieceField, "82"}}, true, false},
    {"focal_10m", {{Field::PrimaryFocal, "10000"}}, true, false},
    {"focal_10m_minor_270_chamfer_0",
     {{Field::PrimaryFocal, "10000"}, {Field::MinorAxis, "270"}, {Field::Chamfer, "0"}},
     true,
     false},
    {"minor_69.99_chamfer_0_eyepiece_40mm_100deg",
     {{Field::MinorAxis, "69.99"},
      {Field::Chamfer, "0"},
      {Field::EyepieceFocal, "40"},
      {Field::EyepieceField, "100"}},
     false,
     false},
    {"minor_69.9999_chamfer_0_eyepiece_40mm_100deg",
     {{Field::MinorAxis, "69.9999"},
      {Field::Chamfer, "0"},
      {Field::EyepieceFocal, "40"},
      {Field::EyepieceField, "100"}},
     false,
     false},
    {"minor_69.999999_chamfer_0_eyepiece_40mm_100deg",
     {{Field::MinorAxis, "69.999999"},
      {Field::Chamfer, "0"},
      {Field::EyepieceFocal, "40"},
      {Field::EyepieceField, "100"}},
     false,
     true},
    {"minor_69.9999999_chamfer_0_eyepiece_40mm_100deg",
     {{Field::MinorAxis, "69.9999999"},
      {Field::Chamfer, "0"},
      {Field::EyepieceFocal, "40"},
      {Field::EyepieceField, "100"}},
     false,
     true},
};

// The value is of no interest; initializing it runs the registrations. The nine designs give 16
// benchmarks: seven accelerated on one thread, two accelerated at both thread settings (4), and
// five stepped.
const bool registered = [] {
    for (const Design& design : kDesigns) {
        const std::string name = std::string("accelerated/") + design.name;
        if (!design.rounding) {
            benchmark::RegisterBenchmark(name.c_str(), RunDesign, design.changes,
                                         SearchMode::Accelerated, 1u)
                ->Unit(benchmark::kMicrosecond);
        } else {
            // Wall time, and the CPU time of every thread of the process.
            for (unsigned threads : {1u, 0u})
                benchmark::RegisterBenchmark(
                    (name + (threads == 1 ? "/threads:1" : "/threads:all")).c_str(), RunDesign,
                    design.changes, SearchMode::Accelerated, threads)
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime()
                    ->MeasureProcessCPUTime();
        }
        if (design.stepped)
            benchmark::RegisterBenchmark((std::string("stepped/") + design.name).c_str(), RunDesign,
                                         design.changes, SearchMode::Stepped, 1u)
                ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
