// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "records.h"

namespace zyk {

// The 45-degree flat that intercepts the cone of the given base radius whose apex lies
// ConeLength beyond the base plane and SearchDistance beyond the flat's axis point. Reads those
// two fields of the results and writes the seven angles and lengths and RequiredMajorAxis.
void SolveDiagonal(TDesignResults& r, double radius);

// The first four steps alone (HalfAngle, EdgeAngle, NearEndAngle, FarEndAngle): they cannot
// fail, and tell whether the rest of the construction has a meaning (FarEndAngle above 0).
void SolveDiagonalAngles(TDesignResults& r, double radius);

// The rest, from the angles that SolveDiagonalAngles left.
void SolveDiagonalLengths(TDesignResults& r);

}  // namespace zyk
