// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and quitting: where the dialogs open first, the centred window, the picture, and
// the ways out of the event loop.

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>

#include "main_window/main_window.h"
#include "scripted_window.h"
#include "app/startup.h"

namespace zyk::ui::test {
namespace {

struct DirectoryCase {
    const char* programPath;
    const char* directory;
};

TEST(Startup, DialogDirectoryIsTheProgramsFolderWithoutTrailingSlash) {
    // Two edge cases: "/zyk" keeps its slash, since dropping it would leave no root folder, and a
    // bare "zyk" has no folder part and gives an empty text.
    const DirectoryCase cases[] = {
        {"/opt/outils/calc/zyk", "/opt/outils/calc"},
        {"/usr/bin/zyk", "/usr/bin"},
        {"/zyk", "/"},
        {"/mes programmes/zyk", "/mes programmes"},
        {"zyk", ""},
    };
    for (const DirectoryCase& c : cases)
        EXPECT_EQ(DialogDirectoryOf(QString::fromUtf8(c.programPath)),
                  QString::fromUtf8(c.directory))
            << c.programPath;
}

TEST(Startup, BothDialogsOpenFirstInTheProgramsFolderWhateverTheWorkingDirectory) {
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString before = QDir::currentPath();
    // The working directory is moved before the window is built, so a dialog that merely took the
    // current directory would show `elsewhere` and fail.
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    MainWindow window;
    InitDialogDirectories(window);
    // Restored before the assertions, because a failing ASSERT_NE returns at once and would leave
    // later tests in a temporary folder that is deleted on return.
    QDir::setCurrent(before);
    for (const char* name : {"OpenDialog1", "SaveDialog1"}) {
        auto* dialog = window.findChild<QFileDialog*>(QString::fromUtf8(name));
        ASSERT_NE(dialog, nullptr) << name;
        EXPECT_EQ(dialog->directory().absolutePath(), QCoreApplication::applicationDirPath())
            << name;
    }
}

TEST(Startup, WindowIsShownCentredOnTheScreen) {
    MainWindow window;
    ShowCentred(window);
    // The window system may place the window some time after the show call, so its geometry is
    // read only once it is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QRect screen = window.screen()->availableGeometry();
    const QPoint offset = window.geometry().center() - screen.center();
    // QRect::center rounds to whole pixels, so one pixel of difference is allowed. On a screen
    // spanning 0 to 799 the centre is 399; a window 401 wide placed at 200 spans 200 to 600 and
    // has its centre at 400, an offset of 1.
    EXPECT_LE(std::abs(offset.x()), 1);
    EXPECT_LE(std::abs(offset.y()), 1);
}

TEST(Startup, JpegDecoderIsAvailable) {
    // Qt finds its image formats at run time, partly through plugins, so a build can succeed and
    // still be unable to decode the picture.
    EXPECT_TRUE(QImageReader::supportedImageFormats().contains("jpeg"));
}

#ifdef ZYK_EMBEDS_DIAGRAM
TEST(Startup, DiagramShowsUnscaledAtItsOwnSize) {
    QImageReader reader(QStringLiteral(":/diagram.jpg"));
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    const QImage diagram = reader.read();
    // Stops here on a failed read, with the reader's own reason, before a null image's size is
    // compared.
    ASSERT_FALSE(diagram.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(diagram.size(), QSize(436, 510));
    MainWindow window;
    auto* image = window.findChild<QLabel*>(QStringLiteral("Image1"));
    ASSERT_NE(image, nullptr);
    // The label's pixmap has the same size as the decoded file, which shows that it wasn't scaled
    // on the way.
    EXPECT_EQ(image->pixmap().size(), QSize(436, 510));
}
#endif

#ifdef ZYK_EMBEDS_ICON
TEST(Startup, ApplicationIconIsEmbeddedAtThirtyTwoPixels) {
    const QImage icon(QStringLiteral(":/zyk.png"));
    // QImage reports a missing or unreadable resource only by being null.
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.size(), QSize(32, 32));
}
#endif

struct QuitWay {
    const char* name;
    std::function<void(MainWindow&)> act;
};

// Runs the event loop with the window shown until `act` ends it; a watchdog ends it with 3.
// An edited design is let go when the question comes ("Ne pas enregistrer").
int RunUntilQuit(const QuitWay& way, bool edited, std::vector<std::string>& effects) {
    ScriptedWindow window;
    ShowCentred(window);
    // Typing into a field makes the design differ from its starting state, which is what brings up
    // the question on quitting.
    if (edited) Type(window, QStringLiteral("dia1t"), QStringLiteral("123"));
    // A zero timer fires only once the event loop is running. Calling `act` directly would come
    // too early, as a request to quit made before exec() doesn't end the loop that starts
    // afterwards.
    QTimer::singleShot(0, &window, [&] { way.act(window); });
    // The status 3 differs from the 0 that callers expect, so a way out that does nothing fails
    // the test instead of hanging it.
    QTimer::singleShot(20000, [] { QCoreApplication::exit(3); });
    const int status = QApplication::exec();
    // Copied out while the window still exists; the assignment replaces whatever an earlier run
    // left in the caller's vector.
    effects = window.effects;
    return status;
}

TEST(Startup, QuitterButtonMenuAndClosingEndTheProgramWithCodeZero) {
    const QuitWay ways[] = {
        {"button", [](MainWindow& w) { Click(w, QStringLiteral("annuler")); }},
        {"menu", [](MainWindow& w) { w.findChild<QAction*>(QStringLiteral("Quitter1"))->trigger(); }},
        {"close", [](MainWindow& w) { w.close(); }},
    };
    for (const QuitWay& way : ways) {
        std::vector<std::string> effects;
        // Nothing changed: the program ends at once, without a question.
        EXPECT_EQ(RunUntilQuit(way, false, effects), 0) << way.name;
        EXPECT_TRUE(effects.empty()) << way.name;
        // A changed design is not dropped without a word.
        EXPECT_EQ(RunUntilQuit(way, true, effects), 0) << way.name;
        // The whole list is compared, so the question must come exactly once and no other effect
        // may be recorded, such as a second question while the window closes.
        EXPECT_EQ(effects, std::vector<std::string>{"ask save changes"}) << way.name;
    }
}

}  // namespace
}  // namespace zyk::ui::test
