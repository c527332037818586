// SPDX-License-Identifier: GPL-3.0-or-later
// The eyepiece table for a set of six and the chooser weighed against the design's eyepiece
// (the "most light" column), on every core: the wall time is what the user waits for. The
// tables with the stars walked along their edges (/edge, the program's) and integrated direction
// by direction (/per_direction, the earlier method, the reference), so that one run shows the
// speed-up.

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "calculation.h"
#include "eyepiece_table.h"
#include "stock_table.h"

namespace {

using namespace zyk;
using namespace zyk::analysis;
using Texts = std::map<Field, std::string>;

Texts DesignTexts() {
    Texts texts = DefaultTexts();
    return texts;
}

// A common set: two wide low-power eyepieces (vignetted on the default design's 70 mm flat), a
// 17 mm whose field's edge the flat just cuts (98 %), and three narrower ones, fully lit.
const std::vector<Eyepiece> kWideSet = {
    {"40/68", 40, 68, 46.0, 10},        {"24/82", 24, 82, std::nullopt, 0},
    {"17/82", 17, 82, std::nullopt, 0}, {"12/82", 12, 82, std::nullopt, 0},
    {"8/52", 8, 52, std::nullopt, 5},   {"5/60", 5, 60, std::nullopt, 5}};
// Six eyepieces whose fields the flat lights fully.
const std::vector<Eyepiece> kLitSet = {
    {"13/82", 13, 82, std::nullopt, 0}, {"12/82", 12, 82, std::nullopt, 0},
    {"10/68", 10, 68, std::nullopt, 0}, {"8/52", 8, 52, std::nullopt, 0},
    {"6/82", 6, 82, std::nullopt, 0},   {"4/52", 4, 52, std::nullopt, 0}};

void Table(benchmark::State& state, const std::vector<Eyepiece>& set, TraceMethod method) {
    CalculationState calculation;
    CalculateTexts(calculation, {}, '.');
    for (auto _ : state)
        benchmark::DoNotOptimize(
            CalculateEyepieceTable(calculation, set, 50.0, std::nullopt, {}, {}, method));
}

// With a 2-inch focuser's drawtube of 47.5 mm clear: it cuts the 40/68's field too (which
// needs 53 mm), besides the flat; each eyepiece at its own racked position, the bore each needs.
void TableWithDrawtube(benchmark::State& state, const std::vector<Eyepiece>& set,
                       TraceMethod method) {
    CalculationState calculation;
    CalculateTexts(calculation, {}, '.');
    for (auto _ : state)
        benchmark::DoNotOptimize(
            CalculateEyepieceTable(calculation, set, 50.0, 47.5, {}, {}, method));
}

void PanelOnly(benchmark::State& state, const std::vector<Eyepiece>& set) {
    CalculationState calculation;
    CalculateTexts(calculation, {}, '.');
    for (auto _ : state)
        for (const Eyepiece& eyepiece : set)
            benchmark::DoNotOptimize(PanelFigures(calculation, eyepiece, 50.0));
}

void StockMostLight(benchmark::State& state, std::optional<double> bore) {
    const Texts texts = DesignTexts();
    const auto candidates =
        Candidates(FieldsFlat(texts.at(Field::MinorAxis), texts.at(Field::Chamfer), {}),
                   kStockMinorAxes, {}, {});
    for (auto _ : state)
        benchmark::DoNotOptimize(
            CalculateStockTable(texts, candidates, '.', {.eyepieces = {}, .bore = bore}));
}

BENCHMARK_CAPTURE(Table, six_fully_lit_edge, kLitSet, TraceMethod::AlongEdge)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(Table, six_fully_lit_per_direction, kLitSet, TraceMethod::PerDirection)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(Table, six_two_vignetted_edge, kWideSet, TraceMethod::AlongEdge)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(Table, six_two_vignetted_per_direction, kWideSet, TraceMethod::PerDirection)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(TableWithDrawtube, six_two_vignetted_drawtube_47_5_edge, kWideSet,
                  TraceMethod::AlongEdge)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(TableWithDrawtube, six_two_vignetted_drawtube_47_5_per_direction, kWideSet,
                  TraceMethod::PerDirection)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(PanelOnly, six_two_vignetted, kWideSet)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(StockMostLight, design_eyepiece, std::nullopt)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
// The design's 12 mm eyepiece needs 28.6 mm at its racked position: a 1.25-inch drawtube of
// 27 mm clear cuts its field's edge.
BENCHMARK_CAPTURE(StockMostLight, design_eyepiece_drawtube_27, 27.0)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace
