// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "core_fixture.h"
#include "errors.h"
#include "number_text.h"

namespace zyk {
namespace {

using NumberText = test::CoreTest;

// One text that must convert. `separator` is the active decimal sign, passed to both
// NormalizeDecimal and StrToFloat, and `value` is compared with no tolerance.
struct Accepted {
    char separator;
    const char* typed;
    double value;
};

// Spaces around the number, leading zeros and a bare "." on either side of the digits are all
// taken. "1e-400" is too small for a double and reads as 0 without an error, unlike a text that is
// too large.
TEST_F(NumberText, ReadsTheNumberSyntaxWithEitherSeparator) {
    const Accepted cases[] = {
        {'.', "300", 300},       {'.', " 12.5 ", 12.5}, {'.', "12,5", 12.5}, {',', "12.5", 12.5},
        {',', "12,5", 12.5},     {'.', "+3", 3},        {'.', "-0.5", -0.5}, {'.', "1e3", 1000},
        {'.', "1E+3", 1000},     {'.', "2.5e-1", 0.25}, {'.', "1.", 1},      {'.', ".5", 0.5},
        {'.', "007", 7},         {'.', "  -4  ", -4},   {'.', "0.1", 0.1},   {'.', "1e-400", 0},
        {'.', "99.125", 99.125},
    };
    for (const auto& c : cases) {
        // Normalizing comes first because StrToFloat is given a single separator: "12,5" under '.'
        // reaches it as "12.5".
        const double read = StrToFloat(NormalizeDecimal(c.typed, c.separator), c.separator);
        EXPECT_EQ(read, c.value) << c.typed << " under '" << c.separator << "'";
    }
}

// The message quotes the text as StrToFloat received it, not as typed: "1,2.5" under '.' is
// refused as "1.2.5". Spaces are kept in the quote too.
TEST_F(NumberText, RefusesTextsOutsideTheSyntaxWithTheNormalizedText) {
    struct Refused {
        char separator;
        const char* typed;
        const char* quoted;  // the text inside the message
    };
    const Refused cases[] = {
        {'.', "", ""},           {'.', " ", " "},         {'.', "abc", "abc"},
        {'.', "1,2.5", "1.2.5"}, {',', "1.2,5", "1,2,5"}, {'.', "1 000", "1 000"},
        {'.', "1'000", "1'000"}, {'.', "inf", "inf"},     {'.', "nan", "nan"},
        {'.', "0x1p3", "0x1p3"}, {'.', "-", "-"},         {'.', "+", "+"},
        {'.', "1e", "1e"},       {'.', "1e+", "1e+"},     {'.', "e5", "e5"},
        {'.', ".", "."},         {'.', "12a", "12a"},     {'.', "\t1", "\t1"},
        {'.', "--1", "--1"},     {'.', "1e5.5", "1e5.5"}, {'.', "infinity", "infinity"},
    };
    for (const auto& c : cases) {
        try {
            StrToFloat(NormalizeDecimal(c.typed, c.separator), c.separator);
            // Reached only when nothing was thrown; an exception of another type leaves the loop
            // and fails the test as well.
            ADD_FAILURE() << "accepted: " << c.typed;
        } catch (const EConvertError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "'" + std::string(c.quoted) +
                          "' n'est pas une valeur en virgule flottante correcte");
        }
    }
}

TEST_F(NumberText, ANumberTooLargeForADoubleIsAnOverflow) {
    // The value decides, not the written exponent: "1000e306" and "0.00001e314" are both 1e309,
    // above the largest double of about 1.8e308. The x87 extended format could still hold all
    // four.
    for (const char* typed : {"1e400", "-1e400", "1000e306", "0.00001e314"}) {
        try {
            StrToFloat(typed, '.');
            ADD_FAILURE() << "accepted: " << typed;
        } catch (const EMathError& e) {
            EXPECT_STREQ(e.what(), "Débordement en virgule flottante") << typed;
        }
    }
    // The largest finite double is the boundary and must still be read.
    EXPECT_EQ(StrToFloat("1.7976931348623157e308", '.'), std::numeric_limits<double>::max());
}

TEST_F(NumberText, ConvertsToExtendedThenStoresAsADouble) {
    // These texts lie so close to the middle between two doubles that rounding first to the
    // extended format, then to double, lands on the other neighbour than a direct rounding.
    for (const char* typed : {"1113.982844", "38.110792"}) {
        // Two roundings: strtold to the extended format, then the cast to double.
        const double twice = static_cast<double>(std::strtold(typed, nullptr));
        EXPECT_EQ(StrToFloat(typed, '.'), twice) << typed;
        // Proves that the text tells the two ways apart; if strtod agreed, the check above would
        // also pass for a direct conversion.
        EXPECT_NE(StrToFloat(typed, '.'), std::strtod(typed, nullptr)) << typed;
    }
}

TEST_F(NumberText, FlagsLeftByOtherCodeDoNotFailAConversion) {
    // volatile keeps the division at run time; folded by the compiler, it would raise no flag.
    volatile double zero = 0;
    volatile double nan = zero / zero;  // leaves the invalid-operation flag raised
    (void)nan;
    EXPECT_EQ(StrToFloat("2.00", '.'), 2.0);
}

TEST_F(NumberText, NormalizeDecimalTurnsOnlyTheOtherSeparator) {
    EXPECT_EQ(NormalizeDecimal("1,5", '.'), "1.5");
    EXPECT_EQ(NormalizeDecimal("1.5", '.'), "1.5");
    // A replacement of characters, with no check of the syntax: both commas turn, while letters
    // and spaces stay.
    EXPECT_EQ(NormalizeDecimal(" a,b, ", '.'), " a.b. ");
    EXPECT_EQ(NormalizeDecimal("", '.'), "");
    // The result may hold two separators; StrToFloat is what refuses it.
    EXPECT_EQ(NormalizeDecimal("1.2,5", ','), "1,2,5");
    // Any other separator takes "." as the other one.
    EXPECT_EQ(NormalizeDecimal("1.5,2", '#'), "1#5,2");
}

TEST_F(NumberText, FixedRoundsAndCutsAsTheWindowShowsNumbers) {
    struct Case {
        // Literals with the L suffix keep their extended precision up to Fixed; those without it
        // are rounded to double first, which decides cases such as 1.005.
        long double value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {0, 2, "0.00"},
        {-0.0L, 1, "0.0"},
        {250, 1, "250.0"},
        {5, 2, "5.00"},
        {2.5L, 0, "3"},  // ties away from zero
        {-2.5L, 0, "-3"},
        {0.125L, 2, "0.13"},
        {-0.125L, 2, "-0.13"},
        {1.005, 2, "1.00"},   // the double lies below 1.005
        {99.95, 1, "100.0"},  // carry into a new digit
        {9.9951L, 2, "10.00"},
        {999.9996L, 3, "1000.000"},
        {-0.004L, 2, "0.00"},  // no minus when every kept digit is 0
        {-0.005, 2, "-0.01"},
        {0.005, 2, "0.01"},
        {0.0004L, 2, "0.00"},
        {1e-20L, 3, "0.000"},
        {123.456L, 0, "123"},
        {3.75L, 7, "3.7500000"},
        {0.1L + 0.2L, 17, "0.30000000000000000"},  // 15 significant digits at most
        {12345678901234.56, 2, "12345678901234.60"},
        {1234567.123456789L, 10, "1234567.1234567900"},
        {999999999999999.0L, 0, "999999999999999"},
        {1e15L, 2, "1E15"},               // the general format from 10^15 up
        {999999999999999.5L, 1, "1E15"},  // and for what rounds up to it
        {-1.5e20L, 1, "-1.5E20"},
        {1234567890123456789.0L, 0, "1.23456789012346E18"},
    };
    // The cast serves the failure message only; Fixed gets the full long double.
    for (const auto& c : cases)
        EXPECT_EQ(Fixed(c.value, c.decimals, '.'), c.text)
            << static_cast<double>(c.value) << " at " << c.decimals;
}

TEST_F(NumberText, FixedUsesTheSeparatorGiven) {
    EXPECT_EQ(Fixed(5, 2, ','), "5,00");
    // The separator also goes into the mantissa of the general format.
    EXPECT_EQ(Fixed(-1.5e20L, 1, ','), "-1,5E20");
    EXPECT_EQ(Fixed(42, 0, ','), "42");
}

TEST_F(NumberText, FixedRoundsTo18DigitsBeforeCutting) {
    // 0.12499999999999999990 is 0.125000000000000000 at 18 digits, a tie that goes up; cutting
    // the exact value directly would give 0.12.
    EXPECT_EQ(Fixed(0.1249999999999999999L, 2, '.'), "0.13");
    // These 17 digits survive the rounding to 18, so the value stays below the tie and goes down.
    EXPECT_EQ(Fixed(0.12499999999999999L, 2, '.'), "0.12");
}

// The last byte decides: a full stop is added when its code is above that of '.'.
TEST(ErrorBox, AddsAFullStopUnlessTheTextEndsInOneOrBelowIt) {
    EXPECT_EQ(ErrorBoxText("Fichier introuvable"), "Fichier introuvable.");
    EXPECT_EQ(ErrorBoxText("Débordement en virgule flottante"),
              "Débordement en virgule flottante.");
    EXPECT_EQ(ErrorBoxText("fin."), "fin.");
    EXPECT_EQ(ErrorBoxText("fin !"), "fin !");
    EXPECT_EQ(ErrorBoxText("'x'"), "'x'");
    EXPECT_EQ(ErrorBoxText("(x)"), "(x)");
    EXPECT_EQ(ErrorBoxText("fin "), "fin ");
    EXPECT_EQ(ErrorBoxText("a-"), "a-");  // '-' is coded below '.'
    // '/' comes directly after '.' in ASCII, so it is the lowest code that gets the full stop.
    EXPECT_EQ(ErrorBoxText("a/"), "a/.");
    // In UTF-8 the last byte of "é" is 0xA9, negative in a signed char; compared that way it would
    // fall below '.' and get no full stop.
    EXPECT_EQ(ErrorBoxText("été"), "été.");
    // An empty text has no last character to look at and stays empty.
    EXPECT_EQ(ErrorBoxText(""), "");
}

}  // namespace
}  // namespace zyk
