// SPDX-License-Identifier: GPL-3.0-or-later
#include "full_light_search.h"

#include <algorithm>
#include <cfenv>

#include "errors.h"
#include "numbers.h"
#include "parallel_stretch.h"
#include "safe_skip.h"
#include "solver.h"
#include "stepped_sequence.h"
#include "translate.h"

namespace zyk {

namespace {

constexpr int kFaults = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

// Both ends move together, so the flat stays where it is and only the apex moves.
void MoveApex(CalculationState& state, double radius, Ext step) {
    ThrowIfStopRequested(state);
    TDesignResults& r = state.DesignResults;
    const double distance = r.SearchDistance, cone = r.ConeLength;
    r.SearchDistance = Store(r.SearchDistance + step);
    r.ConeLength = Store(r.ConeLength + step);
    // A step lost in rounding on both ends leaves the state as it was: the search would
    // repeat the same point forever.
    if (r.SearchDistance == distance && r.ConeLength == cone)
        throw EMathError(
            ZykError::French{N_("Calcul impossible : le pas de la recherche se perd dans "
                                "l'arrondi (dimensions trop grandes)")});
    SolveDiagonal(r, radius);
    ++state.Counters.points;
    ++state.Counters.solves;
}

// The planning of a jump must leave no fault flag behind: the solver's Store() reports any
// raised since the last store. None is pending when planning starts (a stage with one pending
// runs step by step, and every store since has passed), so clearing them restores the state.
class QuietMath {
  public:
    QuietMath() = default;
    ~QuietMath() {
        if (std::fetestexcept(kFaults)) std::feclearexcept(kFaults);
    }
    QuietMath(const QuietMath&) = delete;
    QuietMath& operator=(const QuietMath&) = delete;
};

// Moves the apex over as many steps as are promised to pass the test, without solving; a
// single step where a run stops at a binade's edge. Returns the steps moved, 0 for none.
std::int64_t AdvanceOverPromisedSteps(TDesignResults& r, double radius, Ext step, GoOnWhile test) {
    SteppedRun distance, cone;
    std::int64_t steps = 0;
    {
        const QuietMath quiet;
        distance = SteppedRunFrom(r.SearchDistance, step);
        cone = SteppedRunFrom(r.ConeLength, step);
        if (distance.count == 0 || cone.count == 0) {
            distance = SingleStep(r.SearchDistance, step);
            cone = SingleStep(r.ConeLength, step);
        }
        // Both ends stuck: plain steps find that the search cannot move.
        if (distance.increment == 0 && cone.increment == 0) return 0;
        steps = SafeSteps(distance, cone, INT64_MAX, radius, r.UsefulMajorAxis, test);
    }
    if (steps > 0) {
        r.SearchDistance = distance.At(steps);
        r.ConeLength = cone.At(steps);
    }
    return steps;
}

// Below this many plain steps in a row, starting threads costs more than it saves.
constexpr std::int64_t kParallelFrom = 4096;

// Up to `count` plain steps while the test holds, as many MoveApex calls would take them;
// returns the steps taken. Long stretches are solved on several threads when the state allows
// it; the state then ends on the same point, re-solved here so that every output is this
// thread's own.
std::int64_t TakePlainSteps(CalculationState& state, double radius, Ext step, GoOnWhile test,
                            std::int64_t count) {
    TDesignResults& r = state.DesignResults;
    bool parallel = count >= kParallelFrom && state.Control.ThreadCount() > 1;
    std::int64_t moved = 0;
    while (moved < count) {
        // A pending fault flag must end the search at the next store, on this thread.
        if (parallel && count - moved >= kParallelFrom && !std::fetestexcept(kFaults)) {
            SteppedRun distance, cone;
            {
                const QuietMath quiet;
                distance = SteppedRunFrom(r.SearchDistance, step);
                cone = SteppedRunFrom(r.ConeLength, step);
            }
            const std::int64_t reach = std::min({count - moved, distance.count, cone.count});
            if (reach >= kParallelFrom && (distance.increment != 0 || cone.increment != 0)) {
                ThrowIfStopRequested(state);
                const StretchOutcome outcome =
                    SolveStretch(r, distance, cone, reach, radius, test, state.Control);
                state.Counters.solves += outcome.solves;
                if (outcome.stopped) throw ECalculationStopped();
                if (!outcome.fault) {
                    const std::int64_t reached = outcome.stop > 0 ? outcome.stop : reach;
                    r.SearchDistance = distance.At(reached);
                    r.ConeLength = cone.At(reached);
                    SolveDiagonal(r, radius);
                    ++state.Counters.solves;
                    state.Counters.points += static_cast<std::uint64_t>(reached);
                    moved += reached;
                    if (outcome.stop > 0) return moved;
                    continue;
                }
                // A fault on the way: plain steps meet it, or a point that ends the loop
                // before it, in the same order as the definition.
                parallel = false;
            }
        }
        // Plain steps up to the next chance of a parallel stretch (past a binade's edge).
        const std::int64_t plain = std::min(count - moved, parallel ? kParallelFrom : count);
        for (std::int64_t i = 0; i < plain; ++i) {
            MoveApex(state, radius, step);
            ++moved;
            if (!GoesOn(r, test)) return moved;
        }
    }
    return moved;
}

// While the test holds: one step and one solve. The stage ends at the first point that fails
// the test, with that point's solver outputs. The accelerated stage moves unsolved over the
// steps that surely pass, checks the last such point with a real solve, and takes plain steps
// from there; so it ends on the same point, after the same last solve.
void RunStage(CalculationState& state, double radius, Ext step, GoOnWhile test) {
    TDesignResults& r = state.DesignResults;
    SearchCounters& counters = state.Counters;
    // A fault flag left pending would end the stepped search at its first store; only plain
    // steps end it at that same point.
    if (state.Mode == SearchMode::Stepped || std::fetestexcept(kFaults)) {
        while (GoesOn(r, test)) MoveApex(state, radius, step);
        return;
    }
    const double startDistance = r.SearchDistance, startCone = r.ConeLength;
    std::uint64_t promised = 0;  // steps moved without a solve since the stage began
    bool unsolved = false;       // the apex stands on a promised point not solved yet
    bool jumping = true;
    std::int64_t wait = 0, waited = 0;  // plain steps before the next try, doubled on failure
    while (unsolved || GoesOn(r, test)) {
        if (jumping && waited >= wait) {
            ThrowIfStopRequested(state);
            const std::int64_t steps = AdvanceOverPromisedSteps(r, radius, step, test);
            if (steps > 0) {
                promised += static_cast<std::uint64_t>(steps);
                counters.points += static_cast<std::uint64_t>(steps);
                ++counters.jumps;
                unsolved = true;
                wait = waited = 0;
                continue;
            }
            wait = std::max<std::int64_t>(1, 2 * wait);
            waited = 0;
            if (unsolved) {
                // The landing: the last promised point must pass the test for real.
                SolveDiagonal(r, radius);
                ++counters.solves;
                unsolved = false;
                if (!GoesOn(r, test)) {
                    // A broken promise: nothing jumped over can be trusted. Start again from
                    // the stage's first point, which passed, step by step.
                    ++counters.replays;
                    counters.points -= promised;
                    r.SearchDistance = startDistance;
                    r.ConeLength = startCone;
                    jumping = false;
                }
            }
        }
        // The plain steps due before the next try at a jump (one at a time after a replay).
        waited += TakePlainSteps(state, radius, step, test, jumping ? wait - waited : 1);
        unsolved = false;
    }
}

}  // namespace

void ThrowIfStopRequested(const CalculationState& state) {
    if (state.Control.StopRequested()) throw ECalculationStopped();
}

void FullLightSearch(CalculationState& state) {
    const double radius = state.DesignResults.PrimaryRadius;
    RunStage(state, radius, 0.1L, GoOnWhile::Below);
    RunStage(state, radius, -0.001L, GoOnWhile::Above);
    RunStage(state, radius, 0.000001L, GoOnWhile::Below);
}

void ZoneSearch(CalculationState& state, double radius, long double step) {
    RunStage(state, radius, step, GoOnWhile::Below);
}

}  // namespace zyk
