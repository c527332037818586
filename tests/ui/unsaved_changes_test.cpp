// SPDX-License-Identifier: GPL-3.0-or-later
// A changed design is not dropped without a word: Quitter, the window's close and Ouvrir ask
// "Enregistrer les modifications ?" first, and a design that nothing changed goes as before.

#include <gtest/gtest.h>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include "scripted_window.h"

namespace zyk::ui::test {
namespace {

using Answer = MainWindow::SaveChanges;

class UnsavedChanges : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        window.show();
    }
    std::string Path(const char* name) const {
        return folder.filePath(QString::fromUtf8(name)).toStdString();
    }
    QByteArray Read(const char* name) const {
        QFile file(folder.filePath(QString::fromUtf8(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Saves the design as `name` through "Enregistrer sous", its effects forgotten.
    void SaveAs(const char* name) {
        window.saveAnswers.push_back(Path(name));
        Choose(window, QStringLiteral("Enregistrersous1"));
        window.effects.clear();
    }

    QTemporaryDir folder;
    ScriptedWindow window;
};

// What each answer does to the window's close, after one edit of the default design.
TEST_F(UnsavedChanges, TheAnswerDecidesWhetherTheWindowCloses) {
    const struct {
        const char* name;
        Answer answer;
        std::optional<std::string> saveDialog;  // what the save dialog answers, if it comes
        bool closes;
        std::vector<std::string> effects;
    } cases[] = {
        {"Annuler", Answer::Cancel, std::nullopt, false, {"ask save changes"}},
        {"Ne pas enregistrer", Answer::Discard, std::nullopt, true, {"ask save changes"}},
        {"Enregistrer, dialog cancelled", Answer::Save, std::nullopt, false,
         {"ask save changes", "save dialog"}},
        {"Enregistrer", Answer::Save, "garde.zyk", true,
         {"ask save changes", "save dialog", "message Fichier enregistré avec succès !"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedWindow w;
        w.show();
        Type(w, QStringLiteral("foc1t"), QStringLiteral("1200"));
        w.saveChangesAnswers.push_back(c.answer);
        if (c.saveDialog) w.saveAnswers.push_back(Path(c.saveDialog->c_str()));
        EXPECT_EQ(w.close(), c.closes);
        EXPECT_EQ(w.effects, c.effects);
    }
    // What "Enregistrer" wrote is the design as changed.
    EXPECT_TRUE(Read("garde.zyk").contains("\r\n1200\r\n"));
}

// No question where nothing would be lost: the design as it started, as it was opened or
// saved, or changed and changed back.
TEST_F(UnsavedChanges, NoQuestionWhenTheDesignIsAsItsFileHoldsIt) {
    // The default design, untouched.
    window.QuitCommand();
    EXPECT_TRUE(window.effects.empty());
    // Changed, then typed back as it was.
    Type(window, QStringLiteral("dia1t"), QStringLiteral("250"));
    Type(window, QStringLiteral("dia1t"), QStringLiteral("300"));
    window.QuitCommand();
    EXPECT_TRUE(window.effects.empty());
    // Changed and saved: the file holds it now.
    Type(window, QStringLiteral("designation1t"), QStringLiteral("Mon Dobson"));
    SaveAs("mien.zyk");
    window.QuitCommand();
    EXPECT_TRUE(window.effects.empty());
    // Opened: the file's design, whatever the default.
    ScriptedWindow other;
    other.openAnswers.push_back(Path("mien.zyk"));
    Choose(other, QStringLiteral("Ouvrir1"));
    ASSERT_TRUE(WaitForCaption(other, QStringLiteral("res10"), QStringLiteral("5.00")));
    other.effects.clear();
    other.QuitCommand();
    EXPECT_TRUE(other.effects.empty());
    // The designation is part of the design.
    Type(other, QStringLiteral("designation1t"), QStringLiteral("Un autre"));
    other.QuitCommand();
    EXPECT_EQ(other.effects, std::vector<std::string>{"ask save changes"});
}

// Ouvrir asks before its dialog: "Annuler" keeps the changed design and opens nothing.
TEST_F(UnsavedChanges, OuvrirAsksBeforeItsDialog) {
    SaveAs("premier.zyk");
    Type(window, QStringLiteral("sec1t"), QStringLiteral("63"));
    window.saveChangesAnswers = {Answer::Cancel};
    window.openAnswers.push_back(Path("premier.zyk"));
    Choose(window, QStringLiteral("Ouvrir1"));
    EXPECT_EQ(window.effects, std::vector<std::string>{"ask save changes"});
    EXPECT_EQ(Edit(window, QStringLiteral("sec1t"))->text(), QStringLiteral("63"));

    window.effects.clear();
    window.saveChangesAnswers = {Answer::Discard};
    Choose(window, QStringLiteral("Ouvrir1"));
    ASSERT_GE(window.effects.size(), 2u);
    EXPECT_EQ(window.effects[0], "ask save changes");
    EXPECT_EQ(window.effects[1], "open dialog");
    EXPECT_EQ(Edit(window, QStringLiteral("sec1t"))->text(), QStringLiteral("70"));
}

// "Enregistrer" on a design the save refuses says why and keeps the window; the menu's own
// "Enregistrer" stays silent about it, as before.
TEST_F(UnsavedChanges, ARefusedDesignIsNotSavedAndTheUserIsTold) {
    Type(window, QStringLiteral("foc1t"), QStringLiteral("0"));
    window.saveChangesAnswers = {Answer::Save};
    EXPECT_FALSE(window.close());
    const std::vector<std::string> expected{
        "ask save changes",
        "message Erreur valeur 'Focale du miroir primaire' !\r\nLa conception n'est pas "
        "enregistrée."};
    EXPECT_EQ(window.effects, expected);
}

}  // namespace
}  // namespace zyk::ui::test
