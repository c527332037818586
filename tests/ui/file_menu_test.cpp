// SPDX-License-Identifier: GPL-3.0-or-later
// The Fichier menu of the real window, with its dialogs answered by the test, on small
// temporary design files.

#include <gtest/gtest.h>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "scripted_window.h"

namespace zyk::ui::test {
namespace {

// A file that can't be opened gives "<missing>" instead of an empty array, so a comparison tells a
// file never written from one written empty.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
    return file.readAll();
}

// Returns void because ASSERT_TRUE leaves the function with a plain return. That return ends only
// this helper: the calling test is marked failed but runs on. The destructor of `file` closes it,
// so the bytes are on disk when the caller goes on.
void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Compared byte for byte, CRLF line ends included, so neither side may be opened in text mode. The
// fourth line, 300, is the one the box dia1t fills.
const QByteArray kDefaultDesignFile =
    "ZYK-ZAZIDUZAVU\r\n2.00\r\nDobson de 300mm du Club d'Astronomie TALVEN\r\n"
    "300\r\n1500\r\n70\r\n1\r\n170\r\n10\r\n40\r\n30\r\n200\r\n160\r\n12\r\n82\r\n";

class FileMenu : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    std::string Path(const char* name) const {
        return folder.filePath(QString::fromUtf8(name)).toStdString();
    }
    QString QPath(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }

    // Declared before the window so that it is destroyed after it: the directory is still there
    // for as long as the window lives.
    QTemporaryDir folder;
    ScriptedWindow window;
};

TEST_F(FileMenu, SaveAsWritesTheFieldsOfTheDefaultDesign) {
    window.saveAnswers.push_back(Path("defaut.zyk"));
    Choose(window, QStringLiteral("Enregistrersous1"));
    const std::vector<std::string> expected{"save dialog",
                                            "message Fichier enregistré avec succès !"};
    EXPECT_EQ(window.effects, expected);
    EXPECT_EQ(ReadAll(QPath("defaut.zyk")), kDefaultDesignFile);
    for (const QString& caption : ResultCaptions(window))
        EXPECT_EQ(caption, QStringLiteral("."));  // no calculation
}

TEST_F(FileMenu, SaveAfterSaveAsRewritesTheSameFileWithoutAsking) {
    window.saveAnswers.push_back(Path("projet.zyk"));
    Choose(window, QStringLiteral("Enregistrersous1"));
    // Changes one value between the two saves, so that the second file can be told from the first.
    Type(window, QStringLiteral("dia1t"), QStringLiteral("250"));
    // Drops the entries of the first save; a "save dialog" left in the list would otherwise hide
    // whether the second save asked again.
    window.effects.clear();
    Choose(window, QStringLiteral("Enregistrer1"));
    const std::vector<std::string> expected{"message Fichier enregistré avec succès !"};
    EXPECT_EQ(window.effects, expected);
    // The neighbouring 1500 ties the 250 to the diameter's line; a 250 elsewhere in the file would
    // not match.
    EXPECT_TRUE(ReadAll(QPath("projet.zyk")).contains("\r\n250\r\n1500\r\n"));
}

// An answer is queued although no dialog should ask for it: if one did open, both the effects and
// the file would show it.
TEST_F(FileMenu, SaveWithInvalidInputsWritesNothingAndSaysNothing) {
    Type(window, QStringLiteral("dia1t"), QStringLiteral("0"));
    window.saveAnswers.push_back(Path("jamais.zyk"));
    Choose(window, QStringLiteral("Enregistrersous1"));
    EXPECT_TRUE(window.effects.empty());
    EXPECT_FALSE(QFile::exists(QPath("jamais.zyk")));
}

TEST_F(FileMenu, OpenFillsTheFieldsSaysSoThenCalculates) {
    WriteAll(QPath("petit.zyk"),
             ZykFile({{Field::Designation, "Essai 250"}, {Field::PrimaryDiameter, "250"}}));
    window.openAnswers.push_back(Path("petit.zyk"));
    QString designationWhileOpen, res10WhileOpen;
    // Samples the fields while the message is up, since by the time Choose returns the window has
    // already moved on to the calculation.
    window.whileMessageOpen = [&](const std::string&) {
        designationWhileOpen = Edit(window, QStringLiteral("designation1t"))->text();
        res10WhileOpen = Caption(window, QStringLiteral("res10"));
    };
    Choose(window, QStringLiteral("Ouvrir1"));
    const std::vector<std::string> expected{"open dialog", "message Fichier chargé avec succès !"};
    EXPECT_EQ(window.effects, expected);
    EXPECT_EQ(designationWhileOpen, QStringLiteral("Essai 250"));
    EXPECT_EQ(res10WhileOpen, QStringLiteral("."));  // the calculation runs after the message
    EXPECT_EQ(Edit(window, QStringLiteral("dia1t"))->text(), QStringLiteral("250"));
    EXPECT_EQ(ResultCaptions(window), PendingPanel());
    // The results arrive later, so the test has to wait for them. The figures agree with 1500 /
    // 250 = 6.00, then 1500 / 12 = 125x and 250 / 125 = 2.0 mm. res32 is read without a wait of
    // its own, so it must be filled by the time res10 is.
    ASSERT_TRUE(WaitForCaption(window, QStringLiteral("res10"), QStringLiteral("6.00")));
    EXPECT_EQ(Caption(window, QStringLiteral("res32")), QStringLiteral("125x , 2.0 mm"));
}

