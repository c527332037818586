// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Each test gets a calculation state of its own and clear floating-point flags.

#include <gtest/gtest.h>

#include "calculation_state.h"
#include "number_text.h"
#include "numbers.h"

namespace zyk::test {

class CoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ClearMathFlags();
    }
    CalculationState state;
};

}  // namespace zyk::test
