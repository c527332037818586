// SPDX-License-Identifier: GPL-3.0-or-later
// Items run on several threads: the lowest item that ends the run or throws decides, whatever
// the number of threads and the order in time; a stop request ends the run; every thread
// computes in the caller's floating-point environment with no flag raised; a thread that
// cannot start leaves the same results.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <fpu_control.h>
#include <atomic>
#include <cfenv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "parallel_items.h"
#include "work_pool.h"

namespace zyk {
namespace {

// Waits until `flag` is set, for a few seconds at most: a test that goes wrong fails instead
// of hanging.
void WaitFor(const std::atomic<bool>& flag) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!flag.load() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
}

// A value whose bits depend on the index and on the floating-point environment.
long double Value(std::int64_t i) {
    volatile long double x = static_cast<long double>(i) + 1;
    return 1.0L / x + sqrtl(x);
}

struct ChunkAndThreads {
    std::int64_t chunk;
    unsigned threads;
};

std::vector<ChunkAndThreads> Settings() {
    std::vector<ChunkAndThreads> out;
    for (std::int64_t chunk : {1, 7, 512})
        for (unsigned threads : {1u, 2u, 8u}) out.push_back({chunk, threads});
    return out;
}

// The lowest item that returns false ends the run, even when a higher one returned false
// earlier in time, and an item that throws above it does not matter: the outcome and every
// result below it are those of running the items one by one.
TEST(ParallelItems, TheLowestItemThatEndsTheRunDecidesOnAnyThreadCount) {
    constexpr std::int64_t kCount = 6000, kEnd = 2500, kLaterEnd = 2600, kThrows = 2700;
    std::vector<long double> expected(kEnd + 1);
    for (std::int64_t i = 0; i <= kEnd; ++i) expected[i] = Value(i);

    for (const auto [chunk, threads] : Settings()) {
        SCOPED_TRACE("chunk " + std::to_string(chunk) + ", threads " + std::to_string(threads));
        std::vector<long double> results(kCount, -1);
        std::atomic<bool> laterEnded{false};
        const ItemsOutcome outcome = RunItems(
            kCount,
            [&](std::int64_t i) {
                // On several threads, the higher items end the run first in time.
                if (i == kEnd && threads > 1) WaitFor(laterEnded);
                results[i] = Value(i);
                if (i == kLaterEnd) laterEnded = true;
                if (i == kThrows) throw std::runtime_error("above the end");
                return i != kEnd && i != kLaterEnd;
            },
            {.threads = threads}, chunk);
        EXPECT_EQ(outcome.end, kEnd);
        EXPECT_FALSE(outcome.stopped);
        EXPECT_GE(outcome.ran, static_cast<std::uint64_t>(kEnd + 1));
        for (std::int64_t i = 0; i <= kEnd; ++i)
            ASSERT_EQ(std::memcmp(&results[i], &expected[i], 10), 0) << "item " << i;
        if (threads == 1) {
            EXPECT_EQ(outcome.ran, static_cast<std::uint64_t>(kEnd + 1));
            EXPECT_EQ(results[kEnd + 1], -1);  // nothing ran past the end
        }
    }
}

// The exception of the lowest item that throws comes back to the caller, even when a higher
// item threw first in time; the other threads stop taking items.
TEST(ParallelItems, TheLowestItemsExceptionIsRethrownAndTheOthersStop) {
    constexpr std::int64_t kCount = 1'000'000'000, kFirst = 3000, kEarlier = 5000;
    for (const auto [chunk, threads] : Settings()) {
        SCOPED_TRACE("chunk " + std::to_string(chunk) + ", threads " + std::to_string(threads));
        std::atomic<bool> higherThrew{false};
        std::atomic<std::int64_t> highest{-1};
        try {
            RunItems(
                kCount,
                [&](std::int64_t i) {
                    std::int64_t seen = highest.load();
                    while (i > seen && !highest.compare_exchange_weak(seen, i)) {
                    }
                    if (i == kFirst) {
                        if (threads > 1) WaitFor(higherThrew);
                        throw std::runtime_error("lowest");
                    }
                    if (i == kEarlier) {
                        higherThrew = true;
                        throw std::logic_error("higher");
                    }
                    return true;
                },
                {.threads = threads}, chunk);
            ADD_FAILURE() << "nothing thrown";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "lowest");
        } catch (const std::logic_error& e) {
            ADD_FAILURE() << "the higher item's exception came back: " << e.what();
        }
        // Left running, the others would go on for a long while.
        EXPECT_LT(highest.load(), kCount / 2);
        if (threads == 1) {
            EXPECT_EQ(highest.load(), kFirst);
        }
    }
}

