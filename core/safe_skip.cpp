// SPDX-License-Identifier: GPL-3.0-or-later
#include "safe_skip.h"

#include <algorithm>
#include <bit>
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

// Half the spacing of the doubles in the binade of `upper` (positive, normal): the most that
// rounding any value of (0, upper] to double moves it. Rounding `upper` to double may only
// raise its binade.
Ext HalfUlpAtMost(Ext upper) {
    const double binadeLow = std::bit_cast<double>(
        std::bit_cast<std::uint64_t>(static_cast<double>(upper)) & 0xfff0000000000000u);
    return binadeLow * 0x1p-53L;
}

// The solver's angle constants, rounded as DegreesToRadians rounds them (without its flag test:
// the bound is computed while planning, when no flag may be read).
Ext AngleConstant(int degrees) {
    return static_cast<double>((degrees / 180.0L) * kPi);
}

}  // namespace

Ext ModelMajorAxis(double radius, double searchDistance, double coneLength) {
    const Ext rho = radius, L = coneLength;
    // L − ρ is exact near 45 degrees, where L² − ρ² would lose the digits that matter.
    return 2 * Sqrt2() * rho * searchDistance * L / ((L - rho) * (L + rho));
}

Ext SolverRelativeErrorBound(double radius, double coneLength) {
    const Ext rho = radius, L = coneLength;
    if (!(L > rho) || !(rho > 0)) return std::numeric_limits<Ext>::infinity();
    // Every error below is taken in logarithms, ln(computed / exact), which add along the
    // steps; the exact values are θ = atan(ρ/L), E = π/2 − θ, N = π/4 + θ, F = π/4 − θ,
    // NearHalf = d·sin θ / sin N and FarHalf = d·sin θ / sin F, whose sum is the model.
    // u: a Store(), |ln(1 + δ)| <= u(1 + 2u); w: one extended operation; lib: one atanl, sinl
    // or cosl of the C library (x87 fpatan, glibc's extended sine and cosine), measured within
    // 0.52, 0.52 and 0.9 ulp of the extended format on these ranges and allowed 8 to 16. Products
    // and quotients of ratios turn into sums; the mean value theorem bounds ln sin x − ln sin y by
    // |x − y| times the largest cot between them, and ln tan x − ln tan y by |x − y|·2/sin 2ξ.
    // Every try at a jump computes the bound: it calls no transcendental function.
    constexpr Ext u = kDoubleUnit, w = kExtUnit, lib = 0x1p-60L;
    const Ext t = rho / L;  // tan θ, within w
    // θ <= t, and F = atan x >= x − x³/3 with x = (L − ρ)/(L + ρ) (0 < x < 1): both grow with
    // their argument. The margins cover the roundings, and HalfAngle's atanl.
    const Ext thetaHigh = t * (1 + 0x1p-58L);
    const Ext x = (L - rho) / (L + rho);
    const Ext farLow = x * (1 - x * x * (1 / 3.0L)) * (1 - 0x1p-58L);
    // The constants' own errors, against kPi (itself within 2^-63 of π).
    static const Ext c90 = AngleConstant(90), c45 = AngleConstant(45), c135 = AngleConstant(135),
                     c180 = AngleConstant(180);
    static const Ext e90 = std::fabs(c90 - kPi / 2) + 0x1p-62L;
    static const Ext nearOffset = std::fabs(((c180 - c45) - c90) - kPi / 4) + 0x1p-62L;
    static const Ext farOffset = std::fabs((c180 - c135) - kPi / 4) + 0x1p-62L;
    // HalfAngle: |h − θ| <= θ·(u + w + lib) relatively, and in absolute terms half a spacing
    // of the doubles below thetaHigh plus the extended errors.
    const Ext hRelative = u + 0x1p-59L;
    const Ext hAbsolute = HalfUlpAtMost(thetaHigh) + thetaHigh * 0x1p-59L;
    // EdgeAngle = fl(c90 − h): below 2, so stored within u; the subtraction within w.
    const Ext edgeError = e90 + hAbsolute + u + w;
    // NearEndAngle = fl((c180 − c45) − E): both subtractions are exact in extended (grids of
    // 2^-53 on values below 4); it differs from N by the constants, h − θ, E's two roundings,
    // and its own store, on a value below N's upper bound.
    const Ext nearAngleHigh = kPi / 4 + thetaHigh + 4 * u;
    const Ext nearError = nearOffset + hAbsolute + u + w + HalfUlpAtMost(nearAngleHigh);
    // FarEndAngle = fl((c180 − c135) − h): before its store it differs from F by the constants,
    // h − θ and the subtraction's rounding; its store is a relative u, whose effect on
    // ln sin is at most u·F·cot F <= u.
    const Ext farInputError = farOffset + hAbsolute + w;
    if (!(farLow > farInputError)) return std::numeric_limits<Ext>::infinity();
    const Ext farCotangent = 1 / (farLow - farInputError);  // cot x < 1/x between them
    // NearHalf = fl(sinl(E)·fl(fl(sinl h / cosl h)·d) / sinl N): ln tan h − ln tan θ is at most
    // hRelative·2θ/sin 2θ <= hRelative·(1 + t²) (as atan t <= t); three stores, four
    // extended operations and four library calls; cot E = tan θ = t and cot N <= 1, each
    // taken a little wider for the few u that E and N may move.
    const Ext nearHalf = hRelative * (1 + t * t) * (1 + 0x1p-50L) + 3 * u + 4 * w + 4 * lib +
                         (t + 0x1p-48L) * edgeError + (1 + 0x1p-48L) * nearError;
    // FarHalf = fl(sinl(h)·d / sinl(F)): ln sin h − ln sin θ <= hRelative (θ cot θ <= 1); one
    // store, two operations, two library calls, F's store, and F's input error times cot F.
    const Ext farHalf = hRelative * (1 + 0x1p-50L) + u + 2 * w + 2 * lib + u * (1 + 0x1p-50L) +
                        farCotangent * farInputError;
    // Two positive halves: the sum's error is at most the larger one's; then the sum's own
    // rounding and store. |e^x − 1| <= x(1 + x), and the few roundings of this computation,
    // fit in the last factor. Every term grows with θ (or stays), so the bound at a run's
    // widest cone holds at every point of it.
    return (std::max(nearHalf, farHalf) + u + 2 * w) * (1 + 0x1p-40L);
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
