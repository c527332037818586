// SPDX-License-Identifier: GPL-3.0-or-later
// A long calculation in the real window: the progress box, a window that keeps painting, the
// ways to stop the run and what a stopped run leaves, and quitting in the middle of a run.

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstring>
#include <functional>
#include <set>

#include "box_answerer.h"
#include "design_names.h"
#include "scripted_window.h"
#include "work/background_task.h"

namespace zyk::ui::test {
namespace {

// A flat typed to within a picometre of the aperture that limits the eyepiece's field, with
// no chamfer: minutes of searching, far beyond any test.
struct Typed {
    const char* field;
    const char* text;
};
const Typed kSlowDesign[] = {
    {"sec1t", "69.9999999999"}, {"chanf1t", "0"}, {"foc1ot", "40"}, {"cha1at", "100"}};
const Typed kDefaultDesign[] = {
    {"sec1t", "70"}, {"chanf1t", "1"}, {"foc1ot", "12"}, {"cha1at", "82"}};

void TypeAll(QWidget& window, const Typed (&texts)[4]) {
    for (const Typed& typed : texts)
        Type(window, QString::fromUtf8(typed.field), QString::fromUtf8(typed.text));
}

std::vector<QString> EditTexts(QWidget& window) {
    std::vector<QString> texts;
    for (int i = 0; i < zyk::kFieldCount; ++i) {
        const auto name = zyk::FieldName(static_cast<zyk::Field>(i));
        texts.push_back(
            Edit(window, QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())))
                ->text());
    }
    return texts;
}

QTimer* DisplayTimerOf(QWidget& window) {
    return window.findChild<QTimer*>(QStringLiteral("Timer1"));
}

// Counts the paint events of one widget.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
    int paints = 0;
};

struct SeenProgressBox {
    QString title, text, button;
    int barMinimum = -1, barMaximum = -1;
    bool inputHeld = false;         // the user could neither type into a field nor press Calculer
    bool commandsDisabled = false;  // no field, Calculer nor menu command that starts one
    bool quitAvailable = false;     // "Quitter", button and menu
    bool windowPainted = false;
    QString FocalRatio;  // the window's first result line while the box is up
};

// Calls `handle` once, when the progress box is up.
void WhenProgressBoxOpens(QWidget& window, std::function<void(QDialog&)> handle) {
    auto* poll = new QTimer(&window);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [&window, poll, handle] {
        auto* box = window.findChild<QDialog*>(QStringLiteral("ProgressBox"));
        if (!box || !box->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        handle(*box);
    });
    poll->start();
}

// When the progress box opens: notes what it shows, tries to type into a field and to press
// Calculer, asks the main window to repaint and waits for the paint, then stops the run with
// `stop`.
void StopWhenTheBoxOpens(ScriptedWindow& window, SeenProgressBox& seen,
                         std::function<void(QDialog&)> stop, QElapsedTimer& stoppedAt) {
    WhenProgressBoxOpens(window, [&window, &seen, stop, &stoppedAt](QDialog& box) {
        seen.title = box.windowTitle();
        if (auto* text = box.findChild<QLabel*>()) seen.text = text->text();
        if (auto* button = box.findChild<QPushButton*>()) seen.button = button->text();
        if (auto* bar = box.findChild<QProgressBar*>()) {
            seen.barMinimum = bar->minimum();
            seen.barMaximum = bar->maximum();
        }
        QLineEdit* diameter = Edit(window, QStringLiteral("dia1t"));
        const QString before = diameter->text();
        QTest::keyClicks(diameter, QStringLiteral("9"));
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("calculer")),
                          Qt::LeftButton);
        seen.inputHeld = diameter->text() == before && window.effects.empty();
        seen.commandsDisabled =
            !diameter->isEnabled() &&
            !window.findChild<QPushButton*>(QStringLiteral("calculer"))->isEnabled();
        for (const char* action : {"openAction", "saveAction", "saveAsAction"})
            seen.commandsDisabled =
                seen.commandsDisabled &&
                !window.findChild<QAction*>(QString::fromUtf8(action))->isEnabled();
        seen.quitAvailable =
            window.findChild<QPushButton*>(QStringLiteral("annuler"))->isEnabled() &&
            window.findChild<QAction*>(QStringLiteral("quitAction"))->isEnabled();
        seen.FocalRatio = Caption(window, QStringLiteral("res10"));
        QLabel* SphereSagitta = Label(window, QStringLiteral("res1"));
        PaintCounter counter(SphereSagitta);
        SphereSagitta->update();
        seen.windowPainted = QTest::qWaitFor([&] { return counter.paints > 0; }, 5000);
        stoppedAt.start();
        stop(box);
    });
}

struct StopWay {
    const char* name;
    std::function<void(QDialog&)> stop;
};

