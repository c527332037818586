// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Puts the program-wide state back to its start-up values before each test.

#include <gtest/gtest.h>

#include "number_text.h"
#include "numbers.h"
#include "records.h"

namespace zyk::test {

class CoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        DesignValues = {};
        DesignResults = {};
        ErrorText.clear();
        CurrentFileName.clear();
        SetDecimalSeparator('.');
        ClearMathFlags();
    }
    void TearDown() override { SetDecimalSeparator('.'); }
};

}  // namespace zyk::test
