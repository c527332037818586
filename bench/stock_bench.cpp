// SPDX-License-Identifier: GPL-3.0-or-later
// The whole stock-size table: every stock flat plus the design's own, each a full calculation
// on a state of its own, on every core (wall time is what the user waits for).

#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "stock_table.h"

namespace {

using namespace zyk;
using Texts = std::map<Field, std::string>;

void Table(benchmark::State& state, Texts changes) {
    Texts texts = DefaultTexts();
    for (const auto& [field, text] : changes) texts[field] = text;
    const auto candidates = analysis::Candidates(
        analysis::FieldsFlat(texts[Field::MinorAxis], texts[Field::Chamfer], {}),
        analysis::kStockMinorAxes, {}, {});
    for (auto _ : state)
        benchmark::DoNotOptimize(analysis::CalculateStockTable(texts, candidates, '.'));
}

const bool registered = [] {
    const std::pair<const char*, Texts> designs[] = {
        {"default", {}},
        {"eyepiece_40mm_82deg", {{Field::EyepieceFocal, "40"}, {Field::EyepieceField, "82"}}},
        {"focal_10m_minor_270_chamfer_0",
         {{Field::PrimaryFocal, "10000"}, {Field::MinorAxis, "270"}, {Field::Chamfer, "0"}}},
        {"minor_69.9999_chamfer_0_eyepiece_40mm_100deg",
         {{Field::MinorAxis, "69.9999"},
          {Field::Chamfer, "0"},
          {Field::EyepieceFocal, "40"},
          {Field::EyepieceField, "100"}}},
    };
    for (const auto& [name, changes] : designs)
        benchmark::RegisterBenchmark((std::string("stock_table/") + name).c_str(), Table, changes)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    return true;
}();

}  // namespace
