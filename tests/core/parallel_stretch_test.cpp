// SPDX-License-Identifier: GPL-3.0-or-later
// Stretches of a search solved on several threads: the lowest point that ends the loop wins,
// whatever the number of threads, a fault counts only where the plain steps would meet it,
// and a stop request ends a long run promptly.

#include <gtest/gtest.h>

#include <atomic>
#include <cfloat>
#include <chrono>
#include <map>
#include <thread>

#include "calculation.h"
#include "calculer_run.h"
#include "core_fixture.h"
#include "errors.h"
#include "parallel_stretch.h"
#include "safe_skip.h"
#include "solver.h"
#include "stepped_sequence.h"

namespace zyk {
namespace {

using ParallelStretch = test::CoreTest;

struct Case {
    const char* name;
    double radius, distance, cone;
    Ext step;
    GoOnWhile test;
    double target;
    std::int64_t count;
    // What the plain steps must meet, or the case proves little: a stop at this point or
    // beyond (0: no stop), or a fault.
    std::int64_t stopsFrom;
    bool faults;
};

// What the plain steps give: the first point that ends the loop, 0 for none, and whether a
// solve threw before it.
struct Plain {
    std::int64_t stop = 0;
    bool fault = false;
};

Plain StepPlainly(const Case& c, const SteppedRun& d, const SteppedRun& L) {
    TDesignResults r;
    r.UsefulMajorAxis = c.target;
    for (std::int64_t j = 1; j <= c.count; ++j) {
        r.SearchDistance = d.At(j);
        r.ConeLength = L.At(j);
        try {
            SolveDiagonal(r, c.radius);
        } catch (const EMathError&) {
            ClearMathFlags();
            return {0, true};
        }
        if (!GoesOn(r, c.test)) return {j, false};
    }
    return {};
}

// The major axis is stationary where d = L(L² − ρ²)/(L² + ρ²) while both ends move together:
// there only rounding tells neighbouring points apart, and the first point that ends the loop
// lies anywhere in a long stretch.
double StationaryDistance(double radius, double cone) {
    const Ext rho = radius, L = cone;
    return static_cast<double>(L * (L * L - rho * rho) / (L * L + rho * rho));
}

TEST_F(ParallelStretch, LowestStopOrFaultWinsOnAnyThreadCount) {
    const double d0 = StationaryDistance(40, 1500), d1 = StationaryDistance(120, 900);
    const double m0 = static_cast<double>(ModelMajorAxis(40, d0, 1500));
    const double m1 = static_cast<double>(ModelMajorAxis(120, d1, 900));
    // Towards 45 degrees with a flat far away: FarHalf overflows from some point on.
    const double far = 1e300, nearCone = 100 + 9e-7;
    const Case cases[] = {
        {"rounding decides, below", 40, d0, 1500, 1e-8L, GoOnWhile::Below, m0 * (1 + 2e-15), 300000,
         20000, false},
        {"rounding decides, above", 40, d0 + 200000 * 2e-8, 1500 + 200000 * 2e-8, -2e-8L,
         GoOnWhile::Above, m0 * (1 + 3e-15), 300000, 20000, false},
        {"another cone", 120, d1, 900, 2e-8L, GoOnWhile::Below, m1 * (1 + 3e-15), 300000, 10000,
         false},
        {"no point stops", 40, d0, 1500, 1e-8L, GoOnWhile::Below, m0 * (1 + 1e-12), 50000, 0,
         false},
        {"stops at the first point", 40, d0, 1500, 1e-8L, GoOnWhile::Below, m0 * (1 - 1e-12), 50000,
         1, false},
        {"overflow before any stop", 100, far, nearCone, -1e-11L, GoOnWhile::Below, DBL_MAX, 30000,
         0, true},
        {"stop before the overflow", 100, far, nearCone, -1e-11L, GoOnWhile::Below, 1.7e308, 30000,
         5000, false},
    };
    for (const Case& c : cases) {
        const SteppedRun d = SteppedRunFrom(c.distance, c.step);
        const SteppedRun L = SteppedRunFrom(c.cone, c.step);
        ASSERT_GE(std::min(d.count, L.count), c.count) << c.name;
        const Plain plain = StepPlainly(c, d, L);
        ASSERT_EQ(plain.fault, c.faults) << c.name;
        if (c.stopsFrom == 0)
            ASSERT_EQ(plain.stop, 0) << c.name;
        else
            ASSERT_GE(plain.stop, c.stopsFrom) << c.name;
        TDesignResults from;
        from.UsefulMajorAxis = c.target;
        for (unsigned threads : {1u, 2u, 8u}) {
            const StretchOutcome outcome =
                SolveStretch(from, d, L, c.count, c.radius, c.test, {.threads = threads});
            EXPECT_EQ(outcome.stop, plain.stop) << c.name << ", threads " << threads;
            EXPECT_EQ(outcome.fault, plain.fault) << c.name << ", threads " << threads;
            EXPECT_FALSE(outcome.stopped);
            EXPECT_GE(outcome.solves, static_cast<std::uint64_t>(plain.stop));
        }
    }
}

// A flat typed 0.01 µm from the last trial aperture: minutes of solves where rounding decides.
// A stop request 50 ms in ends the run with ECalculationStopped, long before that.
TEST_F(ParallelStretch, StopRequestEndsALongParallelRunPromptly) {
    const std::map<Field, std::string> texts = {{Field::MinorAxis, "69.99999999"},
                                                {Field::Chamfer, "0"},
                                                {Field::EyepieceFocal, "40"},
                                                {Field::EyepieceField, "100"}};
    std::atomic<bool> stop{false};
    state.Control = {.stop = &stop, .threads = 2};
    const auto start = std::chrono::steady_clock::now();
    std::jthread stopper([&stop] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        stop = true;
    });
    EXPECT_THROW(test::RunCalculer(state, texts), ECalculationStopped);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(stop.load());
    EXPECT_LT(elapsed, std::chrono::seconds(10));  // a sanity bound, not a timing
    EXPECT_GT(state.Counters.solves, 8192u);       // it was past the plain steps
}

}  // namespace
}  // namespace zyk
