// SPDX-License-Identifier: GPL-3.0-or-later
#include "number_text.h"

#include <charconv>
#include <cmath>
#include <locale>
#include <string_view>

#include "errors.h"
#include "translate.h"

namespace zyk {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

[[noreturn]] void ThrowNotANumber(const std::string& text) {
    // Worded when shown: the text may be read on a worker thread.
    // xgettext:c-format
    throw EConvertError(
        ZykError::French{N_("'%s' n'est pas une valeur en virgule flottante correcte")}, text);
}

// The significant digits of |v| rounded to 18 figures, and the power of ten of the first one:
// |v| = 0.d1d2...d18 * 10^exponent.
struct Decimal18 {
    std::string digits;  // exactly 18 digits, d1 != '0' unless v == 0
    int exponent = 0;
};

Decimal18 ToDecimal18(Ext v) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, fabsl(v), std::chars_format::scientific, 17);
    const std::string_view text(buffer, result.ptr - buffer);  // d.ddddddddddddddddde[+-]xx
    Decimal18 out;
    out.digits.reserve(18);
    const size_t e = text.find('e');
    for (size_t i = 0; i < e; ++i)
        if (IsDigit(text[i])) out.digits.push_back(text[i]);
    int exp10 = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(),
                    exp10);
    out.exponent = exp10 + 1;
    if (out.digits.find_first_not_of('0') == std::string::npos) out.exponent = 0;
    return out;
}

// Rounds the digit string to `keep` digits (0 <= keep <= 18), half away from zero.
// Returns true when a carry added a leading digit.
bool RoundDigits(std::string& digits, int keep) {
    const bool up = keep < static_cast<int>(digits.size()) && digits[keep] >= '5';
    digits.resize(keep);
    if (!up) return false;
    for (int i = keep - 1; i >= 0; --i) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
    return true;
}

// The power of ten of the first significant digit of a plain number ("-0.00123e5" gives 2), a
// rough size that only tells huge from tiny.
long long DecimalMagnitude(const std::string& plain) {
    const size_t e = plain.find('e');
    const std::string mantissa = plain.substr(0, e);
    long long exponent = 0;
    if (e != std::string::npos) {
        size_t i = e + 1;
        const bool negative = plain[i] == '-';
        if (plain[i] == '+' || plain[i] == '-') ++i;
        for (; i < plain.size(); ++i)
            if (exponent < 1000000000) exponent = exponent * 10 + (plain[i] - '0');
        if (negative) exponent = -exponent;
    }
    const size_t point = mantissa.find('.');
    const size_t integerEnd = point == std::string::npos ? mantissa.size() : point;
    long long position = 0;  // power of ten of the first non-zero digit
    bool found = false;
    for (size_t i = 0; i < mantissa.size() && !found; ++i) {
        if (!IsDigit(mantissa[i]) || mantissa[i] == '0') continue;
        found = true;
        position = i < integerEnd ? static_cast<long long>(integerEnd - i) - 1
                                  : -static_cast<long long>(i - integerEnd);
    }
    return position + exponent;
}

std::string General15(Ext v, char separator) {
    Decimal18 d = ToDecimal18(v);
    if (RoundDigits(d.digits, 15)) {
        d.digits.pop_back();
        ++d.exponent;
    }
    const size_t last = d.digits.find_last_not_of('0');
    d.digits.resize(last + 1);
    std::string out = v < 0 ? "-" : "";
    out += d.digits[0];
    if (d.digits.size() > 1) {
        out += separator;
        out.append(d.digits, 1);
    }
    out += "E" + std::to_string(d.exponent - 1);
    return out;
}

}  // namespace

char SystemDecimalSeparator() {
    try {
        const std::locale user("");
        return std::use_facet<std::numpunct<char>>(user).decimal_point();
    } catch (const std::exception&) {
        return '.';  // no usable regional settings
    }
}

std::string NormalizeDecimal(const std::string& text, char separator) {
    const char other = separator == '.' ? ',' : '.';
    std::string out = text;
    for (char& c : out)
        if (c == other) c = separator;
    return out;
}

double StrToFloat(const std::string& text, char separator) {
    // A conversion starts afresh: flags left by code that is not ours (a dialog that just
    // closed) must not be taken for an overflow of this number.
    ClearMathFlags();
    // Check the syntax by hand: the C library's parsers also take "inf", "nan", "0x1p3" ...
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;
    std::string plain;  // sign, digits, '.', exponent: what from_chars reads
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') plain += '-';
        ++i;
    }
    size_t mantissaDigits = 0;
    while (i < n && IsDigit(text[i])) plain += text[i++], ++mantissaDigits;
    if (i < n && text[i] == separator) {
        plain += '.';
        ++i;
        while (i < n && IsDigit(text[i])) plain += text[i++], ++mantissaDigits;
    }
    if (mantissaDigits == 0) ThrowNotANumber(text);
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) plain += text[i++];
        size_t exponentDigits = 0;
        while (i < n && IsDigit(text[i])) plain += text[i++], ++exponentDigits;
        if (exponentDigits == 0) ThrowNotANumber(text);
    }
    while (i < n && text[i] == ' ') ++i;
    if (i != n) ThrowNotANumber(text);

    // The text converts to the extended format, and that value is then stored as a double:
    // rounded twice, and a number beyond the double's range overflows on the store.
    Ext value = 0;
    const char* first = plain.data();
    const char* last = first + plain.size();
    if (*first == '-') ++first;  // from_chars takes no '+', and we add the sign ourselves
    const auto result = std::from_chars(first, last, value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large is an overflow; too small rounds quietly to zero.
        if (DecimalMagnitude(plain) >= 0)
            throw EMathError(ZykError::French{N_("Débordement en virgule flottante")});
        value = 0;
    } else if (result.ec != std::errc() || result.ptr != last) {
        ThrowNotANumber(text);
    }
    return Store(plain[0] == '-' ? -value : value);
}

std::string Fixed(Ext v, int decimals, char separator) {
    // Never reached by a value of the records; spelled as the platform spells them.
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
    if (fabsl(v) >= 1e15L) return General15(v, separator);
    Decimal18 d = ToDecimal18(v);
    // Digits kept: those down to 10^-decimals, at most 15.
    int keep = d.exponent + decimals;
    if (keep > 15) keep = 15;
    if (keep < 0) {
        d.digits.assign(18, '0');  // nothing reaches the last kept place
        keep = 0;
    }
    if (RoundDigits(d.digits, keep)) ++d.exponent;
    if (d.exponent > 15) return General15(v, separator);  // rounded up to 10^15
    // Place the kept digits by their powers of ten; the rest are zeros.
    const int intDigits = d.exponent > 0 ? d.exponent : 0;
    std::string integer;
    std::string fraction;
    for (int p = 0; p < intDigits; ++p)
        integer += p < static_cast<int>(d.digits.size()) ? d.digits[p] : '0';
    if (integer.empty()) integer = "0";
    for (int k = 1; k <= decimals; ++k) {
        const int index = d.exponent - 1 + k;  // digit of 10^-k
        fraction += index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[index] : '0';
    }
    const bool allZero = d.digits.find_first_not_of('0') == std::string::npos;
    std::string out = (v < 0 && !allZero) ? "-" : "";
    out += integer;
    if (decimals > 0) {
        out += separator;
        out += fraction;
    }
    return out;
}

}  // namespace zyk
