// SPDX-License-Identifier: GPL-3.0-or-later
#include "parallel_items.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace zyk::analysis {

// Shares independent items between the calling thread and its helpers, each drawing the next index
// from one atomic counter until the indices run out, a cancel is seen or an item throws. The first
// exception is kept and rethrown after the helpers have ended.
bool ForEachItem(int count, const std::function<void(int)>& item, const RunControl& control) {
    if (control.total) control.total->fetch_add(count);
    unsigned threads = control.threads ? control.threads : std::thread::hardware_concurrency();
    // For 3 items and 8 threads asked, 3 run; a zero count still gives 1.
    threads = std::clamp<unsigned>(threads, 1, static_cast<unsigned>(std::max(count, 1)));

    std::atomic<int> next{0}, finished{0};
    std::atomic<bool> failed{false};
    std::exception_ptr error;
    std::mutex errorMutex;
    const auto work = [&] {
        for (;;) {
            if (control.Cancelled() || failed.load()) return;
            const int i = next.fetch_add(1);
            if (i >= count) return;
            try {
                item(i);
            } catch (...) {
                const std::lock_guard lock(errorMutex);
                if (!error) error = std::current_exception();
                failed = true;
                return;
            }
            finished.fetch_add(1);
            if (control.done) control.done->fetch_add(1);
        }
    };
    {
        // Destroying the jthreads joins them, so `error` can be read below without the lock.
        std::vector<std::jthread> helpers;
        for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(work);
        work();
    }
    if (error) std::rethrow_exception(error);
    return finished.load() == count;
}

}  // namespace zyk::analysis
