// SPDX-License-Identifier: GPL-3.0-or-later
// Lengths typed in inches or millimetres: the exact decimal product by 25.4, the units a text may
// name, the usual conversion error for anything else, and the field texts shown in either unit.

#include "length_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>

#include "core_fixture.h"
#include "errors.h"
#include "figure_format.h"
#include "number_text.h"

namespace zyk {
namespace {

using LengthTexts = test::CoreTest;

// The double bit for bit, so that a difference of one ulp fails.
std::uint64_t Bits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

TEST_F(LengthTexts, InchTextsReadAsTheExactProductsMillimetreTexts) {
    const struct {
        LengthUnit unit;
        char separator;
        const char* typed;
        const char* millimetres;  // what it must read exactly as
    } cases[] = {
        {LengthUnit::Inch, '.', "1.83", "46.482"},
        {LengthUnit::Inch, '.', "10", "254"},
        {LengthUnit::Inch, '.', "47", "1193.8"},
        {LengthUnit::Inch, ',', "2,6", "66,04"},
        {LengthUnit::Inch, ',', "2.6", "66,04"},  // the other separator is taken too
        {LengthUnit::Inch, '.', "0.0000001", "0.00000254"},
        {LengthUnit::Inch, '.', "1.5e2", "3810"},
        {LengthUnit::Inch, '.', "-0.25", "-6.35"},
        {LengthUnit::Inch, '.', " 4.50 ", "114.3"},
        {LengthUnit::Inch, '.', "10in", "254"},
        {LengthUnit::Inch, '.', "10 in", "254"},
        {LengthUnit::Inch, '.', "10\"", "254"},
        {LengthUnit::Inch, '.', "254mm", "254"},
        {LengthUnit::Inch, '.', "254.50 mm ", "254.5"},
        {LengthUnit::Millimetre, '.', "10in", "254"},
        {LengthUnit::Millimetre, '.', "1.83\"", "46.482"},
        {LengthUnit::Millimetre, '.', "46.482 mm", "46.482"},
        {LengthUnit::Millimetre, ',', "1,83 in", "46,482"},
        {LengthUnit::Inch, '.', "3.0000000000000000001", "76.20000000000000000254"},
    };
    for (const auto& c : cases) {
        const double inches = ReadLength(c.typed, c.unit, c.separator);
        const double millimetres =
            StrToFloat(NormalizeDecimal(c.millimetres, c.separator), c.separator);
        EXPECT_EQ(Bits(inches), Bits(millimetres)) << c.typed;
    }
    // Minus zero stays minus zero, as "-0" mm reads.
    EXPECT_TRUE(std::signbit(ReadLength("-0", LengthUnit::Inch, '.')));
    // The saved text is the product itself.
    EXPECT_EQ(MillimetreText("1.83", LengthUnit::Inch, '.'), "46.482");
    EXPECT_EQ(MillimetreText("10", LengthUnit::Inch, '.'), "254");
    EXPECT_EQ(MillimetreText("2,60", LengthUnit::Inch, ','), "66,04");
}

TEST_F(LengthTexts, MillimetreTextsWithoutAUnitPassUnchanged) {
    for (const char* typed : {"46.482", " 12,5 ", "x", "", "1e3", "abc"})
        EXPECT_EQ(MillimetreText(typed, LengthUnit::Millimetre, '.'), typed);
}

TEST_F(LengthTexts, AnythingElseGivesTheUsualConversionError) {
    for (const char* typed : {"10 inch", "10 \"\"", "in", "mm", "\"", "1.2.3 in", "10 cm", "x",
                              "10 in mm", "e5 in", "10 IN", "1e in", "10in5"}) {
        for (const LengthUnit unit : {LengthUnit::Inch, LengthUnit::Millimetre}) {
            std::string expected;
            try {
                StrToFloat(NormalizeDecimal(typed, '.'), '.');
            } catch (const EConvertError& error) {
                expected = error.Text();
            }
            try {
                ReadLength(typed, unit, '.');
                ADD_FAILURE() << "read " << typed;
            } catch (const EConvertError& error) {
                EXPECT_EQ(error.Text(), expected) << typed;
                EXPECT_NE(error.Text().find(typed), std::string::npos) << typed;
            }
        }
    }
    // An overflow stays an overflow.
    EXPECT_THROW(ReadLength("1e400", LengthUnit::Inch, '.'), EMathError);
}

TEST_F(LengthTexts, AFieldShowsTheShortestInchTextThatKeepsItsDouble) {
    EXPECT_EQ(LengthFieldText("254", LengthUnit::Inch, '.'), "10");
    EXPECT_EQ(LengthFieldText("46.482", LengthUnit::Inch, '.'), "1.83");
    EXPECT_EQ(LengthFieldText("66,04", LengthUnit::Inch, ','), "2,6");
    EXPECT_EQ(LengthFieldText("46.5", LengthUnit::Millimetre, '.'), "46.5");
    EXPECT_EQ(LengthFieldText("x", LengthUnit::Inch, '.'), "x");
    // No short inch text: the millimetres, naming their unit.
    EXPECT_EQ(LengthFieldText("250", LengthUnit::Inch, '.'), "250 mm");
    EXPECT_EQ(LengthFieldText("1.5875", LengthUnit::Inch, '.'), "0.0625");
    // Any millimetre value goes to inches and back without moving by a bit.
    std::mt19937_64 random(2026);
    std::uniform_real_distribution<double> length(0.001, 5000.0);
    for (int i = 0; i < 2000; ++i) {
        const double value = length(random);
        const std::string millimetres = Fixed(value, 1 + i % 16, '.');
        const double typed = StrToFloat(millimetres, '.');
        const std::string inches = LengthFieldText(millimetres, LengthUnit::Inch, '.');
        EXPECT_EQ(Bits(ReadLength(inches, LengthUnit::Inch, '.')), Bits(typed))
            << millimetres << " shown as " << inches;
    }
}

TEST_F(LengthTexts, InchFiguresTakeOneDecimalMoreAndTheirSymbol) {
    const Presentation inches{.decimal = '.', .unit = LengthUnit::Inch};
    const Presentation millimetres{.decimal = ','};
    EXPECT_EQ(LengthText(inches, 20.75, 2), "0.817 in");
    EXPECT_EQ(LengthText(inches, 3.173, 3), "0.1249 in");
    EXPECT_EQ(LengthFigure(inches, 250.0, 1), "9.84 in");
    EXPECT_EQ(LengthFigure(millimetres, 250.0, 1), "250,0");
    // What the eye uses stays in millimetres.
    EXPECT_EQ(FigureFormat(inches).Text(Quantity::EyeLength, 42.0, 1), "42.0 mm");
    const struct {
        double millimetres;
        const char* tape;
    } tapes[] = {{946.658, "37.27 in (37 1/4)"}, {9.525, "0.38 in (3/8)"}, {304.8, "12.00 in (12)"},
                 {1.0, "0.04 in (1/16)"},        {0.4, "0.02 in (0)"},     {25.0, "0.98 in (1)"}};
    for (const auto& t : tapes)
        EXPECT_EQ(TapeText(inches, t.millimetres, 1), t.tape) << t.millimetres;
    EXPECT_EQ(TapeText(millimetres, 946.658, 1), "946,7 mm");
}

}  // namespace
}  // namespace zyk
