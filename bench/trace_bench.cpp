// SPDX-License-Identifier: GPL-3.0-or-later
// The ray trace of the field's illumination: profile (with contour radii and edge statistics)
// and a 101 x 101 map, on every core, for the default design and its 40 mm / 82° variant.

#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "calculation.h"
#include "edge_statistics.h"
#include "field_map.h"
#include "field_profile.h"
#include "form.h"
#include "calculation_state.h"
#include "trace_design.h"

namespace {

using namespace zyk;
using namespace zyk::analysis;

class QuietForm : public Form {
  public:
    explicit QuietForm(const std::string& eyepiece) {
        for (int i = 0; i < kFieldCount; ++i)
            texts_[static_cast<Field>(i)] = std::string(DefaultText(static_cast<Field>(i)));
        texts_[Field::foc1ot] = eyepiece;
    }
    std::string Text(Field field) const override { return texts_.at(field); }
    void SetText(Field field, const std::string& text) override { texts_[field] = text; }
    void SetCaption(Caption, const std::string&) override {}
    void Beep() override {}
    void ShowMessage(const std::string&) override {}
    void EnableTimer() override {}
    void DisableTimer() override {}
    std::optional<std::string> ExecuteOpenDialog() override { return std::nullopt; }
    std::optional<std::string> ExecuteSaveDialog() override { return std::nullopt; }

  private:
    std::map<Field, std::string> texts_;
};

struct Calculated {
    TraceDesign design;
    double edgeDeg;
};

Calculated Calculate(const std::string& eyepiece) {
    QuietForm form(eyepiece);
    CalculationState calculation;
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

BENCHMARK_CAPTURE(Profile, default_12mm, std::string("12"))->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_CAPTURE(Profile, eyepiece_40mm, std::string("40"))->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_CAPTURE(WholeSurvey, default_12mm, std::string("12"))->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_CAPTURE(WholeSurvey, eyepiece_40mm, std::string("40"))->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_CAPTURE(Map, default_12mm, std::string("12"))->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_CAPTURE(Map, eyepiece_40mm, std::string("40"))->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
