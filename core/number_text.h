// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Number texts: the decimal separator, reading a typed number and the fixed-point notation.
// None of this depends on the C library's locale.

#include <string>

#include "numbers.h"

namespace zyk {

// The separator of the user's regional settings ("." when none is set).
char SystemDecimalSeparator();

// Turns the other separator ("," when the separator is ".", else ".") into the separator.
std::string NormalizeDecimal(const std::string& text, char separator);

// Converts an already normalized text: optional blanks, optional sign, digits with at most one
// separator, optional exponent, optional blanks. Throws EConvertError for any other text and
// EMathError (overflow) for a number too large for a double.
double StrToFloat(const std::string& text, char separator);

// v with exactly `decimals` digits after the separator: first 18 significant digits, then cut
// to `decimals` decimals or 15 significant digits, whichever keeps fewer, ties away from zero.
// From 10^15 up, the general format (15 significant digits, "E" exponent).
std::string Fixed(Ext v, int decimals, char separator);

}  // namespace zyk