// With no answer queued, the dialog counts as cancelled. The last effect being "save dialog" also
// shows that no success message followed the second cancellation.
TEST_F(FileMenu, CancelledOpenChangesNothingAndSaveThenAsksForAName) {
    Choose(window, QStringLiteral("Ouvrir1"));
    EXPECT_EQ(window.effects, std::vector<std::string>{"open dialog"});
    EXPECT_EQ(Edit(window, QStringLiteral("dia1t"))->text(), QStringLiteral("300"));
    Choose(window, QStringLiteral("Enregistrer1"));
    EXPECT_EQ(window.effects.back(), "save dialog");
}

struct OpenFailure {
    const char* name;
    QByteArray content;  // empty: the file does not exist
    std::vector<std::string> effects;
};

TEST_F(FileMenu, OpenErrorsShowTheErrorBox) {
    // The two cases fail at different stages: the absent file stops before anything is loaded,
    // while "abc" is loaded as text, announced as a success, and refused only when it is read as a
    // number.
    const OpenFailure cases[] = {
        {"absent.zyk", QByteArray(), {"open dialog", "error Fichier introuvable."}},
        {"mauvais.zyk",
         ZykFile({{Field::Designation, "X"}, {Field::PrimaryDiameter, "abc"}}),
         {"open dialog", "message Fichier chargé avec succès !",
          "error 'abc' n'est pas une valeur en virgule flottante correcte."}},
    };
    for (const OpenFailure& failure : cases) {
        SCOPED_TRACE(failure.name);
        // A new window for each case keeps the effects and fields of one failure out of the next.
        ScriptedWindow fresh;
        if (!failure.content.isEmpty()) WriteAll(QPath(failure.name), failure.content);
        fresh.openAnswers.push_back(Path(failure.name));
        Choose(fresh, QStringLiteral("Ouvrir1"));
        EXPECT_EQ(fresh.effects, failure.effects);
    }
}

struct AccessKeys {
    Qt::Key menuKey;
    Qt::Key itemKey;
    const char* menu;
    // Only the start of the first effect, so a long message need not be spelled out in full.
    const char* firstEffect;
};

TEST_F(FileMenu, AccessKeysReachTheMenuItems) {
    const AccessKeys cases[] = {
        {Qt::Key_F, Qt::Key_O, "Fichier1", "open dialog"},
        {Qt::Key_F, Qt::Key_G, "Fichier1", "save dialog"},
        {Qt::Key_D, Qt::Key_A, "Divers1",
         "message logiciel libre de diffusion 'ZYK' version 2.00 - 2007\r\n"},
    };
    window.show();
    // Key events go to the focus widget, which exists only while a window of the application is
    // active.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (const AccessKeys& keys : cases) {
        SCOPED_TRACE(keys.firstEffect);
        window.effects.clear();
        QTest::keyClick(QApplication::focusWidget(), keys.menuKey, Qt::AltModifier);
        auto* menu = window.findChild<QMenu*>(QString::fromUtf8(keys.menu));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return QApplication::activePopupWidget() == menu; }, 5000));
        QTest::keyClick(menu, keys.itemKey);
        // Also guards the next line, as front() on an empty vector is undefined.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window.effects.empty(); }, 5000));
        // Searching backwards from position 0 can match only at index 0, which makes this a
        // "starts with" test.
        EXPECT_EQ(window.effects.front().rfind(keys.firstEffect, 0), 0u) << window.effects.front();
        // "Ouvrir" goes on off the GUI thread after its dialog; the menu waits for its end.
        ASSERT_TRUE(WaitForRunEnd(window));
        // The offscreen platform leaves the closed menu the active window.
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
}

}  // namespace
}  // namespace zyk::ui::test
