// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing tests need one QGuiApplication (fonts, painting) for the whole run.

#include <gtest/gtest.h>
#include <QGuiApplication>


int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
