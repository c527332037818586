// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Independent items run on every core: the rounding stretches of the searches, the stock-size
// table's rows and the ray trace's angles all go through RunItems, so that they share one
// treatment of the stop request, of exceptions, of the floating-point state and of a thread
// that cannot start.

#include <atomic>
#include <cstdint>
#include <functional>

namespace zyk {

// How a long piece of work runs: set by its owner, read by whatever it calls.
struct RunControl {
    // Set by another thread to stop the work; polled before every item.
    const std::atomic<bool>* stop = nullptr;
    // Threads the work may use, the caller's included; 0: one per core.
    unsigned threads = 0;
    // Progress, read from any thread at any time: RunItems adds its number of items to `total`
    // when it starts and 1 to `done` when an item ends. Either may be null.
    std::atomic<int>* done = nullptr;
    std::atomic<int>* total = nullptr;

    bool StopRequested() const;
    // `threads`, or the number of cores (asked of the system once) for 0.
    unsigned ThreadCount() const;
};

// What became of the items.
struct ItemsOutcome {
    // The lowest item that returned false (it ran), or the item count when none did. Every
    // item below it ran to its end, unless `stopped`.
    std::int64_t end = 0;
    // The stop request came before every item below `end` had run.
    bool stopped = false;
    // Items called, on every thread: those above `end` that ran before it was known included.
    std::uint64_t ran = 0;
};

// Calls item(i) for i = 0, 1, ..., count - 1 on up to control.threads threads, the calling one
// among them, and returns when every thread is done.
//
// - Items are taken in order, `chunk` consecutive ones at a time, and each thread runs its
//   chunk in ascending order. An item that returns false ends the run: no item above the
//   lowest such item starts after it is known (items above it already running finish; what
//   they leave is the caller's to ignore). Items below it still run.
// - An item that throws ends the run in the same way, at its own index. When the lowest item
//   that ended the run threw, its exception is rethrown here after every thread is done. So,
//   unless a stop request came, which exception is rethrown, like `end`, does not depend on
//   the number of threads or on timing: it is that of the lowest failing item.
// - The stop request is polled before every item. An exception already caught when it stops
//   the run is still rethrown: an error is never lost.
// - Every thread runs its items in the calling thread's floating-point environment (x87
//   precision and rounding, SSE modes), the calling thread included; a thread starts with no
//   exception flag raised, and every item with none but perhaps the inexact one, whatever ran
//   before it on its thread. The caller's flags are as they were before the call when it
//   returns (an item's flags stay with the item).
// - The helpers are threads of the work pool (WorkPool), which start once and stay; the caller
//   takes items too, so a run nested in a pool job, or one whose helpers cannot start or are
//   all busy, still ends: the same results, later.
//
// Items must not depend on one another except through what the caller orders by index, so
// that the results are those of running them one by one in order.
ItemsOutcome RunItems(std::int64_t count, const std::function<bool(std::int64_t)>& item,
                      const RunControl& control, std::int64_t chunk = 1);

}  // namespace zyk
