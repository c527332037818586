// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The illumination over the focal plane, cell by cell.

#include <vector>

#include "parallel_items.h"
#include "trace_design.h"

namespace zyk::analysis {

struct FieldMap {
    int size = 0;
    double radiusMm = 0;
    // Percent at each cell's centre, row by row (j), each row by column (i); NaN for the cells
    // not computed when stopped. Every cell of the square is traced, corners outside the circle
    // of radiusMm included.
    std::vector<double> percent;
    bool cancelled = false;

    double At(int i, int j) const { return percent[static_cast<std::size_t>(j) * size + i]; }
    // Cell centres in mm of the unfolded focal plane, symmetric about 0: x (column i) towards
    // the tube's open end, y (row j) across the tube.
    double Centre(int k) const;
};

// A size x size grid of cells covering [-radiusMm, radiusMm]² of the focal plane; the cell at
// (x, y) holds the illumination of the star whose image lies there: angle atan(hypot(x, y) / F),
// azimuth atan2(y, x). The rows with y < 0 mirror those with y > 0 (the telescope is symmetric
// across the tube), so only half the cells are traced and counted in the progress.
FieldMap TraceFieldMap(const TraceDesign& design, int size, double radiusMm,
                       const RunControl& control);

}  // namespace zyk::analysis
