// SPDX-License-Identifier: GPL-3.0-or-later
// The window tests need one QApplication for the whole run, created before any test.

#include <gtest/gtest.h>
#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>


int main(int argc, char** argv) {
    // CTest sets this too; it also lets the test listing and a manual run work without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", ZYK_OFFSCREEN);
    QApplication application(argc, argv);
    // Never the user's settings: test mode, and a fresh folder for each test process, so that
    // tests run side by side do not see each other's.
    QStandardPaths::setTestModeEnabled(true);
    const QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QApplication::setOrganizationName(QStringLiteral("ZYK"));
    QApplication::setApplicationName(QStringLiteral("ZYK-ZAZIDUZAVU"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
