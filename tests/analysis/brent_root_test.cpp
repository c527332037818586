// SPDX-License-Identifier: GPL-3.0-or-later
// Brent's root finder against roots known in closed form.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "brent_root.h"

namespace zyk::analysis {
namespace {

// Either sign at the left end, a smooth root, a root where the function is flat to high order,
// a sign change with no root (a jump): each within twice the tolerance. Smooth simple roots
// take a handful of evaluations where bisection would take log2(1 / tolerance); the others stay
// within a small multiple of bisection's count.
TEST(BrentRoot, FindsTheSignChangeWithinTheTolerance) {
    struct Case {
        std::string name;
        std::function<double(double)> g;
        double a, b, root;
        bool smooth;
    };
    const std::vector<Case> cases = {
        {"cos x - x", [](double x) { return std::cos(x) - x; }, 0, 1, 0.7390851332151607, true},
        {"x - cos x", [](double x) { return x - std::cos(x); }, 0, 1, 0.7390851332151607, true},
        {"x^2 - 2", [](double x) { return x * x - 2; }, 1, 2, std::sqrt(2.0), true},
        {"(x - 0.3)^9", [](double x) { return std::pow(x - 0.3, 9); }, 0, 1, 0.3, false},
        {"jump at 1/3", [](double x) { return x < 1.0 / 3 ? -1.0 : 2.0; }, 0, 1, 1.0 / 3, false},
    };
    for (const double tolerance : {1e-4, 1e-12}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name + " to " + std::to_string(tolerance));
            int calls = 0;
            const auto counted = [&](double x) {
                ++calls;
                return c.g(x);
            };
            const double x = BrentRoot(counted, c.a, c.g(c.a), c.b, c.g(c.b), tolerance);
            EXPECT_LE(std::fabs(x - c.root), 2 * tolerance + 1e-15);
            const int bisections = static_cast<int>(std::ceil(std::log2((c.b - c.a) / tolerance)));
            EXPECT_LE(calls, c.smooth ? 8 : 3 * bisections);
        }
    }
}

// A root at an end of the interval is that end, exactly, whichever end it is.
TEST(BrentRoot, ReturnsARootAtAnEndExactly) {
    const auto g = [](double x) { return (x - 0.25) * (x + 3); };
    EXPECT_EQ(BrentRoot(g, 0.25, g(0.25), 1.0, g(1.0), 1e-9), 0.25);
    EXPECT_EQ(BrentRoot(g, -1.0, g(-1.0), 0.25, g(0.25), 1e-9), 0.25);
}

}  // namespace
}  // namespace zyk::analysis
