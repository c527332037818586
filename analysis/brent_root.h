// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Brent's method: inverse quadratic interpolation and secant steps, falling back to bisection
// whenever they would not shrink the bracket fast enough.

#include <algorithm>
#include <cmath>
#include <limits>

namespace zyk::analysis {

// A root of g in [a, b], given fa = g(a) and fb = g(b) on opposite sides of 0 (either may be
// 0): the end of a bracket around a sign change of g no wider than twice (tolerance + 2 eps
// |root|), after at most 200 evaluations of g. An end where g is 0 is returned as it is.
template <typename G>
double BrentRoot(G&& g, double a, double fa, double b, double fb, double tolerance) {
    double c = a, fc = fa, d = b - a, e = d;
    for (int i = 0; i < 200; ++i) {
        if ((fb > 0) == (fc > 0)) c = a, fc = fa, d = e = b - a;
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b, b = c, c = a;
            fa = fb, fb = fc, fc = fa;
        }
        const double tol = 2 * std::numeric_limits<double>::epsilon() * std::fabs(b) + tolerance;
        const double m = 0.5 * (c - b);
        if (std::fabs(m) <= tol || fb == 0) return b;
        if (std::fabs(e) >= tol && std::fabs(fa) > std::fabs(fb)) {
            double p, q, s = fb / fa;
            if (a == c) {
                p = 2 * m * s;
                q = 1 - s;
            } else {
                const double r = fb / fc;
                q = fa / fc;
                p = s * (2 * m * q * (q - r) - (b - a) * (r - 1));
                q = (q - 1) * (r - 1) * (s - 1);
            }
            if (p > 0) q = -q;
            p = std::fabs(p);
            if (2 * p < std::min(3 * m * q - std::fabs(tol * q), std::fabs(e * q))) {
                e = d;
                d = p / q;
            } else {
                d = m, e = m;
            }
        } else {
            d = m, e = m;
        }
        a = b, fa = fb;
        b += std::fabs(d) > tol ? d : (m > 0 ? tol : -tol);
        fb = g(b);
    }
    return b;
}

}  // namespace zyk::analysis
