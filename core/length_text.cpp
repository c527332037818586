// SPDX-License-Identifier: GPL-3.0-or-later
#include "length_text.h"

#include <charconv>
#include <optional>

#include "errors.h"
#include "number_text.h"
#include "numbers.h"

namespace zyk {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A typed number split into its decimal parts: value = sign * digits * 10^exponent.
struct DecimalNumber {
    bool negative = false;
    std::string digits;  // no leading zeros; "0" for zero
    long long exponent = 0;
};

// The number at the start of `text` in the syntax of StrToFloat (blanks, sign, digits with at
// most one separator, exponent), and where it ends; nothing when no number starts there.
std::optional<DecimalNumber> ParseDecimal(const std::string& text, char separator,
                                          std::size_t& end) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;
    DecimalNumber number;
    if (i < n && (text[i] == '+' || text[i] == '-')) number.negative = text[i++] == '-';
    std::size_t mantissaDigits = 0;
    long long fractionDigits = 0;
    while (i < n && IsDigit(text[i])) number.digits += text[i++], ++mantissaDigits;
    if (i < n && text[i] == separator) {
        ++i;
        while (i < n && IsDigit(text[i]))
            number.digits += text[i++], ++mantissaDigits, ++fractionDigits;
    }
    if (mantissaDigits == 0) return std::nullopt;
    long long exponent = 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
        std::size_t exponentDigits = 0;
        while (i < n && IsDigit(text[i])) {
            if (exponent < 100000000) exponent = exponent * 10 + (text[i] - '0');
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0) return std::nullopt;
        if (negative) exponent = -exponent;
    }
    number.exponent = exponent - fractionDigits;
    const std::size_t first = number.digits.find_first_not_of('0');
    number.digits = first == std::string::npos ? "0" : number.digits.substr(first);
    end = i;
    return number;
}

// digits * 254, digits being a decimal integer.
std::string TimesTwoHundredFiftyFour(const std::string& digits) {
    std::string out(digits.size() + 3, '0');
    int carry = 0;
    std::size_t k = out.size();
    for (std::size_t i = digits.size(); i-- > 0;) {
        const int product = (digits[i] - '0') * 254 + carry;
        out[--k] = static_cast<char>('0' + product % 10);
        carry = product / 10;
    }
    while (carry > 0) {
        out[--k] = static_cast<char>('0' + carry % 10);
        carry /= 10;
    }
    const std::size_t first = out.find_first_not_of('0');
    return first == std::string::npos ? "0" : out.substr(first);
}

// The plain text of sign * digits * 10^exponent with `separator`: positional where that stays
// short, else with an exponent. Trailing zeros of a fraction are dropped.
std::string DecimalText(const DecimalNumber& number, char separator) {
    std::string digits = number.digits;
    long long exponent = number.exponent;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back(), ++exponent;
    // "-0" stays: it reads as minus zero, as the millimetre text would.
    std::string out = number.negative ? "-" : "";
    const long long size = static_cast<long long>(digits.size());
    if (digits == "0") return out + "0";
    if (exponent >= 0 && exponent <= 20) return out + digits + std::string(exponent, '0');
    if (exponent < 0 && -exponent < size) {
        const std::size_t point = static_cast<std::size_t>(size + exponent);
        return out + digits.substr(0, point) + separator + digits.substr(point);
    }
    if (exponent < 0 && -exponent - size <= 20)
        return out + "0" + separator + std::string(-exponent - size, '0') + digits;
    return out + digits + "E" + std::to_string(exponent);
}

}  // namespace

std::optional<NamedLength> NamedUnit(const std::string& text) {
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == ' ') --end;
    for (const auto& [suffix, unit] :
         {std::pair<std::string_view, LengthUnit>{"in", LengthUnit::Inch},
          {"\"", LengthUnit::Inch},
          {"mm", LengthUnit::Millimetre}}) {
        if (end >= suffix.size() && text.compare(end - suffix.size(), suffix.size(), suffix) == 0) {
            std::string number = text.substr(0, end - suffix.size());
            while (!number.empty() && number.back() == ' ') number.pop_back();
            return NamedLength{.unit = unit, .number = std::move(number)};
        }
    }
    return std::nullopt;
}

std::string MillimetreText(const std::string& text, LengthUnit unit, char separator) {
    const std::string normal = NormalizeDecimal(text, separator);
    const std::optional<NamedLength> named = NamedUnit(normal);
    const LengthUnit typedIn = named ? named->unit : unit;
    if (!named && typedIn == LengthUnit::Millimetre) return text;
    const std::string& digits = named ? named->number : normal;
    std::size_t end = 0;
    std::optional<DecimalNumber> number = ParseDecimal(digits, separator, end);
    // The number must end where the unit begins, blanks allowed between them.
    if (!number || digits.find_first_not_of(' ', end) != std::string::npos) return text;
    if (typedIn == LengthUnit::Inch) {
        // 25.4 = 254 * 10^-1, exactly.
        number->digits = TimesTwoHundredFiftyFour(number->digits);
        number->exponent -= 1;
    }
    return DecimalText(*number, separator);
}

double ReadLength(const std::string& text, LengthUnit unit, char separator) {
    return StrToFloat(NormalizeDecimal(MillimetreText(text, unit, separator), separator),
                      separator);
}

std::string LengthFieldText(const std::string& millimetres, LengthUnit unit, char separator) {
    if (unit == LengthUnit::Millimetre) return millimetres;
    double value = 0;
    try {
        value = ReadLength(millimetres, LengthUnit::Millimetre, separator);
    } catch (const ZykError&) {
        return millimetres;
    }
    ClearMathFlags();
    // The fewest significant digits whose inch text reads back as the very same double; the
    // quotient in the extended format is precise enough to find it. Only a short text is worth
    // showing: one typed in inches, to the ten-thousandth at most.
    const Ext inches = value / 25.4L;
    constexpr std::size_t kMostInchDecimals = 4;
    for (int precision = 1; precision <= 21; ++precision) {
        char buffer[64];
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, inches,
                                           std::chars_format::scientific, precision - 1);
        std::size_t end = 0;
        const std::optional<DecimalNumber> number =
            ParseDecimal(std::string(buffer, written.ptr), '.', end);
        if (!number) break;
        const std::string candidate = DecimalText(*number, separator);
        const std::size_t point = candidate.find(separator);
        if (point != std::string::npos && candidate.size() - point - 1 > kMostInchDecimals) break;
        try {
            if (ReadLength(candidate, LengthUnit::Inch, separator) == value) return candidate;
        } catch (const ZykError&) {
        }
    }
    // No short inch text: the millimetres, naming their unit, read back as the same double.
    return millimetres + " mm";
}

}  // namespace zyk