// The request is polled before every item: on one thread, nothing runs after the item that
// set it. A run whose every item ran was not stopped, even with the request set at its end.
TEST(ParallelItems, AStopRequestEndsTheRun) {
    for (const auto [chunk, threads] : Settings()) {
        SCOPED_TRACE("chunk " + std::to_string(chunk) + ", threads " + std::to_string(threads));
        constexpr std::int64_t kCount = 100'000'000, kSetsStop = 1000;
        std::atomic<bool> stop{false};
        std::atomic<int> done{0}, total{0};
        const ItemsOutcome outcome = RunItems(
            kCount,
            [&](std::int64_t i) {
                if (i == kSetsStop) stop = true;
                return true;
            },
            {.stop = &stop, .threads = threads, .done = &done, .total = &total}, chunk);
        EXPECT_TRUE(outcome.stopped);
        EXPECT_EQ(outcome.end, kCount);
        EXPECT_LT(outcome.ran, static_cast<std::uint64_t>(kCount / 2));
        EXPECT_EQ(total.load(), kCount);
        EXPECT_EQ(static_cast<std::uint64_t>(done.load()), outcome.ran);
        if (threads == 1) {
            EXPECT_EQ(outcome.ran, static_cast<std::uint64_t>(kSetsStop + 1));
        }

        // Set before the start: no item runs.
        done = 0;
        const ItemsOutcome none = RunItems(
            10, [](std::int64_t) { return true; },
            {.stop = &stop, .threads = threads, .done = &done}, chunk);
        EXPECT_TRUE(none.stopped);
        EXPECT_EQ(none.ran, 0u);
        EXPECT_EQ(done.load(), 0);

        // Set by the last item: every item ran.
        stop = false;
        const ItemsOutcome all = RunItems(
            50,
            [&](std::int64_t i) {
                if (i == 49) stop = true;
                return true;
            },
            {.stop = &stop, .threads = 1}, chunk);
        EXPECT_FALSE(all.stopped);
        EXPECT_EQ(all.ran, 50u);
    }
}

// The caller computes with the x87 precision set to 53 bits and rounding downwards, with
// flags raised; every item, on whatever thread, sees that precision and rounding, no flag
// (neither the caller's nor one that the thread's item before left), and gets the caller's
// bits; the caller's flags come back as they were, an item's not added.
TEST(ParallelItems, EveryThreadComputesInTheCallersEnvironmentWithNoFlagRaised) {
    std::fenv_t saved;
    std::fegetenv(&saved);
    fpu_control_t cw;
    _FPU_GETCW(cw);
    fpu_control_t set = (cw & ~_FPU_EXTENDED) | _FPU_DOUBLE;
    _FPU_SETCW(set);
    std::fesetround(FE_DOWNWARD);
    fpu_control_t precision;  // and rounding
    _FPU_GETCW(precision);
    ASSERT_EQ(precision & _FPU_EXTENDED, _FPU_DOUBLE);
    std::feclearexcept(FE_ALL_EXCEPT);
    constexpr std::int64_t kCount = 64;
    std::vector<long double> expected(kCount);
    for (std::int64_t i = 0; i < kCount; ++i) expected[i] = Value(i);
    std::feclearexcept(FE_ALL_EXCEPT);
    std::feraiseexcept(FE_DIVBYZERO | FE_INVALID);

    struct Seen {
        fpu_control_t cw = 0;
        int rounding = 0, flags = -1;
        long double value = 0;
    };
    std::vector<Seen> seen(kCount);
    std::mutex mutex;
    std::set<std::thread::id> threads;
    std::atomic<bool> twoThreads{false};
    RunItems(kCount,
             [&](std::int64_t i) {
                 Seen& s = seen[i];
                 s.flags = std::fetestexcept(FE_ALL_EXCEPT);
                 _FPU_GETCW(s.cw);
                 s.rounding = std::fegetround();
                 s.value = Value(i);
                 std::feraiseexcept(FE_OVERFLOW);
                 {
                     const std::lock_guard lock(mutex);
                     threads.insert(std::this_thread::get_id());
                     if (threads.size() >= 2) twoThreads = true;
                 }
                 WaitFor(twoThreads);  // so that the items do not all run on one thread
                 return true;          // the overflow flag left for the thread's next item
             },
             {.threads = 8});
    fpu_control_t after;
    _FPU_GETCW(after);
    const int rounding = std::fegetround();
    const int flags = std::fetestexcept(FE_ALL_EXCEPT);
    std::fesetenv(&saved);

    EXPECT_GE(threads.size(), 2u);
    for (std::int64_t i = 0; i < kCount; ++i) {
        SCOPED_TRACE("item " + std::to_string(i));
        EXPECT_EQ(seen[i].flags & ~FE_INEXACT, 0);
        EXPECT_EQ(seen[i].cw & 0xF3F, precision & 0xF3F);  // precision, rounding, masks
        EXPECT_EQ(seen[i].rounding, FE_DOWNWARD);
        EXPECT_EQ(std::memcmp(&seen[i].value, &expected[i], 10), 0);
    }
    EXPECT_EQ(after & 0xF3F, precision & 0xF3F);
    EXPECT_EQ(rounding, FE_DOWNWARD);
    EXPECT_EQ(flags, FE_DIVBYZERO | FE_INVALID);
}

