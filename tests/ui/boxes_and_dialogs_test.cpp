// SPDX-License-Identifier: GPL-3.0-or-later
// The window's own message boxes, error box and file dialogs, opened for real and answered
// by the test.

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <cfenv>

#include "app/startup.h"
#include "box_answerer.h"
#include "main_window/main_window.h"
#include "scripted_window.h"

namespace zyk::ui::test {
namespace {

// Opens the window's real message boxes and file dialogs through its actions and answers them
// while the triggering call is still running. Each test first arms an answer, then triggers the
// command, then checks what the answer recorded. When one dialog leads to another, the next answer
// is armed inside the handler of the current one, before the key or click that closes it. The
// recorded contents live in the test's own variables, which the handlers fill by reference.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

// Inspects the next box and presses its OK button.
void AnswerNextBox(QWidget& owner, SeenBox& seen, std::function<void()> whileOpen = {}) {
    // `seen` is held by reference and filled only when the box opens, after this function has
    // returned, so it must outlive the wait. `whileOpen` is copied for the same reason.
    WhenNextDialogOpens(owner, [&seen, whileOpen](QDialog& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        ASSERT_NE(box, nullptr) << dialog.metaObject()->className();
        // Recorded before `whileOpen` runs and before the click, since the box may be gone once OK
        // is pressed.
        seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
        if (whileOpen) whileOpen();
        box->button(QMessageBox::Ok)->click();
    });
}

TEST(RealBoxes, MessageBoxHasTheTitleNoIconAndOneOkButton) {
    MainWindow window;
    SeenBox seen;
    AnswerNextBox(window, seen);
    // `seen` is read straight after this call, so the test relies on the box holding trigger()
    // until the armed answer has pressed OK.
    window.findChild<QAction*>(QStringLiteral("aboutAction"))->trigger();
    EXPECT_EQ(seen.title, QStringLiteral("ZYK-ZAZIDUZAVU"));
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // Nine lines, the two empty ones included.
    EXPECT_TRUE(seen.text.startsWith(
        QStringLiteral("logiciel libre de diffusion 'ZYK' version 2.00 - 2007\n"
                       "(adapté à Windows XP)\n\nClub d'Astronomie TALVEN\n")))
        << seen.text.toStdString();
    // split() keeps empty parts, so nine parts mean eight newlines. The start checked above holds
    // four of them and thus covers four lines; five more must follow, and a newline at the very
    // end would make a tenth.
    EXPECT_EQ(seen.text.split(QLatin1Char('\n')).size(), 9);
}

TEST(RealBoxes, ErrorBoxHasTheErrorIconTitleAndFullStop) {
    MainWindow window;
    Type(window, QStringLiteral("dia1t"), QStringLiteral("abc"));
    SeenBox seen;
    AnswerNextBox(window, seen);
    Click(window, QStringLiteral("calculer"));
    EXPECT_EQ(seen.title, QStringLiteral("ZYK-ZAZIDUZAVU"));
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(seen.text,
              QStringLiteral("'abc' n'est pas une valeur en virgule flottante correcte."));
    // The placeholders are still there after the error: the stopped run neither clears them nor
    // puts crosses in their place.
    EXPECT_EQ(ResultCaptions(window), PendingPanel());
}

// The first click leaves a display pending, then the box is opened over it. The wait for "5.00"
// runs inside the answer, so it passes only if the window's timer still fires under a modal box.
TEST(RealBoxes, PendingDisplayFiresWhileABoxIsOpen) {
    MainWindow window;
    Click(window, QStringLiteral("calculer"));
    SeenBox seen;
    // Starts false, so the test also fails if no box opens and the callback never runs.
    bool shownWhileOpen = false;
    AnswerNextBox(window, seen, [&] {
        shownWhileOpen = WaitForCaption(window, QStringLiteral("res10"), QStringLiteral("5.00"));
    });
    window.findChild<QAction*>(QStringLiteral("aboutAction"))->trigger();
    EXPECT_TRUE(shownWhileOpen);
}

// The flags are raised in the callback, after the warning opens and before the run resumes. They
// are sticky, so a run that tested them afterwards without clearing them first would take them for
// a failed calculation.
TEST(RealBoxes, FlagsRaisedWhileTheTubeWarningIsOpenDoNotBreakTheRun) {
    MainWindow window;
    Type(window, QStringLiteral("dist_fst1"), QStringLiteral("150"));
    Type(window, QStringLiteral("dist_fst2"), QStringLiteral("30"));
    SeenBox warning;
    // Stands for whatever the toolkit computes while the box is painted.
    AnswerNextBox(window, warning,
                  [] { std::feraiseexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW); });
    Click(window, QStringLiteral("calculer"));
    EXPECT_TRUE(warning.text.startsWith(QStringLiteral("Le diamètre intérieur du tube")))
        << warning.text.toStdString();
    EXPECT_EQ(warning.icon, QMessageBox::NoIcon);
    // No error box followed the warning: the run went on to its display.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(WaitForCaption(window, QStringLiteral("res10"), QStringLiteral("5.00")));
}

// Gives each test a window and an empty temporary folder for the files it opens or saves.
class RealDialogs : public ::testing::Test {
  protected:
    void SetUp() override {
        // A failed ASSERT in SetUp keeps the test body from running, so no test goes on without
        // its folder.
        ASSERT_TRUE(folder.isValid());
        InitDialogDirectories(window);
    }
    // Declared before the window so that it is destroyed after it: the folder is removed only once
    // the window is gone.
    QTemporaryDir folder;
    MainWindow window;
};

// Checks what the open and save dialogs have in common. A failed ASSERT here leaves only this
// function; the caller's handler goes on and still answers the dialog.
void ExpectZykFilter(QFileDialog& dialog) {
    EXPECT_EQ(dialog.nameFilters(), QStringList{QStringLiteral("Fichier ZYK (.zyk) (*.zyk)")});
    EXPECT_EQ(dialog.defaultSuffix(), QStringLiteral("zyk"));
    EXPECT_EQ(dialog.directory().absolutePath(), QCoreApplication::applicationDirPath());
    // This child name belongs to Qt's own dialog; a native one has no such widget, so the check
    // also shows that Qt's dialog is in use.
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(types, nullptr);
    // The list shows the filter without its "(*.zyk)" pattern, although nameFilters() above
    // returns it whole.
    EXPECT_EQ(types->currentText(), QStringLiteral("Fichier ZYK (.zyk)"));
}

// Types a full path into the dialog's name field and presses Enter, as a user would.
TEST_F(RealDialogs, OpenDialogStartsInTheProgramFolderAndOpensTheChosenFile) {
    const QString path = folder.filePath(QStringLiteral("choisi.zyk"));
    ASSERT_TRUE(WriteDesignFile(path.toStdString(), {{Field::Designation, "Choisi"}}));
    SeenBox loaded;
    WhenNextDialogOpens(window, [&](QDialog& dialog) {
        auto* open = qobject_cast<QFileDialog*>(&dialog);
        ASSERT_NE(open, nullptr);
        EXPECT_EQ(open->objectName(), QStringLiteral("OpenDialog1"));
        EXPECT_EQ(open->acceptMode(), QFileDialog::AcceptOpen);
        ExpectZykFilter(*open);
        // Armed before the path is typed, because the message may open before trigger() gives
        // control back to the test.
        AnswerNextBox(window, loaded);
        TypeFileName(*open, path);
    });
    window.findChild<QAction*>(QStringLiteral("openAction"))->trigger();
    // Loading may go on after the action has returned, so the message and the fields are read only
    // once the run has ended.
    ASSERT_TRUE(WaitForRunEnd(window));
    EXPECT_EQ(loaded.text, QStringLiteral("Fichier chargé avec succès !"));
    EXPECT_EQ(Edit(window, QStringLiteral("designation1t"))->text(), QStringLiteral("Choisi"));
}

// The name is typed without an extension: "nouveau" must end up on disk as "nouveau.zyk", through
// the dialog's default suffix.
TEST_F(RealDialogs, SaveDialogAddsTheSuffixAndAsksBeforeOverwriting) {
    SeenBox saved;
    WhenNextDialogOpens(window, [&](QDialog& dialog) {
        auto* save = qobject_cast<QFileDialog*>(&dialog);
        ASSERT_NE(save, nullptr);
        EXPECT_EQ(save->objectName(), QStringLiteral("SaveDialog1"));
        EXPECT_EQ(save->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_FALSE(save->testOption(QFileDialog::DontConfirmOverwrite));
        ExpectZykFilter(*save);
        AnswerNextBox(window, saved);
        TypeFileName(*save, folder.filePath(QStringLiteral("nouveau")));
    });
    window.findChild<QAction*>(QStringLiteral("saveAsAction"))->trigger();
    EXPECT_EQ(saved.text, QStringLiteral("Fichier enregistré avec succès !"));
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("nouveau.zyk"))));
}

