// SPDX-License-Identifier: GPL-3.0-or-later
// "Calculer" pressed in the real window: placeholders at once, the seventeen lines after the
// display timer, and what invalid inputs, bad numbers and the tube warning leave on screen.

#include <gtest/gtest.h>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <cfenv>

#include "design_names.h"
#include "results_text.h"
#include "scripted_window.h"

namespace zyk::ui::test {
namespace {

// Presses "calculer" in a window that records its beeps, messages and errors instead of opening
// boxes, and checks the result labels at each stage. A valid run shows placeholders and starts the
// timer found here, whose firing puts up the results. An invalid input or a bad number ends the
// run with the timer idle, while the tube warning only delays it. Tests that need the state during
// a message set the `whileMessageOpen` hook before the click.
QTimer* DisplayTimerOf(QWidget& window) {
    return window.findChild<QTimer*>(QStringLiteral("Timer1"));
}

class Calculate : public ::testing::Test {
  protected:
    ScriptedWindow window;
};

// One expected line: the label's object name and its text, in UTF-8 because of signs such as "°".
struct ShownLine {
    const char* label;
    const char* text;
};

// Lines of the default design whose texts are known beforehand.
const ShownLine kDefaultDesignLines[] = {
    {"res10", "5.00"},   {"res7", "3.7500000 mm"},   {"res8", "6.83 microns"},
    {"res6", "99.0 mm"}, {"res12", "37.5 mm"},       {"res30", "0.66°  (39.4')"},
    {"res31", "100%"},   {"res32", "125x , 2.4 mm"}, {"res33", "55.0 mm"},
};

TEST_F(Calculate, DefaultsShowPlaceholdersAtOnceThenTheSeventeenLines) {
    Click(window, QStringLiteral("calculer"));
    // Read right after the click, before the test lets the event loop run, so the timer cannot
    // have replaced the placeholders yet.
    EXPECT_EQ(ResultCaptions(window), PendingPanel());
    EXPECT_TRUE(DisplayTimerOf(window)->isActive());
    EXPECT_TRUE(window.effects.empty());  // a valid design: no beep, no message

    ASSERT_TRUE(WaitForCaption(window, QStringLiteral("res10"), QStringLiteral("5.00")));
    for (const ShownLine& line : kDefaultDesignLines)
        EXPECT_EQ(Caption(window, QString::fromUtf8(line.label)), QString::fromUtf8(line.text))
            << line.label;
    // Each label shows the line of its own row, and every label still fits its text.
    for (zyk::Caption caption : zyk::kResultLabelsTopToBottom) {
        // The length is passed along with the characters, so the name need not end with a NUL.
        const auto name = zyk::CaptionName(caption);
        QLabel* label =
            Label(window, QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
        SCOPED_TRACE(label->objectName().toStdString());
        // The expected text is computed again from the window's own values and results, which
        // catches a label wired to another row's line even where no text is known beforehand.
        EXPECT_EQ(label->text(),
                  QString::fromStdString(zyk::ResultText(window.State().DesignValues,
                                                         window.State().DesignResults, caption, Presentation{})));
        EXPECT_EQ(label->x(), 268);
        // The left edge is fixed and the width follows the text: a label left at its old width
        // would cut off a longer line.
        EXPECT_EQ(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
        EXPECT_EQ(label->height(), 13);
    }
    // The timer has fired once and stopped; it does not go on refreshing the lines.
    EXPECT_FALSE(DisplayTimerOf(window)->isActive());
}

struct InvalidCase {
    const char* field;
    const char* text;
    const char* message;
};

// Each row changes one field of the default design, so the message can only come from that field.
// For example, 11 is just past the upper bound of 10 that its message quotes.
const InvalidCase kInvalidCases[] = {
    {"dia1t", "0", "Erreur valeur 'Diamètre du miroir primaire' !"},
    {"chanf1t", "11", "Erreur valeur 'Chanfrein du miroir secondaire (0..10)' !"},
    {"dist_adt", "300", "Erreur valeur 'Distance C.' <= 'Distance A.' !"},
    {"cha1at", "19.5", "Erreur valeur 'Champ apparent de l'oculaire' !"},
};

TEST_F(Calculate, InvalidInputBeepsMarksEveryLineAndShowsTheReason) {
    for (const InvalidCase& bad : kInvalidCases) {
        SCOPED_TRACE(bad.field);
        // A new window for each case: recorded effects pile up, and one bad field would spoil the
        // following cases.
        ScriptedWindow fresh;
        Type(fresh, QString::fromUtf8(bad.field), QString::fromUtf8(bad.text));
        std::vector<QString> panelWhileOpen;
        // Takes the panel while the message is up, which proves that the lines are marked before
        // the user reads the reason and not after the box closes.
        fresh.whileMessageOpen = [&](const std::string&) {
            panelWhileOpen = ResultCaptions(fresh);
        };
        Click(fresh, QStringLiteral("calculer"));
        const std::vector<std::string> expected{"beep", std::string("message ") + bad.message};
        EXPECT_EQ(fresh.effects, expected);
        EXPECT_EQ(panelWhileOpen, FailedPanel());
        EXPECT_EQ(ResultCaptions(fresh), FailedPanel());
        EXPECT_FALSE(DisplayTimerOf(fresh)->isActive());  // nothing is displayed later
    }
}

struct BadNumberCase {
    const char* field;
    const char* text;
    const char* box;  // the error box's text, full stop included
};

// The box quotes the text after commas have become points, so "1,5,0" is reported as '1.5.0'. An
// empty field is a bad number too and is quoted as ''.
const BadNumberCase kBadNumbers[] = {
    {"dia1t", "abc", "'abc' n'est pas une valeur en virgule flottante correcte."},
    {"foc1ot", "", "'' n'est pas une valeur en virgule flottante correcte."},
    {"dist_fst3", "1,5,0", "'1.5.0' n'est pas une valeur en virgule flottante correcte."},
};

TEST_F(Calculate, BadNumberShowsTheErrorBoxAndLeavesThePlaceholders) {
    for (const BadNumberCase& bad : kBadNumbers) {
        SCOPED_TRACE(bad.field);
        ScriptedWindow fresh;
        Type(fresh, QString::fromUtf8(bad.field), QString::fromUtf8(bad.text));
        Click(fresh, QStringLiteral("calculer"));
        // The error is the only effect: unlike an out-of-range value, a text that is no number
        // gives no beep.
        const std::vector<std::string> expected{std::string("error ") + bad.box};
        EXPECT_EQ(fresh.effects, expected);
        EXPECT_EQ(ResultCaptions(fresh), PendingPanel());
        EXPECT_FALSE(DisplayTimerOf(fresh)->isActive());
    }
}

TEST_F(Calculate, ProgramGoesOnAfterAnErrorBox) {
    Type(window, QStringLiteral("dia1t"), QStringLiteral("abc"));
    Click(window, QStringLiteral("calculer"));
    ASSERT_EQ(window.errors.size(), 1u);
    Type(window, QStringLiteral("dia1t"), QStringLiteral("300"));
    Click(window, QStringLiteral("calculer"));
    EXPECT_TRUE(WaitForCaption(window, QStringLiteral("res10"), QStringLiteral("5.00")));
    // Still one error, the first: the corrected run has added none.
    EXPECT_EQ(window.errors.size(), 1u);
}

// The typed 150 is half the inner diameter, which the warning quotes doubled, as 300.0mm. Unlike
// the invalid inputs, this message does not end the run.
TEST_F(Calculate, TubeWarningShowsCrossesUntilClosedThenTheResults) {
    Type(window, QStringLiteral("dist_fst1"), QStringLiteral("150"));
    Type(window, QStringLiteral("dist_fst2"), QStringLiteral("30"));
    std::vector<QString> panelWhileOpen;
    // Starts true, so the check below fails if the hook is never called.
    bool timerWhileOpen = true;
    window.whileMessageOpen = [&](const std::string&) {
        panelWhileOpen = ResultCaptions(window);
        timerWhileOpen = DisplayTimerOf(window)->isActive();
    };
    Click(window, QStringLiteral("calculer"));
    ASSERT_EQ(window.messages.size(), 1u);
    // rfind() with position 0 can match only at the very start, so a result of 0 means "begins
    // with". The text is cut before the second diameter, which is not checked.
    EXPECT_EQ(window.messages[0].rfind(
                  "Le diamètre intérieur du tube (300.0mm) est trop petit / au diamètre B. (", 0),
              0u)
        << window.messages[0];
    EXPECT_EQ(panelWhileOpen, FailedPanel());
    EXPECT_FALSE(timerWhileOpen);  // the display counts from the closing of the warning
    EXPECT_TRUE(DisplayTimerOf(window)->isActive());
    ASSERT_TRUE(WaitForCaption(window, QStringLiteral("res10"), QStringLiteral("5.00")));
    // Whole captions are compared, so the "x" within a line such as "125x , 2.4 mm" does not count
    // as a cross.
    for (const QString& caption : ResultCaptions(window)) EXPECT_NE(caption, QStringLiteral("x"));
}

// Here the flags are already up before the click, so the command must not take them for errors of
// its own calculation.
TEST_F(Calculate, FlagsLeftByTheToolkitDoNotFailTheNextCommand) {
    // Stands for floating-point work of Qt between two commands.
    std::feraiseexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    Click(window, QStringLiteral("calculer"));
    EXPECT_TRUE(window.effects.empty());
    EXPECT_TRUE(WaitForCaption(window, QStringLiteral("res10"), QStringLiteral("5.00")));
}

struct SumCase {
    const char* TubeHalfInner;
    const char* caption;
};

// The part of the sum left at its default adds 80: 1170 gives 1250.0, 5 gives 85.0 and 170 gives
// 250.0. In this order the text first shrinks, then grows again.
const SumCase kSums[] = {
    {"1170", "(A. = 1250.0)"},
    {"5", "(A. = 85.0)"},
    {"170", "(A. = 250.0)"},
};

TEST_F(Calculate, Label26KeepsItsRightEdgeWhateverTheSum) {
    for (const SumCase& sum : kSums) {
        SCOPED_TRACE(sum.caption);
        Type(window, QStringLiteral("dist_fst1"), QString::fromUtf8(sum.TubeHalfInner));
        Click(window, QStringLiteral("calculer"));
        QLabel* label26 = Label(window, QStringLiteral("Label26"));
        EXPECT_EQ(label26->text(), QString::fromUtf8(sum.caption));
        // The label is anchored on the right: when the text gets wider, x must go down by as much
        // for the sum to stay at 342.
        EXPECT_EQ(label26->x() + label26->width(), 342);
        EXPECT_EQ(label26->width(), label26->fontMetrics().horizontalAdvance(label26->text()));
        EXPECT_EQ(label26->height(), 13);
        EXPECT_EQ(label26->y(), 136);
    }
    QLabel* label26 = Label(window, QStringLiteral("Label26"));
    Type(window, QStringLiteral("dist_fst1"), QStringLiteral("1170"));
    Click(window, QStringLiteral("calculer"));
    // Kept as a number because the next run moves this same label.
    const int longLeft = label26->x();
    Type(window, QStringLiteral("dist_fst1"), QStringLiteral("170"));
    Click(window, QStringLiteral("calculer"));
    EXPECT_LT(longLeft, label26->x());  // the longer sum reaches further left
}

TEST_F(Calculate, SecondRunKeepsTheScheduleOfThePendingDisplay) {
    QTimer* timer = DisplayTimerOf(window);
    // Caught with less than 250 ms left and still pending. An inactive timer answers -1: on a
    // loaded machine the display may fire before it is seen, and the run is started again.
    int remainingBefore = -1;
    bool caught = false;
    for (int attempt = 0; attempt < 3 && !caught; ++attempt) {
        Click(window, QStringLiteral("calculer"));
        const bool seen = QTest::qWaitFor(
            [&] {
                // -1 is also below 250, so the remaining time alone cannot tell a nearly finished
                // timer from a stopped one; isActive() is asked as well.
                remainingBefore = timer->remainingTime();
                // A timer that has already fired ends the wait too, so a missed attempt is retried
                // at once instead of using up the 5 seconds.
                return !timer->isActive() || remainingBefore < 250;
            },
            5000);
        caught = seen && timer->isActive();
    }
    ASSERT_TRUE(caught);
    Click(window, QStringLiteral("calculer"));
    ASSERT_TRUE(timer->isActive());
    // Restarting the timer would put the full interval back and exceed the time just seen. With
    // 240 ms left before the click, at most 240 may be left after it.
    EXPECT_LE(timer->remainingTime(), remainingBefore);
    EXPECT_TRUE(WaitForCaption(window, QStringLiteral("res10"), QStringLiteral("5.00")));
}

}  // namespace
}  // namespace zyk::ui::test
