// SPDX-License-Identifier: GPL-3.0-or-later
#include "safe_skip.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zyk {

namespace {

constexpr Ext kDoubleUnit = 0x1p-53L;  // rounding to double: relative error at most this
constexpr Ext kExtUnit = 0x1p-64L;     // the same at extended precision

// The loop's test at point j, as a quadratic in j: both runs move linearly in j, and
// R < K  ⇔  K·(L² − ρ²) − c·d·L > 0 with c = 2√2·ρ, since L > ρ. K is the target moved by
// the solver's worst rounding, towards the side that makes a pass sure.
class TestQuadratic {
  public:
    TestQuadratic(const SteppedRun& distance, const SteppedRun& cone, double radius, Ext target,
                  GoOnWhile test)
        : d_(distance),
          L_(cone),
          rho_(radius),
          K_(target),
          c_(2 * Sqrt2() * radius),
          sign_(test == GoOnWhile::Below ? 1 : -1) {
        const Ext a = d_.increment, b = L_.increment, d0 = d_.start, L0 = L_.start;
        a2_ = sign_ * (K_ * b * b - c_ * a * b);
        a1_ = sign_ * (2 * K_ * L0 * b - c_ * (d0 * b + a * L0));
        a2Error_ = 16 * kExtUnit * (K_ * b * b + c_ * std::fabs(a * b));
        a1Error_ = 16 * kExtUnit *
                   (2 * K_ * L0 * std::fabs(b) + c_ * (d0 * std::fabs(b) + std::fabs(a) * L0));
    }

    // A lower bound of the quadratic at point j: its value less its evaluation error.
    Ext SureValue(std::int64_t j) const {
        const Ext d = d_.At(j), L = L_.At(j), rho = rho_;
        const Ext value = sign_ * (K_ * (L * L - rho * rho) - c_ * d * L);
        return value - 8 * kExtUnit * (K_ * (L * L + rho * rho) + c_ * d * L);
    }

    // Whether the quadratic is surely positive at every integer of [1, J].
    bool PositiveUpTo(std::int64_t J) const {
        const Ext first = SureValue(1), last = SureValue(J);
        if (!(first > 0) || !(last > 0)) return false;
        if (J <= 2 || a2_ + a2Error_ < 0) return true;  // concave: its ends bound it below
        if (a2_ - a2Error_ > 0) {
            // Convex: no dip when the vertex, wherever the coefficients' errors put it, lies
            // outside [1, J].
            Ext lowest = std::numeric_limits<Ext>::infinity(), highest = -lowest;
            for (Ext a2 : {a2_ - a2Error_, a2_ + a2Error_})
                for (Ext a1 : {a1_ - a1Error_, a1_ + a1Error_}) {
                    const Ext vertex = -a1 / (2 * a2);
                    lowest = std::min(lowest, vertex);
                    highest = std::max(highest, vertex);
                }
            if (highest <= 1 || lowest >= static_cast<Ext>(J)) return true;
        }
        // Any quadratic lies above the chord between its ends less a2⁺·(J − 1)²/4.
        const Ext span = static_cast<Ext>(J - 1);
        return std::min(first, last) > (std::max(a2_, Ext{0}) + a2Error_) * span * span / 4;
    }

  private:
    SteppedRun d_, L_;
    Ext rho_, K_, c_;
    int sign_;
    Ext a2_ = 0, a1_ = 0, a2Error_ = 0, a1Error_ = 0;
};

}  // namespace

Ext ModelMajorAxis(double radius, double searchDistance, double coneLength) {
    const Ext rho = radius, L = coneLength;
    return 2 * Sqrt2() * rho * searchDistance * L / (L * L - rho * rho);
}

Ext SolverRelativeErrorBound(double radius, double coneLength) {
    const Ext rho = radius, L = coneLength;
    if (!(L > rho)) return std::numeric_limits<Ext>::infinity();
    // A first-order count of every rounding in the solver's steps gives at most 19.4 units of
    // the double for NearHalf and 3 + 7.1·cot(45° − θ) for FarHalf (the stored angles' errors,
    // divided by the sine of the far-end angle), whose cotangent is (L + ρ) / (L − ρ); the sum
    // of two positive halves keeps the larger. Rounded up; the tests see about a tenth of it.
    const Ext farCotangent = (L + rho) / (L - rho);
    return (24 + 8 * farCotangent) * kDoubleUnit;
}

std::int64_t SafeSteps(const SteppedRun& distance, const SteppedRun& cone, std::int64_t limit,
                       double radius, double target, GoOnWhile test) {
    limit = std::min({limit, distance.count, cone.count});
    if (limit < 1 || !(radius > 0) || !(target > 0) || !std::isfinite(target)) return 0;
    const double nearest = std::min(cone.start, cone.At(limit));  // the widest half angle
    const Ext error = SolverRelativeErrorBound(radius, nearest);
    if (!(error < 1e-6L)) return 0;
    // The target moved by the solver's error, and by the few extended roundings of c and K.
    const Ext shift = error + 16 * kExtUnit;
    const Ext margin = test == GoOnWhile::Below ? 1 - shift : 1 + shift;
    const TestQuadratic quadratic(distance, cone, radius, target * margin, test);
    if (!quadratic.PositiveUpTo(1)) return 0;
    if (quadratic.PositiveUpTo(limit)) return limit;
    std::int64_t passes = 1, fails = limit;
    while (fails - passes > 1) {
        const std::int64_t middle = passes + (fails - passes) / 2;
        (quadratic.PositiveUpTo(middle) ? passes : fails) = middle;
    }
    return passes;
}

}  // namespace zyk
