// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Extended-precision arithmetic with rounding to double on every store.
//
// Every formula is evaluated in long double (the x87 80-bit format) and rounded once, when its
// value is stored. Store() is the only place that turns a long double into a double: it also
// turns the processor's sticky exception flags into the program's floating-point errors, so
// no infinity or NaN ever reaches a record or the screen.

#include <cfloat>

namespace zyk {

static_assert(LDBL_MANT_DIG == 64, "ZYK needs the x87 extended format (64-bit mantissa)");

using Ext = long double;

inline constexpr Ext kPi = 0xc.90fdaa22168c235p-2L;  // pi rounded to 64 bits

// sqrt(2) at extended precision, never rounded to double.
Ext Sqrt2();

// Rounds to double. Throws EMathError when the value, or anything computed since the last
// store, overflowed, divided by zero or was an invalid operation.
double Store(Ext value);

// Forgets exception flags left by work that is not ours (the toolkit, the C library).
void ClearMathFlags();

double DegreesToRadians(double x);
double RadiansToDegrees(double x);
double SqrtOneMinusSquare(double x);
double Tangent(double x);

}  // namespace zyk
