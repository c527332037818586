// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Brent's search for a minimum in one variable: parabolic steps through the three best points
// so far, golden-section steps whenever a parabola would not shrink the bracket fast enough.

#include <cmath>
#include <limits>

namespace zyk::analysis {

struct MinimumFound {
    double x = 0, value = 0;  // the point of the smallest value evaluated, and that value
};

// A local minimum of f on [a, b] (a < b), starting from x0 inside it whose value fx0 is known:
// the bracket shrinks until the best point lies within 2 (tolerance + eps |x|) of its middle, or
// `maxEvaluations` further evaluations are spent. f is never evaluated at a or b. The result is
// the best point evaluated (x0 included), so its value is never above fx0.
template <typename F>
MinimumFound BrentMinimum(F&& f, double a, double b, double x0, double fx0, double tolerance,
                          int maxEvaluations = 100) {
    const double golden = 0.5 * (3 - std::sqrt(5.0));
    const double eps = 2 * std::numeric_limits<double>::epsilon();
    double x = x0, w = x0, v = x0;
    double fx = fx0, fw = fx0, fv = fx0;
    double d = 0, e = 0;  // the last step and the one before it
    for (int n = 0; n < maxEvaluations; ++n) {
        const double middle = 0.5 * (a + b);
        const double tol = eps * std::fabs(x) + tolerance, tol2 = 2 * tol;
        if (std::fabs(x - middle) <= tol2 - 0.5 * (b - a)) break;
        bool parabolic = false;
        if (std::fabs(e) > tol) {
            // The parabola through x, w and v: its vertex is x + p / q.
            double r = (x - w) * (fx - fv);
            double q = (x - v) * (fx - fw);
            double p = (x - v) * q - (x - w) * r;
            q = 2 * (q - r);
            if (q > 0)
                p = -p;
            else
                q = -q;
            r = e;
            e = d;
            if (std::fabs(p) < std::fabs(0.5 * q * r) && p > q * (a - x) && p < q * (b - x)) {
                d = p / q;
                const double u = x + d;
                if (u - a < tol2 || b - u < tol2) d = x < middle ? tol : -tol;
                parabolic = true;
            }
        }
        if (!parabolic) {
            e = (x < middle ? b : a) - x;
            d = golden * e;
        }
        const double u = x + (std::fabs(d) >= tol ? d : (d > 0 ? tol : -tol));
        const double fu = f(u);
        if (fu <= fx) {
            (u < x ? b : a) = x;
            v = w, fv = fw;
            w = x, fw = fx;
            x = u, fx = fu;
        } else {
            (u < x ? a : b) = u;
            if (fu <= fw || w == x) {
                v = w, fv = fw;
                w = u, fw = fu;
            } else if (fu <= fv || v == x || v == w) {
                v = u, fv = fu;
            }
        }
    }
    return {x, fx};
}

}  // namespace zyk::analysis
