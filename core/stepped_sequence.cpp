// SPDX-License-Identifier: GPL-3.0-or-later
#include "stepped_sequence.h"

#include <bit>
#include <cfloat>
#include <cmath>

namespace zyk {

double NextPoint(double x, Ext step) {
    // Rounded exactly as Store() rounds a search step.
    volatile double rounded = static_cast<double>(static_cast<Ext>(x) + step);
    return rounded;
}

double SteppedRun::At(std::int64_t j) const {
    // j·increment is a multiple of the binade's ulp below its top, hence exact, and so is the sum.
    return static_cast<double>(static_cast<Ext>(start) + static_cast<Ext>(j) * increment);
}

SteppedRun SteppedRunFrom(double start, Ext step) {
    SteppedRun run{start, 0, 0};
    if (!(start >= DBL_MIN) || !std::isfinite(start) || step == 0) return run;
    // The binade [low, high) and its grid, from the exponent bits alone.
    const double binadeLow =
        std::bit_cast<double>(std::bit_cast<std::uint64_t>(start) & 0xfff0000000000000u);
    const Ext low = binadeLow, high = 2 * low;
    const double ulp = binadeLow * 0x1p-52;
    const double neighbour = start + ulp;  // the grid's other parity; a tie would split them
    if (!(neighbour < high)) return run;
    const double increment = NextPoint(start, step) - start;
    if (NextPoint(neighbour, step) - neighbour != increment) return run;
    if (increment == 0) {
        // The step is lost in the rounding: this end stays where it is while the other moves.
        run.count = std::int64_t{1} << 62;
        return run;
    }
    if ((increment > 0) != (step > 0)) return run;
    // A step may start from x while x ± (|increment| + 2 ulp) stays in the binade: the exact sum
    // then lies inside it too, and both roundings (extended, then double) use its grids.
    const Ext size = std::fabs(static_cast<Ext>(increment));
    const Ext room = step > 0 ? high - start - size - 2 * static_cast<Ext>(ulp)
                              : start - size - 2 * static_cast<Ext>(ulp) - low;
    if (room < 0) return run;
    const Ext steps = std::floor(room / size);  // one short of the bound, for safety
    run.increment = increment;
    run.count = steps > 0x1p62L ? (std::int64_t{1} << 62) : static_cast<std::int64_t>(steps);
    return run;
}

SteppedRun SingleStep(double start, Ext step) {
    SteppedRun run{start, NextPoint(start, step) - start, 1};
    // The difference is exact in all but extreme cases; where it is not, no step is offered.
    if (!std::isfinite(run.increment) || run.At(1) != NextPoint(start, step)) run.count = 0;
    return run;
}

}  // namespace zyk