const StopWay kStopWays[] = {
    {"Annuler",
     [](QDialog& box) {
         QTest::mouseClick(box.findChild<QPushButton*>(QStringLiteral("annulerCalcul")),
                           Qt::LeftButton);
     }},
    {"Escape", [](QDialog& box) { QTest::keyClick(&box, Qt::Key_Escape); }},
    {"closing the box", [](QDialog& box) { box.close(); }},
    // A keyboard user whose desktop left the focus in the main window: the key goes to its
    // focused control, as typed.
    {"Escape in the main window",
     [](QDialog& box) {
         QWidget* main = box.parentWidget()->window();
         QApplication::setActiveWindow(main);
         EXPECT_EQ(QApplication::activeWindow(), main);
         QWidget* focused = main->focusWidget() ? main->focusWidget() : main;
         QTest::keyClick(focused, Qt::Key_Escape);
     }},
};

TEST(LongRun, ProgressBoxShowsWhileTheWindowPaintsAndStoppingLeavesEveryLineCrossed) {
    for (const StopWay& way : kStopWays) {
        SCOPED_TRACE(way.name);
        ScriptedWindow window;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        TypeAll(window, kSlowDesign);
        const std::vector<QString> textsBefore = EditTexts(window);
        SeenProgressBox seen;
        QElapsedTimer stoppedAt;
        StopWhenTheBoxOpens(window, seen, way.stop, stoppedAt);

        Click(window, QStringLiteral("calculer"));  // returns when the run has ended

        ASSERT_TRUE(stoppedAt.isValid()) << "no progress box";
        // Generous: the searches poll the flag many times a millisecond.
        EXPECT_LT(stoppedAt.elapsed(), 3000);
        EXPECT_EQ(seen.title, QStringLiteral("ZYK-ZAZIDUZAVU"));
        EXPECT_EQ(seen.text, QStringLiteral("Calcul en cours ..."));
        EXPECT_EQ(seen.button, QStringLiteral("Annuler"));
        EXPECT_EQ(seen.barMinimum, 0);
        EXPECT_EQ(seen.barMaximum, 0);
        EXPECT_TRUE(seen.inputHeld);
        EXPECT_TRUE(seen.commandsDisabled);
        EXPECT_TRUE(seen.quitAvailable);
        EXPECT_TRUE(seen.windowPainted);
        EXPECT_EQ(seen.FocalRatio, QStringLiteral("Calcul"));

        EXPECT_EQ(window.effects, std::vector<std::string>{"message Calcul interrompu."});
        EXPECT_TRUE(window.errors.empty());
        EXPECT_EQ(ResultCaptions(window), FailedPanel());
        EXPECT_EQ(EditTexts(window), textsBefore);
        EXPECT_FALSE(DisplayTimerOf(window)->isActive());
        EXPECT_FALSE(window.Background().Busy());
        // Everything is back for the next command.
        EXPECT_TRUE(Edit(window, QStringLiteral("dia1t"))->isEnabled());
        EXPECT_TRUE(window.findChild<QAction*>(QStringLiteral("openAction"))->isEnabled());
    }
}

TEST(LongRun, RunAfterAStoppedOneGivesWhatAFreshProgramGives) {
    ScriptedWindow window;
    window.show();
    TypeAll(window, kSlowDesign);
    SeenProgressBox seen;
    QElapsedTimer stoppedAt;
    StopWhenTheBoxOpens(window, seen, kStopWays[0].stop, stoppedAt);
    Click(window, QStringLiteral("calculer"));
    ASSERT_EQ(window.messages, std::vector<std::string>{"Calcul interrompu."});

    TypeAll(window, kDefaultDesign);
    Click(window, QStringLiteral("calculer"));
    ASSERT_TRUE(WaitForCaption(window, QStringLiteral("res10"), QStringLiteral("5.00")));

    const CalculerRun freshRun = RunCalculer();
    ASSERT_EQ(freshRun.outcome, zyk::RunOutcome::Shown);
    const zyk::CalculationState& fresh = freshRun.state;
    std::vector<QString> freshCaptions;
    for (zyk::Caption caption : zyk::kResultLabelsTopToBottom)
        freshCaptions.push_back(QString::fromStdString(freshRun.Line(caption)));
    EXPECT_EQ(ResultCaptions(window), freshCaptions);
    EXPECT_EQ(
        std::memcmp(&window.State().DesignValues, &fresh.DesignValues, sizeof fresh.DesignValues),
        0);
    EXPECT_EQ(std::memcmp(&window.State().DesignResults, &fresh.DesignResults,
                          sizeof fresh.DesignResults),
              0);
}

