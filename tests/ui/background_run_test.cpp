// The worker of the window's commands on its own: a command run through the relay leaves the
// same effects in the same order as a plain call, the work's thread computes as the GUI thread
// does, errors come back to the caller, and the progress box stops a long work.

#include <gtest/gtest.h>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QWidget>
#include <atomic>
#include <cfenv>
#include <cfloat>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <thread>
#include <typeinfo>

#include "background_run.h"
#include "calculation.h"
#include "errors.h"
#include "form_relay.h"
#include "recording_form.h"

namespace zyk::ui::test {
namespace {

using Texts = std::map<zyk::Field, std::string>;

// One design to run both ways; `texts` holds only the fields that differ from the defaults, so an
// empty map runs the default design.
struct RelayCase {
    const char* name;
    Texts texts;
};

// Every way a run ends, the tube warning in its middle included.
const RelayCase kRelayCases[] = {
    {"default", {}},
    {"tube warning", {{zyk::Field::dist_fst1, "150"}, {zyk::Field::dist_fst2, "30"}}},
    {"edge search", {{zyk::Field::foc1ot, "40"}, {zyk::Field::cha1at, "100"}}},
    {"invalid", {{zyk::Field::dist_adt, "300"}}},
    {"too small", {{zyk::Field::sec1t, "40"}}},
    {"bad number", {{zyk::Field::foc1ot, "abc"}}},
};

// Records the thread each effect came from, besides the effects.
class ThreadCheckingForm : public zyk::test::RecordingForm {
  public:
    void SetCaption(zyk::Caption caption, const std::string& text) override {
        // Checked before recording, and gathered with |= so that one call from a wrong thread is
        // not forgotten after later correct ones.
        offGuiThread |= QThread::currentThread() != qApp->thread();
        RecordingForm::SetCaption(caption, text);
    }
    void ShowMessage(const std::string& text) override {
        offGuiThread |= QThread::currentThread() != qApp->thread();
        RecordingForm::ShowMessage(text);
    }
    bool offGuiThread = false;
};

// Runs each case twice, once by a direct call and once through the relay on the work's thread,
// with separate states and forms, then compares effects, error text and results. The same runner
// serves all cases, so it must also be usable again after a run that threw.
TEST(BackgroundRun, RelayedRunLeavesTheEffectsAndRecordsOfAPlainCall) {
    QWidget owner;
    BackgroundRun run(&owner);
    for (const RelayCase& relayCase : kRelayCases) {
        SCOPED_TRACE(relayCase.name);
        zyk::CalculationState plainState, relayedState;
        zyk::test::RecordingForm plain;
        ThreadCheckingForm relayed;
        // SetText records an effect, so both forms get the same calls and their lists start out
        // equal.
        for (const auto& [field, text] : relayCase.texts) {
            plain.SetText(field, text);
            relayed.SetText(field, text);
        }
        // Empty means no ZykError was caught, so the comparison also notices when only one of the
        // two runs throws.
        std::string plainError, relayedError;
        try {
            zyk::calculer1Click(plainState, plain);
        } catch (const zyk::ZykError& error) {
            plainError = error.what();
        }
        FormRelay relay(run, relayed);
        try {
            run.Run([&] { zyk::calculer1Click(relayedState, relay); });
        } catch (const zyk::ZykError& error) {
            relayedError = error.what();
        }
        EXPECT_EQ(relayed.effects, plain.effects);
        EXPECT_EQ(relayedError, plainError);
        EXPECT_FALSE(relayed.offGuiThread);
        // Compares the bytes, not the values: even a last-bit difference in a result, or 0 against
        // -0, fails.
        EXPECT_EQ(std::memcmp(&relayedState.DesignResults, &plainState.DesignResults,
                              sizeof plainState.DesignResults),
                  0);
    }
}

TEST(BackgroundRun, WorkStartsWithNoFlagsRaisedAndExtendedPrecision) {
    QWidget owner;
    BackgroundRun run(&owner);
    // fetestexcept does not return a negative value here, so -1 left over would show that the work
    // never ran.
    int flagsInWork = -1;
    bool extended = false;
    // Flags the GUI thread leaves raised would fail the work's first store.
    std::feraiseexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    run.Run([&] {
        flagsInWork = std::fetestexcept(FE_ALL_EXCEPT);
        // volatile makes the sum happen at run time, under the thread's own precision setting.
        // With a 64-bit significand LDBL_EPSILON is 2^-63, and 1 + 2^-63 differs from 1; rounded
        // to 53 bits the sum is 1 again.
        volatile long double one = 1, epsilon = LDBL_EPSILON;
        extended = one + epsilon != one;  // false under double precision control
    });
    // Clears the flags raised above on this thread, so that they do not leak into later tests.
    std::feclearexcept(FE_ALL_EXCEPT);
    EXPECT_EQ(flagsInWork, 0);
    EXPECT_TRUE(extended);
}

struct ThrowCase {
    const char* name;
    std::function<void()> raise;
    const std::type_info& type;
};

// Throws each error both straight from the work and from inside a GUI call the work makes, six
// runs in all. In the second form the error has to travel from the GUI thread back to the work,
// and from there to the caller of Run.
TEST(BackgroundRun, WhatTheWorkOrAGuiCallThrowsReachesTheCaller) {
    const ThrowCase cases[] = {
        {"conversion", [] { throw zyk::EConvertError("'a'"); }, typeid(zyk::EConvertError)},
        {"math", [] { throw zyk::EMathError("Débordement"); }, typeid(zyk::EMathError)},
        {"stop", [] { throw zyk::ECalculationStopped(); }, typeid(zyk::ECalculationStopped)},
    };
    QWidget owner;
    BackgroundRun run(&owner);
    for (const ThrowCase& throwCase : cases) {
        for (const bool inGuiCall : {false, true}) {
            SCOPED_TRACE(std::string(throwCase.name) + (inGuiCall ? " in a GUI call" : ""));
            try {
                run.Run([&] {
                    if (inGuiCall)
                        run.OnGuiThread(throwCase.raise);
                    else
                        throwCase.raise();
                });
                // Without this, an error swallowed on the way would let the test pass.
                ADD_FAILURE() << "nothing thrown";
            } catch (const std::exception& error) {
                // typeid on the reference gives the type actually thrown, so an error sliced to a
                // base class on its way fails here.
                EXPECT_EQ(typeid(error), throwCase.type);
            }
            EXPECT_FALSE(run.Busy());
        }
    }
}

// A work that lasts until it is told to stop, calling the GUI now and then.
void UntilStopped(BackgroundRun& run, std::atomic<int>& calls) {
    // The stop flag is the only normal way out of this loop; a test that uses it must ask for the
    // stop or destroy the runner.
    while (!run.StopFlag().load()) {
        run.OnGuiThread([&] { ++calls; });
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    throw zyk::ECalculationStopped();
}

// Follows one work from Start to the cancel button. The waits run the GUI thread's events, which
// the work's calls, the progress box and the end callback all depend on.
TEST(BackgroundRun, StartReturnsAtOnceAndTheProgressBoxStopsTheWork) {
    QWidget owner;
    owner.show();
    BackgroundRun run(&owner);
    std::atomic<int> calls{0};
    bool done = false;
    std::exception_ptr failure;
    run.Start([&] { UntilStopped(run, calls); },
              [&](std::exception_ptr thrown) {
                  // The end is reported on the GUI thread, so `done` and `failure` can be plain
                  // variables.
                  EXPECT_EQ(QThread::currentThread(), qApp->thread());
                  failure = thrown;
                  done = true;
              });
    // No events have been processed since Start, so the end cannot have been reported yet.
    EXPECT_TRUE(run.Busy());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return run.ProgressBox() && run.ProgressBox()->isVisible(); }, 5000));
    EXPECT_GT(calls.load(), 0);  // the GUI calls went on meanwhile
    EXPECT_FALSE(done);
    run.ProgressBox()->findChild<QPushButton*>(QStringLiteral("annulerCalcul"))->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    EXPECT_FALSE(run.Busy());
    EXPECT_FALSE(run.ProgressBox()->isVisible());
    // Must hold before the next line, because rethrowing a null exception_ptr is undefined.
    ASSERT_TRUE(failure);
    EXPECT_THROW(std::rethrow_exception(failure), zyk::ECalculationStopped);
}

// Destroys the runner in the middle of a work and checks that the work has ended by the time the
// destructor returns, without its end callback being called.
TEST(BackgroundRun, DestroyedWhileBusyStopsTheWorkAndWaitsForIt) {
    QWidget owner;
    auto run = std::make_unique<BackgroundRun>(&owner);
    std::atomic<int> calls{0};
    bool done = false;
    std::atomic<bool> workEnded{false};
    // The work holds the raw pointer because reset() empties the unique_ptr before deleting the
    // runner; going through `run` would then dereference null while the work is still stopping.
    run->Start(
        [&, raw = run.get()] {
            try {
                UntilStopped(*raw, calls);
            } catch (...) {
                // Noted before rethrowing, so the runner still receives the stop as it would from
                // any work.
                workEnded = true;
                throw;
            }
        },
        [&](std::exception_ptr) { done = true; });
    // Gives the work time to start and handles its GUI calls meanwhile.
    QTest::qWait(20);
    run.reset();
    // Read straight after reset() with no wait between, so it holds only if the destructor itself
    // waited.
    EXPECT_TRUE(workEnded.load());
    EXPECT_FALSE(done);  // nobody is left to tell
}

}  // namespace
}  // namespace zyk::ui::test
