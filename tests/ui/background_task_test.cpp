// SPDX-License-Identifier: GPL-3.0-or-later
// BackgroundTask, the one way long work leaves the GUI thread: how a work's end reaches its
// window, the progress its dialog shows, and the threads it runs on, which are not Qt's own.

#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QProgressDialog>
#include <QTest>
#include <QThreadPool>
#include <QWidget>
#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "errors.h"
#include "work/background_task.h"

namespace zyk::ui::test {
namespace {

// Runs `work` to its end and returns the outcome handed to the end callback.
WorkOutcome EndOf(BackgroundTask::Work work, bool stopAsked = false) {
    BackgroundTask task;
    std::optional<WorkOutcome> outcome;
    EXPECT_TRUE(task.Start(std::move(work), [&](const WorkOutcome& o) { outcome = o; }));
    if (stopAsked) task.RequestStop();
    EXPECT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 10000));
    return outcome.value_or(WorkOutcome{WorkOutcome::End::Failed, "no end"});
}

// Every way a work can end reaches the window as one outcome; a failure's text is the error
// box's, and nothing technical is added to it.
TEST(BackgroundTask, EndsCompletedStoppedOrFailedWithItsText) {
    EXPECT_TRUE(EndOf([](const RunControl&) {}).Completed());
    // The core's stop, thrown by a search.
    EXPECT_TRUE(EndOf([](const RunControl&) { throw ECalculationStopped(); }).Stopped());
    // A stop asked while the work went on, though it returned normally.
    EXPECT_TRUE(EndOf(
                    [](const RunControl& control) {
                        while (!control.StopRequested())
                            std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    },
                    true)
                    .Stopped());
    const WorkOutcome failed = EndOf(
        [](const RunControl&) { throw EMathError("Division par zéro en virgule flottante"); });
    ASSERT_TRUE(failed.Failed());
    EXPECT_EQ(failed.failure, "Division par zéro en virgule flottante.");
    // A failure wins over a stop asked meanwhile: an error is never lost.
    EXPECT_TRUE(
        EndOf([](const RunControl&) { throw EMathError("Débordement en virgule flottante"); }, true)
            .Failed());
}

// What a work posts reaches the window in order, also after "Annuler"; once the work is
// superseded, nothing it posts reaches the window, not even what was already on its way, and its
// end says it stopped, though it returned normally or failed.
TEST(BackgroundTask, ASupersededWorksResultsNeverReachTheWindow) {
    struct Case {
        const char* what;
        bool supersede;
        bool fail;
    };
    for (const Case& c : {Case{"stopped", false, false}, Case{"superseded", true, false},
                          Case{"superseded, then failed", true, true}}) {
        SCOPED_TRACE(c.what);
        BackgroundTask task;
        std::vector<int> shown;
        std::optional<WorkOutcome> outcome;
        std::atomic<bool> posted{false}, release{false};
        ASSERT_TRUE(task.Start(
            [&](const RunControl&) {
                for (int i = 0; i < 3; ++i) task.Post([&shown, i] { shown.push_back(i); });
                posted = true;
                while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                task.Post([&shown] { shown.push_back(3); });
                if (c.fail) throw EMathError("Division par zéro en virgule flottante");
            },
            [&](const WorkOutcome& o) { outcome = o; }));
        // Waited for without running the GUI thread's events: the posted calls stay queued.
        while (!posted) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (c.supersede)
            task.Supersede();
        else
            task.RequestStop();
        release = true;
        ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 10000));
        if (c.supersede) {
            EXPECT_TRUE(shown.empty());
            EXPECT_TRUE(outcome->Stopped());
        } else {
            EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3}));
        }
    }
}

