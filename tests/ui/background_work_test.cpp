// SPDX-License-Identifier: GPL-3.0-or-later
// The one way the windows work in the background: the tube warning's box holds back the effects
// after it, only completed runs reach the windows beside the main one, and a hidden window works
// only once it is shown again.

#include <gtest/gtest.h>
#include <QAction>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <map>
#include <new>
#include <stdexcept>

#include "box_answerer.h"
#include "chooser/stock_chooser_window.h"
#include "errors.h"
#include "illumination/illumination_window.h"
#include "scripted_window.h"
#include "trace_error.h"
#include "work/background_task.h"

namespace zyk::ui::test {
namespace {

QTimer* DisplayTimerOf(QWidget& window) {
    return window.findChild<QTimer*>(QStringLiteral("Timer1"));
}

// A work's failure reaches the user as a written French message of the program: its own
// errors as they are, anything else (a library's English text, memory exhausted) never.
TEST(BackgroundWork, AFailureSaysOnlyTheProgramsOwnMessages) {
    const struct {
        std::function<void()> fault;
        std::string says;
    } cases[] = {
        {[] { throw EMathError("Débordement en virgule flottante"); },
         "Débordement en virgule flottante."},
        {[] { throw analysis::ETraceError(analysis::TraceFault::FlatOutOfReach); },
         "Tracé des rayons impossible : le miroir secondaire doit se trouver entre le primaire "
         "et le foyer."},
        {[] { throw std::bad_alloc(); }, "Mémoire insuffisante : l'opération est abandonnée."},
        {[] { throw std::invalid_argument("star off the sky"); },
         "Erreur interne du programme : l'opération est abandonnée."},
        {[] { (void)std::map<int, int>().at(1); },
         "Erreur interne du programme : l'opération est abandonnée."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        BackgroundTask task;
        std::optional<WorkOutcome> outcome;
        ASSERT_TRUE(task.Start([&](const RunControl&) { c.fault(); },
                               [&](const WorkOutcome& ended) { outcome = ended; }));
        ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 10000));
        EXPECT_TRUE(outcome->Failed());
        EXPECT_EQ(outcome->failure, c.says);
    }
}

TEST(BackgroundWork, TubeWarningBoxHoldsBackTheEffectsAfterItUntilClosed) {
    MainWindow window;
    window.show();
    int completed = 0;
    QObject::connect(&window, &MainWindow::designCompleted, [&] { ++completed; });
    Type(window, QStringLiteral("dist_fst1"), QStringLiteral("150"));
    Type(window, QStringLiteral("dist_fst2"), QStringLiteral("30"));
    QString text;
    std::vector<QString> panelWhileOpen;
    bool timerWhileOpen = true, runWhileOpen = false;
    int completedWhileOpen = -1;
    WhenNextDialogOpens(window, [&](QDialog& box) {
        if (auto* message = qobject_cast<QMessageBox*>(&box)) text = message->text();
        panelWhileOpen = ResultCaptions(window);              // the "x" written before the box
        timerWhileOpen = DisplayTimerOf(window)->isActive();  // the display, enabled after it
        runWhileOpen = window.RunGoingOn();
        completedWhileOpen = completed;
        box.accept();
    });
    Click(window, QStringLiteral("calculer"));
    EXPECT_TRUE(text.startsWith(QStringLiteral("Le diamètre intérieur du tube")))
        << text.toStdString();
    EXPECT_EQ(panelWhileOpen, FailedPanel());
    EXPECT_FALSE(timerWhileOpen);
    EXPECT_TRUE(runWhileOpen);
    EXPECT_EQ(completedWhileOpen, 0);
    // Once closed: the display is due, and the run counts as completed (shown with a warning).
    EXPECT_TRUE(DisplayTimerOf(window)->isActive());
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(WaitForCaption(window, QStringLiteral("res10"), QStringLiteral("5.00")));
}

TEST(BackgroundWork, AStoppedRunAndAHiddenWindowComputeNothingUntilShown) {
    ScriptedWindow window;
    window.show();
    Click(window, QStringLiteral("calculer"));
    Choose(window, QStringLiteral("chooseSecondaryAction"));
    Choose(window, QStringLiteral("fieldIlluminationAction"));
    auto* chooser = window.findChild<StockChooserWindow*>(QStringLiteral("ChoixSecondaire"));
    auto* plot = window.findChild<IlluminationWindow*>(QStringLiteral("EclairementChamp"));
    ASSERT_TRUE(chooser && plot);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chooser->Ready() && plot->Ready(); }, 30000));
    const int tables = chooser->TablesComputed(), traces = plot->TracesComputed();
    const double edge = plot->Report()->edge.least;

    // A slow design stopped: nothing is announced, so nothing starts beside.
    Type(window, QStringLiteral("sec1t"), QStringLiteral("69.99999999"));
    Type(window, QStringLiteral("chanf1t"), QStringLiteral("0"));
    Type(window, QStringLiteral("foc1ot"), QStringLiteral("40"));
    Type(window, QStringLiteral("cha1at"), QStringLiteral("100"));
    int completed = 0;
    QObject::connect(&window, &MainWindow::designCompleted, [&] { ++completed; });
    CancelWhenTheProgressDialogIsUp(window);
    Click(window, QStringLiteral("calculer"));
    ASSERT_EQ(window.messages, std::vector<std::string>{"Calcul interrompu."});
    EXPECT_EQ(completed, 0);
    // A window handed a design starts on it at once (Ready() false): neither did.
    EXPECT_TRUE(chooser->Ready());
    EXPECT_TRUE(plot->Ready());

    // Hidden, they keep still while the main window completes another design.
    chooser->close();
    plot->close();
    Type(window, QStringLiteral("sec1t"), QStringLiteral("70"));
    Type(window, QStringLiteral("chanf1t"), QStringLiteral("1"));
    Type(window, QStringLiteral("cha1at"), QStringLiteral("82"));
    Click(window, QStringLiteral("calculer"));
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(chooser->Ready());
    EXPECT_TRUE(plot->Ready());
    EXPECT_EQ(chooser->TablesComputed(), tables);
    EXPECT_EQ(plot->TracesComputed(), traces);

    // Shown again, each catches up with that design, once.
    Choose(window, QStringLiteral("chooseSecondaryAction"));
    Choose(window, QStringLiteral("fieldIlluminationAction"));
    EXPECT_FALSE(chooser->Ready());
    EXPECT_FALSE(plot->Ready());
    ASSERT_TRUE(QTest::qWaitFor([&] { return chooser->Ready() && plot->Ready(); }, 30000));
    EXPECT_EQ(chooser->TablesComputed(), tables + 1);
    EXPECT_EQ(plot->TracesComputed(), traces + 1);
    EXPECT_LT(plot->Report()->edge.least, edge);  // the 40 mm eyepiece's edge is darker
}