// Three boxes follow one another: the file dialog, the overwrite question, the success message.
// Each answer is armed in the handler of the one before.
TEST_F(RealDialogs, SaveOverAnExistingFileAsksFirstThenReplacesIt) {
    const QString path = folder.filePath(QStringLiteral("ancien.zyk"));
    {
        // The inner block closes the file, so its old bytes are on disk before the dialog looks
        // for it.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("vieux contenu\r\n");
    }
    bool asked = false;
    SeenBox saved;
    WhenNextDialogOpens(window, [&](QDialog& dialog) {
        auto* save = qobject_cast<QFileDialog*>(&dialog);
        ASSERT_NE(save, nullptr);
        WhenNextDialogOpens(window, [&](QDialog& question) {
            auto* box = qobject_cast<QMessageBox*>(&question);
            ASSERT_NE(box, nullptr);
            // Having both a Yes and a No button is what tells the question from a plain message,
            // which has only OK.
            asked =
                box->button(QMessageBox::Yes) != nullptr && box->button(QMessageBox::No) != nullptr;
            if (!asked) {
                box->reject();  // not the question: some other box came first
                return;
            }
            // Must come before the click on Yes, which lets the save go on to its message.
            AnswerNextBox(window, saved);
            box->button(QMessageBox::Yes)->click();
        });
        TypeFileName(*save, path);
    });
    window.findChild<QAction*>(QStringLiteral("saveAsAction"))->trigger();
    EXPECT_TRUE(asked);
    EXPECT_EQ(saved.text, QStringLiteral("Fichier enregistré avec succès !"));
    QFile replaced(path);
    ASSERT_TRUE(replaced.open(QIODevice::ReadOnly));
    // The old content began with other words, so this start proves that the file was rewritten and
    // not kept or appended to.
    EXPECT_TRUE(replaced.readAll().startsWith("ZYK-ZAZIDUZAVU\r\n2.00\r\n"));
}

TEST_F(RealDialogs, CancelledOpenDialogOpensNothing) {
    WhenNextDialogOpens(window, [](QDialog& dialog) { dialog.reject(); });
    window.findChild<QAction*>(QStringLiteral("openAction"))->trigger();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // "." is what the line shows before any calculation, so cancelling has not started one either.
    EXPECT_EQ(Caption(window, QStringLiteral("res10")), QStringLiteral("."));
}

}  // namespace
}  // namespace zyk::ui::test
