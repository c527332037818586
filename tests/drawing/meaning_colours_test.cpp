// SPDX-License-Identifier: GPL-3.0-or-later
// The colour that marks a problem stands out from the window's ground on a light palette and on
// a dark one alike.

#include <gtest/gtest.h>

#include <QPalette>
#include <cstdlib>

#include "drawing/field_colours.h"

namespace zyk::ui {
namespace {

TEST(MeaningColours, AProblemReadsOnALightAndOnADarkWindow) {
    for (const QColor ground :
         {QColor(239, 239, 239), QColor(255, 255, 255), QColor(40, 40, 40), QColor(0, 0, 0)}) {
        QPalette palette(ground);
        palette.setColor(QPalette::Window, ground);
        const QColor problem = ProblemColour(palette);
        EXPECT_GE(std::abs(problem.lightness() - ground.lightness()), 90)
            << ground.name().toStdString();
        EXPECT_GT(problem.red(), problem.green()) << "still red";
    }
}

}  // namespace
}  // namespace zyk::ui
