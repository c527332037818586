// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver.h"

#include <cmath>

#include "numbers.h"
#include "records.h"

namespace zyk {

// A half angle of 5 degrees gives 85, 50 and 40. Each Store rounds to double before the next step
// reads it, and SolverRelativeErrorBound counts these roundings, so merging or reordering steps
// would invalidate its bound.
void SolveDiagonalAngles(TDesignResults& r, double radius) {
    r.HalfAngle = Store(atanl(static_cast<Ext>(radius) / r.ConeLength));
    r.EdgeAngle = Store(static_cast<Ext>(DegreesToRadians(90)) - r.HalfAngle);
    r.NearEndAngle =
        Store((static_cast<Ext>(DegreesToRadians(180)) - DegreesToRadians(45)) - r.EdgeAngle);
    r.FarEndAngle =
        Store((static_cast<Ext>(DegreesToRadians(180)) - DegreesToRadians(135)) - r.HalfAngle);
}

void SolveDiagonalLengths(TDesignResults& r) {
    r.ConeRadius = Store(static_cast<Ext>(Tangent(r.HalfAngle)) * r.SearchDistance);
    // Law of sines on either side of the axis. With 5 degrees and a SearchDistance of 100, the
    // halves are about 11.38 and 13.56, together 24.94.
    r.NearHalf = Store((sinl(r.EdgeAngle) * r.ConeRadius) / sinl(r.NearEndAngle));
    r.FarHalf = Store((sinl(r.HalfAngle) * r.SearchDistance) / sinl(r.FarEndAngle));
    r.RequiredMajorAxis = Store(static_cast<Ext>(r.NearHalf) + r.FarHalf);
}

void SolveDiagonal(TDesignResults& r, double radius) {
    SolveDiagonalAngles(r, radius);
    SolveDiagonalLengths(r);
}

}  // namespace zyk
