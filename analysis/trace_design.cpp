// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace_design.h"

#include "records.h"

namespace zyk::analysis {

// Fills the aggregate by position, so the order must match the struct's first eight fields; the
// other three keep their defaults.
TraceDesign TraceDesignOf(const TDesignValues& v, const TDesignResults& r) {
    return {v.PrimaryDiameter, v.PrimaryFocal,    v.DistanceA, v.MinorAxis,
            v.Chamfer,         r.SecondaryOffset, v.DistanceB, v.TubeHalfInner};
}

}  // namespace zyk::analysis
