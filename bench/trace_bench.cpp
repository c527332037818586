// SPDX-License-Identifier: GPL-3.0-or-later
// The ray trace of the field's illumination: profile (with contour radii and edge statistics)
// and a 101 x 101 map, on every core, for the default design and its 40 mm / 82° variant.

#include <benchmark/benchmark.h>

#include <string>

#include "calculation.h"
#include "calculation_state.h"
#include "capture_form.h"
#include "edge_statistics.h"
#include "field_map.h"
#include "field_profile.h"
#include "trace_design.h"

namespace {

using namespace zyk;
using namespace zyk::analysis;

struct Calculated {
    TraceDesign design;
    double edgeDeg;
};

Calculated Calculate(const std::string& eyepiece) {
    CalculationState calculation;
    CaptureForm form(calculation);
    form.SetText(Field::foc1ot, eyepiece);
    calculer1Click(calculation, form);
    return {TraceDesignOf(calculation.DesignValues, calculation.DesignResults),
            calculation.DesignResults.TrueField / 2};
}

void Profile(benchmark::State& state, const std::string& eyepiece) {
    const Calculated c = Calculate(eyepiece);
    for (auto _ : state) benchmark::DoNotOptimize(TraceProfile(c.design, c.edgeDeg, {}, 201));
}

void WholeSurvey(benchmark::State& state, const std::string& eyepiece) {
    const Calculated c = Calculate(eyepiece);
    for (auto _ : state) {
        const FieldProfile profile = TraceProfile(c.design, c.edgeDeg, {}, 201);
        benchmark::DoNotOptimize(TraceContours(c.design, profile, {}));
        benchmark::DoNotOptimize(TraceEdgeStatistics(c.design, c.edgeDeg, {}));
    }
}

void Map(benchmark::State& state, const std::string& eyepiece) {
    const Calculated c = Calculate(eyepiece);
    const double radius = TraceProfile(c.design, c.edgeDeg, {}, 2).points.back().radiusMm;
    for (auto _ : state) benchmark::DoNotOptimize(TraceFieldMap(c.design, 101, radius, {}));
}

BENCHMARK_CAPTURE(Profile, default_12mm, std::string("12"))
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(Profile, eyepiece_40mm, std::string("40"))
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(WholeSurvey, default_12mm, std::string("12"))
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(WholeSurvey, eyepiece_40mm, std::string("40"))
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(Map, default_12mm, std::string("12"))
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(Map, eyepiece_40mm, std::string("40"))
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace
