#include "full_light_search.h"

#include <algorithm>
#include <cfenv>

#include "numbers.h"
#include "records.h"
#include "safe_skip.h"
#include "solver.h"
#include "stepped_sequence.h"

namespace zyk {

namespace {

SearchMode mode = SearchMode::Accelerated;
SearchCounters counters;

// Both ends move together, so the flat stays where it is and only the apex moves.
void MoveApex(double radius, Ext step) {
    TDesignResults& r = DesignResults;
    r.SearchDistance = Store(r.SearchDistance + step);
    r.ConeLength = Store(r.ConeLength + step);
    SolveDiagonal(radius);
    ++counters.points;
    ++counters.solves;
}

bool GoesOn(GoOnWhile test) {
    const TDesignResults& r = DesignResults;
    return test == GoOnWhile::Below ? r.RequiredMajorAxis < r.UsefulMajorAxis
                                    : r.RequiredMajorAxis > r.UsefulMajorAxis;
}

// The planning of a jump must leave the floating-point flags as it found them: the solver's
// Store() reports any fault flag raised since the last store.
class QuietMath {
public:
    QuietMath() { std::feholdexcept(&saved_); }
    ~QuietMath() { std::fesetenv(&saved_); }
    QuietMath(const QuietMath&) = delete;
    QuietMath& operator=(const QuietMath&) = delete;

private:
    std::fenv_t saved_;
};

// How many steps from the current point may be jumped; the two runs that give the landing.
struct Jump {
    std::int64_t steps = 0;
    SteppedRun distance, cone;
};

Jump PlanJump(double radius, Ext step, GoOnWhile test) {
    const QuietMath quiet;
    const TDesignResults& r = DesignResults;
    Jump jump;
    jump.distance = SteppedRunFrom(r.SearchDistance, step);
    jump.cone = SteppedRunFrom(r.ConeLength, step);
    jump.steps = SafeSteps(jump.distance, jump.cone, INT64_MAX, radius, r.UsefulMajorAxis, test);
    return jump;
}

// Lands on the jump's last point with a real solve. False, with the apex back where it was,
// when the landing does not pass the test: then the promise was wrong and none is trusted.
bool Land(const Jump& jump, double radius, GoOnWhile test) {
    TDesignResults& r = DesignResults;
    const double distance = r.SearchDistance, cone = r.ConeLength;
    r.SearchDistance = jump.distance.At(jump.steps);
    r.ConeLength = jump.cone.At(jump.steps);
    ++counters.solves;
    SolveDiagonal(radius);
    if (GoesOn(test)) {
        counters.points += static_cast<std::uint64_t>(jump.steps);
        ++counters.jumps;
        return true;
    }
    ++counters.replays;
    r.SearchDistance = distance;
    r.ConeLength = cone;
    return false;
}

// While the test holds: one step and one solve. The stage ends at the first point that fails
// the test, with that point's solver outputs; an accelerated stage ends the same way, since it
// only jumps over points the test surely passes and its last move is always a plain step.
void RunStage(double radius, Ext step, GoOnWhile test) {
    // A fault flag left pending would end the stepped search at its first store; only plain
    // steps end it at that same point.
    if (mode == SearchMode::Stepped || std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW)) {
        while (GoesOn(test)) MoveApex(radius, step);
        return;
    }
    bool jumping = true;
    std::int64_t wait = 0, waited = 0;  // plain steps before the next try, doubled on failure
    while (GoesOn(test)) {
        if (jumping && waited >= wait) {
            const Jump jump = PlanJump(radius, step, test);
            if (jump.steps > 0) {
                jumping = Land(jump, radius, test);
                wait = waited = 0;
                if (jumping) continue;
                // The point before the jump passed the test: step on from there.
            } else {
                wait = std::max<std::int64_t>(1, 2 * wait);
                waited = 0;
            }
        }
        MoveApex(radius, step);
        ++waited;
    }
}

}  // namespace

void SetSearchMode(SearchMode newMode) { mode = newMode; }
SearchMode CurrentSearchMode() { return mode; }
SearchCounters& SearchCount() { return counters; }

void FullLightSearch() {
    const double radius = DesignResults.PrimaryRadius;
    RunStage(radius, 0.1L, GoOnWhile::Below);
    RunStage(radius, -0.001L, GoOnWhile::Above);
    RunStage(radius, 0.000001L, GoOnWhile::Below);
}

void ZoneSearch(double radius, long double step) { RunStage(radius, step, GoOnWhile::Below); }

}  // namespace zyk
