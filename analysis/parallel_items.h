// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Independent items spread over threads, with a stop flag and a progress count for the window.

#include <atomic>
#include <functional>

namespace zyk::analysis {

struct RunControl {
    // Set by another thread to stop the work; polled before every item, so the work stops
    // within one item's time.
    const std::atomic<bool>* cancel = nullptr;
    // Each piece of work adds its number of items to `total` when it starts and 1 to `done`
    // when an item ends; both may be read from any thread at any time.
    std::atomic<int>* done = nullptr;
    std::atomic<int>* total = nullptr;
    // 0: std::thread::hardware_concurrency().
    unsigned threads = 0;

    bool Cancelled() const { return cancel && cancel->load(std::memory_order_relaxed); }
};

// Calls item(i) once for every i in [0, count), on up to control.threads threads, each item on
// its own; returns false when stopped before every item ran. An exception thrown by an item
// stops the other threads and is rethrown here.
bool ForEachItem(int count, const std::function<void(int)>& item, const RunControl& control);

}  // namespace zyk::analysis
