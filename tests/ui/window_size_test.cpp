// SPDX-License-Identifier: GPL-3.0-or-later
// A larger window: maximised or resized, it grows only the empty area at the right and the
// bottom; every control keeps its place and size, and it never gets below the designed size.

#include <gtest/gtest.h>
#include <QMainWindow>
#include <QMap>
#include <QMenuBar>
#include <QTest>
#include <QWidget>

#include "scripted_window.h"
#include "app/startup.h"

namespace zyk::ui::test {
namespace {

// Every named control of the window (group boxes, fields, labels, buttons, picture) with its
// geometry in its parent.
QMap<QString, QRect> ControlPlaces(QMainWindow& window) {
    QMap<QString, QRect> places;
    for (QWidget* control : window.centralWidget()->findChildren<QWidget*>())
        if (!control->objectName().isEmpty() && !control->isWindow())
            places.insert(control->objectName(), control->geometry());
    return places;
}

class WindowSize : public ::testing::Test {
  protected:
    void SetUp() override {
        ShowCentred(window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        designed = window.size();
        places = ControlPlaces(window);
        ASSERT_GT(places.size(), 40);
    }
    // The client area fills what the menu bar leaves.
    void ExpectClientFillsTheWindow() {
        EXPECT_EQ(window.centralWidget()->size(),
                  window.size() - QSize(0, window.menuBar()->height()));
    }

    ScriptedWindow window;
    QSize designed;
    QMap<QString, QRect> places;
};

TEST_F(WindowSize, MaximisedWindowGrowsAndKeepsEveryControlInPlace) {
    window.showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.width() > designed.width(); }));
    EXPECT_TRUE(window.isMaximized());
    EXPECT_GT(window.height(), designed.height());
    ExpectClientFillsTheWindow();
    EXPECT_EQ(ControlPlaces(window), places);
}

struct Resize {
    QSize asked;     // added to the designed size; negative: smaller
    QSize expected;  // added to the designed size
};

TEST_F(WindowSize, ResizedWindowGrowsButNeverGetsBelowTheDesignedSize) {
    const Resize cases[] = {
        {{150, 100}, {150, 100}}, {{40, 0}, {40, 0}},  {{0, 60}, {0, 60}},
        {{-300, -200}, {0, 0}},   {{-1, 50}, {0, 50}},
    };
    for (const Resize& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1 x %2").arg(c.asked.width()).arg(c.asked.height()).toStdString());
        window.resize(designed + c.asked);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.size() == designed + c.expected; }))
            << window.width() << " x " << window.height();
        ExpectClientFillsTheWindow();
        EXPECT_EQ(ControlPlaces(window), places);
    }
}

}  // namespace
}  // namespace zyk::ui::test
