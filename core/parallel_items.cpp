// SPDX-License-Identifier: GPL-3.0-or-later
#include "parallel_items.h"

#include <algorithm>
#include <cfenv>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>

#include "work_pool.h"

namespace zyk {

namespace {

constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::max();

void LowerTo(std::atomic<std::int64_t>& value, std::int64_t candidate) {
    std::int64_t current = value.load(std::memory_order_relaxed);
    while (candidate < current &&
           !value.compare_exchange_weak(current, candidate, std::memory_order_relaxed)) {
    }
}

// The caller's floating-point environment, with no flag raised while the items run on its
// thread, and as it was (flags included) when the run ends, however it ends.
class CallerEnvironment {
  public:
    CallerEnvironment() {
        std::fegetenv(&environment_);
        std::feclearexcept(FE_ALL_EXCEPT);
    }
    ~CallerEnvironment() { std::fesetenv(&environment_); }
    CallerEnvironment(const CallerEnvironment&) = delete;
    CallerEnvironment& operator=(const CallerEnvironment&) = delete;

    // On a worker thread, before its first item.
    void Enter() const {
        std::fesetenv(&environment_);
        std::feclearexcept(FE_ALL_EXCEPT);
    }

  private:
    std::fenv_t environment_;
};

class Items {
  public:
    Items(std::int64_t count, const std::function<bool(std::int64_t)>& item,
          const RunControl& control, std::int64_t chunk)
        : count_(count), chunk_(chunk), item_(item), control_(control), end_(count) {}

    // Takes chunks in order until none is left below the lowest item that ended the run.
    void Work() {
        std::uint64_t ran = 0;
        Run(ran);
        ran_.fetch_add(ran, std::memory_order_relaxed);
    }

    // After every thread is done.
    ItemsOutcome Outcome() const {
        const std::int64_t end = end_.load();
        if (error_ && errorAt_ == end) std::rethrow_exception(error_);
        return {end, skipped_.load() < end, ran_.load()};
    }

  private:
    void Run(std::uint64_t& ran) {
        for (;;) {
            const std::int64_t first = next_.fetch_add(1, std::memory_order_relaxed) * chunk_;
            if (first >= End()) return;
            const std::int64_t last = std::min(count_, first + chunk_);
            for (std::int64_t i = first; i < last && i < End(); ++i) {
                if (control_.StopRequested()) {
                    LowerTo(skipped_, i);
                    return;
                }
                // A flag left by the item before on this thread stays with it. The inexact one,
                // which nothing reads, is left alone: nearly every item raises it.
                if (std::fetestexcept(FE_ALL_EXCEPT & ~FE_INEXACT))
                    std::feclearexcept(FE_ALL_EXCEPT);
                bool goOn = false;
                ++ran;
                try {
                    goOn = item_(i);
                } catch (...) {
                    Failed(i, std::current_exception());
                    break;
                }
                if (control_.done) control_.done->fetch_add(1, std::memory_order_relaxed);
                if (!goOn) {
                    LowerTo(end_, i);
                    break;
                }
            }
        }
    }

    std::int64_t End() const { return end_.load(std::memory_order_relaxed); }

    void Failed(std::int64_t i, std::exception_ptr error) {
        {
            const std::lock_guard lock(errorMutex_);
            if (i < errorAt_) errorAt_ = i, error_ = std::move(error);
        }
        LowerTo(end_, i);
    }

    const std::int64_t count_, chunk_;
    const std::function<bool(std::int64_t)>& item_;
    const RunControl& control_;
    std::atomic<std::int64_t> next_{0}, end_, skipped_{kNone};
    std::atomic<std::uint64_t> ran_{0};
    std::mutex errorMutex_;
    std::int64_t errorAt_ = kNone;
    std::exception_ptr error_;
};

}  // namespace

bool RunControl::StopRequested() const {
    return stop && stop->load(std::memory_order_relaxed);
}

unsigned RunControl::ThreadCount() const {
    // Asked once: the C library reads it from the system at every call.
    static const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return threads != 0 ? threads : cores;
}

ItemsOutcome RunItems(std::int64_t count, const std::function<bool(std::int64_t)>& item,
                      const RunControl& control, std::int64_t chunk) {
    count = std::max<std::int64_t>(count, 0);
    chunk = std::max<std::int64_t>(chunk, 1);
    if (control.total) control.total->fetch_add(static_cast<int>(count));
    if (count == 0) return {};
    Items items(count, item, control, chunk);
    const std::int64_t chunks = (count - 1) / chunk + 1;
    const unsigned threads =
        static_cast<unsigned>(std::min<std::int64_t>(control.ThreadCount(), chunks));
    {
        const CallerEnvironment environment;
        // The pool's threads help as they come free; the caller takes items meanwhile, so the
        // run ends even when none comes (a run nested in a pool job, a thread that cannot
        // start): the same items, only later. A helper that comes after the caller is done
        // does nothing.
        const auto gate = std::make_shared<JobGate>();
        for (unsigned t = 1; t < threads; ++t)
            WorkPool::Shared().Post([gate, &items, &environment] {
                if (!gate->Enter()) return;
                std::fenv_t own;
                std::fegetenv(&own);
                environment.Enter();
                items.Work();
                std::fesetenv(&own);
                gate->Leave();
            });
        items.Work();
        gate->Close();
    }  // gives the caller its environment back
    return items.Outcome();
}

}  // namespace zyk
