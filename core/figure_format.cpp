// SPDX-License-Identifier: GPL-3.0-or-later
#include "figure_format.h"

#include <cmath>
#include <numeric>

#include "number_text.h"

namespace zyk {

namespace {

// Millimetres in an inch, exactly; the division is made in the extended format.
constexpr Ext kMillimetresPerInch = 25.4L;

// Only telescope lengths convert; an EyeLength gives false here even when the unit is the inch.
bool InInches(Quantity quantity, const Presentation& p) {
    return quantity == Quantity::Length && p.unit == LengthUnit::Inch;
}

}  // namespace

std::string FigureFormat::Digits(Quantity quantity, Ext value, int decimals) const {
    // An inch is 25.4 times coarser than the millimetre: one decimal more keeps the precision.
    if (InInches(quantity, presentation_))
        return Fixed(value / kMillimetresPerInch, decimals + 1, presentation_.decimal);
    return Fixed(value, decimals, presentation_.decimal);
}

std::string FigureFormat::Text(Quantity quantity, Ext value, int decimals) const {
    return Digits(quantity, value, decimals) + std::string(Symbol(quantity));
}

std::string FigureFormat::Figure(Quantity quantity, Ext value, int decimals) const {
    // The symbol appears only in inches: 254 mm with one decimal gives "10.00 in", but "254.0" in
    // millimetres.
    if (InInches(quantity, presentation_)) return Text(quantity, value, decimals);
    return Digits(quantity, value, decimals);
}

std::string_view FigureFormat::Symbol(Quantity quantity) const {
    switch (quantity) {
        case Quantity::Length:
            return presentation_.unit == LengthUnit::Inch ? " in" : " mm";
        case Quantity::EyeLength:
            return " mm";
        case Quantity::Microns:
            return " microns";
        case Quantity::Degrees:
            return "°";
        case Quantity::ArcMinutes:
            return "'";
        case Quantity::Percent:
            return " %";
        case Quantity::Plain:
            return "";
    }
    return "";
}

std::string SixteenthsText(Ext millimetres) {
    // Rounding comes before the split into whole and fraction, so a carry reaches the inches:
    // 11.99 in is 191.84 sixteenths, rounded to 192, written "12" and never "11 16/16". The sign
    // is put aside until the text is built.
    const Ext sixteenths = std::round(fabsl(millimetres) * 16.0L / kMillimetresPerInch);
    const long long n = static_cast<long long>(sixteenths);
    const long long whole = n / 16;
    long long numerator = n % 16;
    long long denominator = 16;
    // Reduces the fraction: 946.15 mm is 596 sixteenths, or 37 and 4/16; the common divisor 4
    // gives "37 1/4".
    const long long common = std::gcd(numerator, denominator);
    if (numerator != 0) {
        numerator /= common;
        denominator /= common;
    }
    // No sign on a length that rounds to nothing: -0.5 mm gives "0", not "-0".
    std::string out = millimetres < 0 && n != 0 ? "-" : "";
    // A zero whole part is written only when there is no fraction, hence "3/8" rather than "0
    // 3/8".
    if (whole != 0 || numerator == 0) out += std::to_string(whole);
    if (numerator != 0) {
        if (whole != 0) out += ' ';
        out += std::to_string(numerator) + "/" + std::to_string(denominator);
    }
    return out;
}

std::string TapeText(const Presentation& p, Ext millimetres, int decimals) {
    std::string out = LengthText(p, millimetres, decimals);
    // The sixteenths come from the unrounded millimetres, not from the decimal text before them.
    if (p.unit == LengthUnit::Inch) out += " (" + SixteenthsText(millimetres) + ")";
    return out;
}

}  // namespace zyk