TEST(LongRun, DisplayDueDuringARunWaitsForItsEndAndAStopCancelsIt) {
    ScriptedWindow window;
    window.show();
    Click(window, QStringLiteral("calculer"));  // the default design: display due in 350 ms
    ASSERT_TRUE(DisplayTimerOf(window)->isActive());
    TypeAll(window, kSlowDesign);
    // The display must not read the records the worker is writing: the first line stays
    // "Calcul" until the run has ended.
    std::vector<QString> res10Seen;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout,
                     [&] { res10Seen.push_back(Caption(window, QStringLiteral("res10"))); });
    watch.start(20);
    SeenProgressBox seen;
    QElapsedTimer stoppedAt;
    StopWhenTheBoxOpens(window, seen, kStopWays[0].stop, stoppedAt);
    Click(window, QStringLiteral("calculer"));
    watch.stop();
    ASSERT_TRUE(stoppedAt.isValid()) << "no progress box";
    ASSERT_FALSE(res10Seen.empty());
    // "Calcul" while the run goes on, then the stop's "x": never a figure of the records.
    EXPECT_EQ(res10Seen.front(), QStringLiteral("Calcul"));
    for (const QString& seen : res10Seen)
        EXPECT_TRUE(seen == QStringLiteral("Calcul") || seen == QStringLiteral("x"))
            << seen.toStdString();
    // A fixed pause on purpose: what is tested is that the 350 ms display timer, once its delay
    // has passed, shows nothing after the stop. No state tells of a timer that did not fire.
    QTest::qWait(400);  // longer than the display's delay
    EXPECT_EQ(ResultCaptions(window), FailedPanel());
}

TEST(LongRun, OpenThenStoppedKeepsTheFileTexts) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("lent.zyk"));
    ASSERT_TRUE(WriteDesignFile(path.toStdString(), {{Field::Designation, "Lent"},
                                                     {Field::MinorAxis, "69.9999999999"},
                                                     {Field::Chamfer, "0"},
                                                     {Field::EyepieceFocal, "40"},
                                                     {Field::EyepieceField, "100"}}));
    ScriptedWindow window;
    window.show();
    window.openAnswers.push_back(path.toStdString());
    SeenProgressBox seen;
    QElapsedTimer stoppedAt;
    StopWhenTheBoxOpens(window, seen, kStopWays[0].stop, stoppedAt);
    Choose(window, QStringLiteral("openAction"));
    const std::vector<std::string> expected{"open dialog", "message Fichier chargé avec succès !",
                                            "message Calcul interrompu."};
    EXPECT_EQ(window.effects, expected);
    EXPECT_EQ(Edit(window, QStringLiteral("sec1t"))->text(), QStringLiteral("69.9999999999"));
    EXPECT_EQ(Edit(window, QStringLiteral("designation1t"))->text(), QStringLiteral("Lent"));
    EXPECT_EQ(ResultCaptions(window), FailedPanel());
}

// The program's event loop until something ends it; 3 when nothing has within 20 s.
int ExecUntilQuit() {
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(3); });
    watchdog.start(20000);
    return QApplication::exec();
}

struct QuitWay {
    const char* name;
    std::function<void(MainWindow&)> act;
};

TEST(LongRun, QuitterOrClosingDuringARunEndsTheProgramWithoutTheStopMessage) {
    const QuitWay ways[] = {
        {"menu",
         [](MainWindow& w) { w.findChild<QAction*>(QStringLiteral("quitAction"))->trigger(); }},
        {"close", [](MainWindow& w) { w.close(); }},
    };
    for (const QuitWay& way : ways) {
        SCOPED_TRACE(way.name);
        ScriptedWindow window;
        window.show();
        TypeAll(window, kSlowDesign);
        bool quitDuringRun = false;
        QTimer::singleShot(0, &window, [&] { window.CalculateCommand(); });
        // Before the progress box: the run has only just started.
        QTimer::singleShot(200, &window, [&] {
            quitDuringRun = window.Background().Busy();
            way.act(window);
        });
        EXPECT_EQ(ExecUntilQuit(), 0);
        EXPECT_TRUE(quitDuringRun);
        EXPECT_FALSE(window.Background().Busy());
        EXPECT_TRUE(window.messages.empty());
        EXPECT_TRUE(window.errors.empty());
    }
}

// Once the progress box is up, the window manager's close of the main window and a click on
// its "Quitter" still end the program: the box holds the user's input, not the window's close.
TEST(LongRun, ClosingOrQuitterWhileTheProgressBoxIsUpEndsTheProgram) {
    const QuitWay ways[] = {
        {"window manager", [](MainWindow& w) { w.windowHandle()->close(); }},
        {"Quitter button",
         [](MainWindow& w) {
             QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("annuler")),
                               Qt::LeftButton);
         }},
    };
    for (const QuitWay& way : ways) {
        SCOPED_TRACE(way.name);
        ScriptedWindow window;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        TypeAll(window, kSlowDesign);
        bool boxUp = false, noModalWindow = false;
        QTimer::singleShot(0, &window, [&] { window.CalculateCommand(); });
        WhenProgressBoxOpens(window, [&](QDialog&) {
            boxUp = true;
            // Under a modal window the platform drops the window manager's close of the others.
            noModalWindow = QGuiApplication::modalWindow() == nullptr;
            way.act(window);
        });
        EXPECT_EQ(ExecUntilQuit(), 0);
        EXPECT_TRUE(boxUp);
        EXPECT_TRUE(noModalWindow);
        EXPECT_FALSE(window.Background().Busy());
        EXPECT_TRUE(window.messages.empty());
        EXPECT_TRUE(window.errors.empty());
    }
}

}  // namespace
}  // namespace zyk::ui::test
