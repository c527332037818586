// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core_fixture.h"
#include "errors.h"
#include "numbers.h"

namespace zyk {
namespace {

using Numbers = test::CoreTest;

std::string StoreError(Ext (*formula)(Ext), Ext argument) {
    try {
        Store(formula(argument));
    } catch (const EMathError& e) {
        return e.what();
    }
    return "";
}

TEST_F(Numbers, StoreTurnsFaultsIntoTheFrenchErrors) {
    volatile Ext zero = 0;
    EXPECT_EQ(StoreError([](Ext x) { return 1 / x; }, zero),
              "Division par zéro en virgule flottante");
    EXPECT_EQ(StoreError([](Ext x) { return x / x; }, zero),
              "Opération en virgule flottante incorrecte");
    EXPECT_EQ(StoreError([](Ext x) { return sqrtl(x - 1); }, zero),
              "Opération en virgule flottante incorrecte");
    // A fault inside a formula counts even when the result looks finite: atan(1/0) is pi/2.
    EXPECT_EQ(StoreError([](Ext x) { return atanl(1 / x); }, zero),
              "Division par zéro en virgule flottante");
    // Fine in extended precision, too large for a double once stored.
    EXPECT_EQ(StoreError([](Ext x) { return x * 1e300L * 1e10L; }, 1),
              "Débordement en virgule flottante");
    EXPECT_EQ(StoreError([](Ext x) { return x * 1e4000L * 1e4000L; }, 1),
              "Débordement en virgule flottante");
}

TEST_F(Numbers, StoreRoundsToNearestDoubleAndForgetsHarmlessFlags) {
    EXPECT_EQ(Store(0.1L), 0.1);
    EXPECT_EQ(Store(1e-320L), 1e-320);  // underflow passes silently
    EXPECT_EQ(Store(1 / 3.0L), 1 / 3.0);
    // After an error the next formula starts clean.
    volatile Ext zero = 0;
    EXPECT_THROW(Store(1 / zero), EMathError);
    EXPECT_EQ(Store(2.0L), 2.0);
}

TEST_F(Numbers, AngleHelpersMatchTheirDefinitionsAtExtendedPrecision) {
    EXPECT_EQ(DegreesToRadians(180), static_cast<double>(kPi));
    EXPECT_EQ(RadiansToDegrees(DegreesToRadians(90)), 90);
    EXPECT_DOUBLE_EQ(DegreesToRadians(45), std::atan(1.0));
    EXPECT_EQ(Tangent(0), 0);
    EXPECT_DOUBLE_EQ(Tangent(DegreesToRadians(45)), 1.0);
    EXPECT_EQ(SqrtOneMinusSquare(0), 1);
    EXPECT_EQ(SqrtOneMinusSquare(0.6), 0.8);
    EXPECT_EQ(static_cast<double>(Sqrt2() * Sqrt2()), 2.0);
    // pi is the 64-bit constant, not the double one.
    EXPECT_NE(kPi, static_cast<Ext>(M_PI));
    EXPECT_NEAR(static_cast<double>(kPi - static_cast<Ext>(M_PI)), 1.2246e-16, 1e-19);
}

}  // namespace
}  // namespace zyk
