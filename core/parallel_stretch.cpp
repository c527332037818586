#include "parallel_stretch.h"

#include <algorithm>
#include <cfenv>
#include <limits>
#include <system_error>
#include <thread>
#include <vector>

#include "solver.h"

namespace zyk {

namespace {

// Small enough that a stop request is seen within a millisecond and that little work goes
// past the winning point; large enough that the shared counter is rarely touched.
constexpr std::int64_t kChunk = 512;
constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::max();

void LowerTo(std::atomic<std::int64_t>& value, std::int64_t candidate) {
    std::int64_t current = value.load(std::memory_order_relaxed);
    while (candidate < current &&
           !value.compare_exchange_weak(current, candidate, std::memory_order_relaxed)) {
    }
}

class Stretch {
  public:
    Stretch(const TDesignResults& from, const SteppedRun& distance, const SteppedRun& cone,
            std::int64_t count, double radius, GoOnWhile test, const std::atomic<bool>* stopRequest)
        : from_(from),
          distance_(distance),
          cone_(cone),
          count_(count),
          radius_(radius),
          test_(test),
          stopRequest_(stopRequest) {}

    // Takes chunks in order until none is left below the lowest point found to end the loop.
    void Work() {
        TDesignResults r = from_;
        std::uint64_t solves = 0;
        for (;;) {
            if (stopRequest_ && stopRequest_->load(std::memory_order_relaxed)) {
                stopped_.store(true, std::memory_order_relaxed);
                break;
            }
            const std::int64_t first = next_.fetch_add(1, std::memory_order_relaxed) * kChunk + 1;
            if (first > std::min(count_, Decided())) break;
            const std::int64_t last = std::min(count_, first + kChunk - 1);
            for (std::int64_t j = first; j <= last && j < Decided(); ++j) {
                r.SearchDistance = distance_.At(j);
                r.ConeLength = cone_.At(j);
                ++solves;
                try {
                    SolveDiagonal(r, radius_);
                } catch (...) {
                    LowerTo(firstFault_, j);
                    break;
                }
                if (!GoesOn(r, test_)) {
                    LowerTo(firstStop_, j);
                    break;
                }
            }
        }
        solves_.fetch_add(solves, std::memory_order_relaxed);
    }

    StretchOutcome Outcome() const {
        StretchOutcome outcome;
        const std::int64_t stop = firstStop_.load(), fault = firstFault_.load();
        outcome.fault = fault < stop;
        outcome.stop = !outcome.fault && stop != kNone ? stop : 0;
        outcome.stopped = stopped_.load();
        outcome.solves = solves_.load();
        return outcome;
    }

  private:
    // Points above this one no longer matter.
    std::int64_t Decided() const {
        return std::min(firstStop_.load(std::memory_order_relaxed),
                        firstFault_.load(std::memory_order_relaxed));
    }

    const TDesignResults& from_;
    const SteppedRun distance_, cone_;
    const std::int64_t count_;
    const double radius_;
    const GoOnWhile test_;
    const std::atomic<bool>* const stopRequest_;
    std::atomic<std::int64_t> next_{0}, firstStop_{kNone}, firstFault_{kNone};
    std::atomic<std::uint64_t> solves_{0};
    std::atomic<bool> stopped_{false};
};

}  // namespace

StretchOutcome SolveStretch(const TDesignResults& from, const SteppedRun& distance,
                            const SteppedRun& cone, std::int64_t count, double radius,
                            GoOnWhile test, unsigned threads,
                            const std::atomic<bool>* stopRequest) {
    Stretch stretch(from, distance, cone, count, radius, test, stopRequest);
    // The flags and the x87 precision belong to each thread: the workers start from ours.
    std::fenv_t environment;
    std::fegetenv(&environment);
    const std::int64_t chunks = (count + kChunk - 1) / kChunk;
    const unsigned helpers =
        static_cast<unsigned>(std::min<std::int64_t>(std::max(threads, 1u), chunks)) - 1;
    {
        std::vector<std::jthread> workers;
        workers.reserve(helpers);
        for (unsigned i = 0; i < helpers; ++i) {
            try {
                workers.emplace_back([&stretch, &environment] {
                    std::fesetenv(&environment);
                    std::feclearexcept(FE_ALL_EXCEPT);
                    stretch.Work();
                });
            } catch (const std::system_error&) {
                break;  // fewer threads: the same points, only later
            }
        }
        stretch.Work();
    }  // joins the workers
    return stretch.Outcome();
}

}  // namespace zyk