// The progress dialog shows the work's own counters: a busy bar until the work tells its
// total, then the share done.
TEST(BackgroundTask, ProgressDialogShowsTheCountersOnceTheTotalIsKnown) {
    QWidget owner;
    owner.show();
    BackgroundTask task;
    task.ShowProgressOver(&owner, QStringLiteral("Tracé des rayons en cours ..."));
    std::atomic<bool> totalTold{false}, release{false};
    bool ended = false;
    task.Start(
        [&](const RunControl& control) {
            control.total->fetch_add(200);
            control.done->fetch_add(50);
            totalTold = true;
            while (!release && !control.StopRequested())
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        },
        [&](const WorkOutcome&) { ended = true; });
    QProgressDialog* dialog = task.ProgressDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->maximum(), 0);  // busy until told
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return dialog->isVisible() && dialog->maximum() == 200; }, 10000));
    EXPECT_EQ(dialog->value(), 50);
    EXPECT_EQ(dialog->labelText(), QStringLiteral("Tracé des rayons en cours ..."));
    release = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 10000));
    EXPECT_FALSE(dialog->isVisible());
    // The next work starts from nothing again.
    release = false;
    totalTold = false;
    task.Start([&](const RunControl& control) { totalTold = control.done->load() == 0; },
               [&](const WorkOutcome&) {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !task.Busy(); }, 10000));
    EXPECT_TRUE(totalTold);
}

// Long works fill ZYK's own pool, not Qt's: Qt still scales a large image on its pool's
// threads meanwhile, at once, instead of waiting for the works to end (which, on Qt's pool,
// froze the window for as long as they ran).
TEST(BackgroundTask, LongWorksLeaveQtsOwnThreadPoolFree) {
    const int works = QThreadPool::globalInstance()->maxThreadCount() + 2;
    std::atomic<bool> release{false};
    std::atomic<int> running{0};
    std::atomic<int> releasedByTest{0};
    std::vector<std::unique_ptr<BackgroundTask>> tasks;
    for (int i = 0; i < works; ++i) {
        tasks.push_back(std::make_unique<BackgroundTask>());
        tasks.back()->Start(
            [&](const RunControl&) {
                ++running;
                // Far longer than the scaling takes; a deadlock would last this long.
                QElapsedTimer waited;
                waited.start();
                while (!release && waited.elapsed() < 20000)
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                if (release) ++releasedByTest;
            },
            [](const WorkOutcome&) {});
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return running == works; }, 10000));
    EXPECT_EQ(QThreadPool::globalInstance()->activeThreadCount(), 0);
    // Big enough that Qt splits the smooth scaling over its pool's threads.
    QImage large(4000, 3000, QImage::Format_ARGB32_Premultiplied);
    large.fill(Qt::darkCyan);
    const QImage scaled = large.scaled(1000, 750, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    release = true;
    EXPECT_EQ(scaled.size(), QSize(1000, 750));
    tasks.clear();  // each waits for its work's end
    // Every work was still waiting when the image was done: the scaling did not wait for them.
    EXPECT_EQ(releasedByTest.load(), works);
}

// Every window shows a failure one way: in the refused colour, its words as written. A plain
// state line stays plain (no "&amp;" for "&"), a rich one escapes them.
TEST(ShowFailure, WritesTheWordsAsWrittenInEitherKindOfLine) {
    const WorkOutcome failed{.end = WorkOutcome::End::Failed, .failure = "Profil & carte < 1."};
    QLabel plain, rich;
    plain.setTextFormat(Qt::PlainText);
    rich.setTextFormat(Qt::RichText);
    const QColor normal = plain.palette().color(QPalette::WindowText);
    ShowFailure(plain, failed);
    ShowFailure(rich, failed);
    EXPECT_EQ(plain.textFormat(), Qt::PlainText);
    EXPECT_EQ(plain.text(), QStringLiteral("Profil & carte < 1."));
    EXPECT_NE(plain.palette().color(QPalette::WindowText), normal);
    EXPECT_EQ(rich.textFormat(), Qt::RichText);
    EXPECT_TRUE(rich.text().contains(QStringLiteral("Profil &amp; carte &lt; 1.")));
    EXPECT_TRUE(rich.text().contains(plain.palette().color(QPalette::WindowText).name()));
}

}  // namespace
}  // namespace zyk::ui::test