// In a process of its own whose address space leaves no room for a thread's stack, no helper
// thread starts: every item runs on the calling thread, with the same results.
TEST(ParallelItemsDeathTest, AThreadThatCannotStartLeavesTheSameResults) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: no stack kept for reuse
    const auto run = [] {
        std::ifstream statm("/proc/self/statm");
        long pages = 0;
        statm >> pages;
        const rlim_t room = static_cast<rlim_t>(pages) * 4096 + (2 << 20);  // 2 MB, < 1 stack
        const rlimit limit{room, room};
        if (setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(3);
        constexpr std::int64_t kCount = 2000;
        std::vector<long double> results(kCount);
        std::set<std::thread::id> threads;
        const ItemsOutcome outcome = RunItems(
            kCount,
            [&](std::int64_t i) {
                threads.insert(std::this_thread::get_id());  // one thread: no lock needed
                results[i] = Value(i);
                return i != 1500;
            },
            {.threads = 8}, 7);
        if (threads.size() != 1 || *threads.begin() != std::this_thread::get_id()) std::_Exit(4);
        if (outcome.end != 1500 || outcome.stopped || outcome.ran != 1501) std::_Exit(5);
        for (std::int64_t i = 0; i <= 1500; ++i) {
            const long double v = Value(i);
            if (std::memcmp(&results[i], &v, 10) != 0) std::_Exit(6);
        }
        std::_Exit(0);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
}

// Runs nested in the items of a run (the trace's angles inside the table's rows) end, with the
// results of running every item in order, whatever the threads: the caller of each run takes
// items itself while the pool's threads help. Run after run, the same threads serve: the pool
// keeps them.
TEST(ParallelItems, NestedRunsEndAndThePoolKeepsItsThreads) {
    constexpr std::int64_t kOuter = 12, kInner = 200;
    std::vector<long double> expected(kOuter);
    for (std::int64_t i = 0; i < kOuter; ++i)
        for (std::int64_t j = 0; j < kInner; ++j) expected[i] += Value(i * kInner + j);
    std::mutex mutex;
    std::set<std::thread::id> seen;
    for (unsigned threads : {1u, 2u, 3u, 8u}) {
        SCOPED_TRACE("threads " + std::to_string(threads));
        for (int round = 0; round < 20; ++round) {
            std::vector<long double> sums(kOuter);
            RunItems(
                kOuter,
                [&](std::int64_t i) {
                    std::vector<long double> parts(kInner);
                    RunItems(
                        kInner,
                        [&](std::int64_t j) {
                            parts[j] = Value(i * kInner + j);
                            const std::lock_guard lock(mutex);
                            seen.insert(std::this_thread::get_id());
                            return true;
                        },
                        {.threads = threads}, 16);
                    for (long double part : parts) sums[i] += part;  // in order
                    return true;
                },
                {.threads = threads});
            for (std::int64_t i = 0; i < kOuter; ++i)
                EXPECT_EQ(std::memcmp(&sums[i], &expected[i], 10), 0) << i;
        }
    }
    // The caller and the pool's threads, however many runs there were.
    EXPECT_LE(seen.size(), WorkPool::Shared().Threads() + 1);
}

}  // namespace
}  // namespace zyk
