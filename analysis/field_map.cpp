// SPDX-License-Identifier: GPL-3.0-or-later
#include "field_map.h"

#include <cmath>
#include <limits>

#include "field_illumination.h"

namespace zyk::analysis {

// With size 4 and radiusMm 10 the cells are 5 mm wide and their centres lie at -7.5, -2.5, 2.5 and
// 7.5.
double FieldMap::Centre(int k) const {
    // (k - (size - 1) / 2) is exact, so the centres of k and size - 1 - k are exact opposites.
    return (2 * radiusMm / size) * (k - 0.5 * (size - 1));
}

FieldMap TraceFieldMap(const TraceDesign& design, int size, double radiusMm,
                       const RunControl& control) {
    FieldMap map;
    map.size = std::max(size, 0);
    map.radiusMm = radiusMm;
    map.percent.assign(static_cast<std::size_t>(map.size) * map.size,
                       std::numeric_limits<double>::quiet_NaN());
    // Size 5 gives firstRow 2 and 3 rows, the first of them the middle row at y = 0; size 4 gives
    // 2 rows and no middle one.
    const int firstRow = map.size / 2;  // rows from here on have y >= 0
    const int rows = map.size - firstRow;
    const auto trace = [&](std::int64_t item) {
        const int j = firstRow + static_cast<int>(item / map.size);
        const int i = static_cast<int>(item % map.size);
        const double x = map.Centre(i), y = map.Centre(j);
        // At the middle cell of an odd grid both coordinates are 0, and atan2(0, 0) gives azimuth
        // 0.
        const double percent = TracedIllumination(
            design, std::atan(std::hypot(x, y) / design.PrimaryFocal), std::atan2(y, x));
        map.percent[static_cast<std::size_t>(j) * map.size + i] = percent;
        // The middle row of an odd grid mirrors onto itself, so the same item writes that cell
        // twice; no two items share a cell.
        map.percent[static_cast<std::size_t>(map.size - 1 - j) * map.size + i] = percent;
        return true;
    };
    map.cancelled = RunItems(rows * map.size, trace, control).stopped;
    return map;
}

}  // namespace zyk::analysis
