// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver.h"

#include <cmath>

#include "numbers.h"
#include "records.h"

namespace zyk {

void SolveDiagonalAngles(double radius) {
    TDesignResults& r = DesignResults;
    r.HalfAngle = Store(atanl(static_cast<Ext>(radius) / r.ConeLength));
    r.EdgeAngle = Store(static_cast<Ext>(DegreesToRadians(90)) - r.HalfAngle);
    r.NearEndAngle =
        Store((static_cast<Ext>(DegreesToRadians(180)) - DegreesToRadians(45)) - r.EdgeAngle);
    r.FarEndAngle =
        Store((static_cast<Ext>(DegreesToRadians(180)) - DegreesToRadians(135)) - r.HalfAngle);
}

void SolveDiagonalLengths() {
    TDesignResults& r = DesignResults;
    r.ConeRadius = Store(static_cast<Ext>(Tangent(r.HalfAngle)) * r.SearchDistance);
    r.NearHalf = Store((sinl(r.EdgeAngle) * r.ConeRadius) / sinl(r.NearEndAngle));
    r.FarHalf = Store((sinl(r.HalfAngle) * r.SearchDistance) / sinl(r.FarEndAngle));
    r.RequiredMajorAxis = Store(static_cast<Ext>(r.NearHalf) + r.FarHalf);
}

void SolveDiagonal(double radius) {
    SolveDiagonalAngles(radius);
    SolveDiagonalLengths();
}

}  // namespace zyk
