// SPDX-License-Identifier: GPL-3.0-or-later
// What the program remembers between sessions, and Qt's own texts in French.

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "scripted_window.h"
#include "settings/settings.h"
#include "app/startup.h"

namespace zyk::ui::test {
namespace {

// A home of its own; in test mode the documents folder is home's "Documents", when it exists.
class Folders : public ::testing::Test {
  protected:
    // HOME is redirected before any test body runs, and its old value is kept first so that
    // TearDown can put it back. `documents` is only a path here: no folder exists until a test
    // creates it, which lets a test choose between the two fallbacks.
    void SetUp() override {
        ASSERT_TRUE(home.isValid() && program.isValid());
        savedHome = qgetenv("HOME");
        qputenv("HOME", home.path().toUtf8());
        documents = home.filePath(QStringLiteral("Documents"));
        QSettings().clear();
    }
    void TearDown() override {
        qputenv("HOME", savedHome);
        QSettings().clear();
    }
    // Each test gets a fresh fixture, so both folders start empty; they are deleted with it, after
    // TearDown has restored HOME.
    QTemporaryDir home, program;
    QString documents;
    QByteArray savedHome;
};

TEST_F(Folders, FirstFolderIsTheProgramsWhenWritableElseDocumentsElseHome) {
    // Fixed answers stand in for the real writable check, so the result doesn't depend on the
    // rights of whoever runs the test.
    const auto yes = [](const QString&) { return true; };
    const auto no = [](const QString&) { return false; };
    // This must precede the mkdir below: the same call with `no` gives home now and `documents`
    // once that folder exists.
    EXPECT_EQ(DialogFolder(program.path(), no), home.path());  // no documents folder
    ASSERT_TRUE(QDir().mkdir(documents));
    EXPECT_EQ(DialogFolder(program.path(), yes), program.path());
    EXPECT_EQ(DialogFolder(program.path(), no), documents);
}

TEST_F(Folders, TheRealWritableCheckTellsAWritableFolderFromAMissingOne) {
    EXPECT_TRUE(FolderIsWritable(program.path()));
    EXPECT_FALSE(FolderIsWritable(program.filePath(QStringLiteral("absent"))));
}

TEST_F(Folders, FolderOfTheLastFileOpenedOrSavedIsTheNextSessionsFirst) {
    ASSERT_TRUE(QDir().mkdir(documents));
    // With the program's folder refused, a fresh start lands in `documents`, so any other folder
    // seen below must have been remembered.
    const auto no = [](const QString&) { return false; };
    // The design is saved into `opened`, and its copy is later opened from `saved`.
    QTemporaryDir opened, saved;
    const QString design = opened.filePath(QStringLiteral("conception.zyk"));
    {
        // Each block is one session: its window is destroyed at the closing brace, so the next
        // window can only learn the folder from what was stored.
        ScriptedWindow window;
        InitDialogDirectories(window, no);
        EXPECT_EQ(window.DialogDirectory(), documents);
        window.saveAnswers.push_back(design.toStdString());
        Choose(window, QStringLiteral("saveAsAction"));
        ASSERT_EQ(window.messages, std::vector<std::string>{"Fichier enregistré avec succès !"});
        EXPECT_EQ(window.DialogDirectory(), opened.path());  // at once, for this session too
    }
    {
        ScriptedWindow window;  // the next session
        InitDialogDirectories(window, no);
        EXPECT_EQ(window.DialogDirectory(), opened.path());
        // The copy puts a loadable design in a second folder, so opening it has to replace the
        // remembered one.
        ASSERT_TRUE(QFile::copy(design, saved.filePath(QStringLiteral("copie.zyk"))));
        window.openAnswers.push_back(saved.filePath(QStringLiteral("copie.zyk")).toStdString());
        Choose(window, QStringLiteral("openAction"));
        ASSERT_EQ(window.messages.front(), "Fichier chargé avec succès !");
    }
    ScriptedWindow window;
    InitDialogDirectories(window, no);
    EXPECT_EQ(window.DialogDirectory(), saved.path());
}

TEST(WindowPlaces, PlaceAndSizeComeBackAndStayOnTheScreen) {
    QSettings().clear();
    {
        QWidget window;
        // False means nothing is stored under this key yet. The call comes before setGeometry, yet
        // the next window gets 100, 120, 400 x 300: what is kept is the later place, not the one
        // at the time of the call.
        EXPECT_FALSE(RememberGeometry(window, QStringLiteral("essai")));
        window.setGeometry(100, 120, 400, 300);
        window.show();
        window.hide();
    }
    {
        QWidget window;
        EXPECT_TRUE(RememberGeometry(window, QStringLiteral("essai")));
        EXPECT_EQ(window.geometry(), QRect(100, 120, 400, 300));
        window.move(5000, 5000);  // off every screen: brought back when restored
        window.show();
        window.hide();
    }
    QWidget window;
    ASSERT_TRUE(RememberGeometry(window, QStringLiteral("essai")));
    window.show();
    // Only an overlap with the screen is required, since the exact place depends on the screen's
    // size.
    EXPECT_TRUE(window.screen()->availableGeometry().intersects(window.frameGeometry()));
    QSettings().clear();
}

TEST(WindowPlaces, TheChoosersFurtherSizesComeBack) {
    QSettings().clear();
    {
        ScriptedWindow window;
        Choose(window, QStringLiteral("chooseSecondaryAction"));
        auto* more = window.findChild<QLineEdit*>(QStringLiteral("autresPetitsAxes"));
        ASSERT_NE(more, nullptr);
        EXPECT_TRUE(more->text().isEmpty());
        more->setText(QStringLiteral("63 82,5"));
        // setText doesn't emit editingFinished, so the signal is sent by hand, as leaving the
        // field would do.
        emit more->editingFinished();
    }
    ScriptedWindow window;  // the next session
    Choose(window, QStringLiteral("chooseSecondaryAction"));
    // The text comes back exactly as typed, decimal comma included.
    EXPECT_EQ(window.findChild<QLineEdit*>(QStringLiteral("autresPetitsAxes"))->text(),
              QStringLiteral("63 82,5"));
    QSettings().clear();
}

}  // namespace
}  // namespace zyk::ui::test
