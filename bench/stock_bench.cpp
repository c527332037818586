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
    const auto candidates = analysis::Candidates(texts[Field::sec1t], texts[Field::chanf1t],
                                                 analysis::kStockMinorAxes);
    for (auto _ : state)
        benchmark::DoNotOptimize(analysis::CalculateStockTable(texts, candidates));
}

const bool registered = [] {
    const std::pair<const char*, Texts> designs[] = {
        {"default", {}},
        {"eyepiece_40mm_82deg", {{Field::foc1ot, "40"}, {Field::cha1at, "82"}}},
        {"focal_10m_minor_270_chamfer_0",
         {{Field::foc1t, "10000"}, {Field::sec1t, "270"}, {Field::chanf1t, "0"}}},
        {"minor_69.9999_chamfer_0_eyepiece_40mm_100deg",
         {{Field::sec1t, "69.9999"}, {Field::chanf1t, "0"}, {Field::foc1ot, "40"},
          {Field::cha1at, "100"}}},
    };
    for (const auto& [name, changes] : designs)
        benchmark::RegisterBenchmark((std::string("stock_table/") + name).c_str(), Table, changes)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    return true;
}();

}  // namespace