TEST(BackgroundWork, ProgressDialogWaitsWhileABoxOfTheRunIsOpen) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("lent.zyk"));
    ASSERT_TRUE(WriteDesignFile(path.toStdString(), {{Field::Designation, "Lent"},
                                                     {Field::MinorAxis, "69.99999999"},
                                                     {Field::Chamfer, "0"},
                                                     {Field::EyepieceFocal, "40"},
                                                     {Field::EyepieceField, "100"}}));
    MainWindow window;
    window.show();
    bool progressWhileOpen = true;
    QString text;
    WhenNextDialogOpens(window, [&](QDialog& box) {
        if (auto* message = qobject_cast<QMessageBox*>(&box)) text = message->text();
        // Longer than the dialog's delay: the calculation goes on behind the box meanwhile.
        QTest::qWait(2 * BackgroundTask::kProgressDelayMs);
        QProgressDialog* progress = window.Background().ProgressDialog();
        progressWhileOpen = progress && progress->isVisible();
        box.accept();
    });
    window.OpenDesignFile(path.toStdString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !text.isEmpty(); }, 20000));
    EXPECT_EQ(text, QStringLiteral("Fichier chargé avec succès !"));
    EXPECT_FALSE(progressWhileOpen);
    // Closed: the progress dialog comes after its delay, and stops the run.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QProgressDialog* progress = window.Background().ProgressDialog();
            return progress && progress->isVisible();
        },
        20000));
    QString stopMessage;
    WhenNextDialogOpens(window, [&](QDialog& box) {
        if (auto* message = qobject_cast<QMessageBox*>(&box)) stopMessage = message->text();
        box.accept();
    });
    QTest::mouseClick(window.Background().ProgressDialog()->findChild<QPushButton*>(
                          QStringLiteral("annulerCalcul")),
                      Qt::LeftButton);
    ASSERT_TRUE(WaitForRunEnd(window));
    EXPECT_EQ(stopMessage, QStringLiteral("Calcul interrompu."));
    EXPECT_EQ(ResultCaptions(window), FailedPanel());
}

}  // namespace
}  // namespace zyk::ui::test
