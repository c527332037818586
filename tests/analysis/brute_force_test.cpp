// SPDX-License-Identifier: GPL-3.0-or-later
// The trace against a plain sampling of the beam, written here from the model's description.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "core_design.h"
#include "field_illumination.h"

namespace zyk::analysis {
namespace {

using Vec = std::array<double, 3>;

double Dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// One ray, struck at (x, y): does it reach the eyepiece?
bool Passes(const TraceDesign& t, const Vec& d, double x, double y) {
    const double F = t.PrimaryFocal;
    // The mirror is the paraboloid z = (x² + y²) / 4F with its vertex at the origin, so z is the
    // sagitta at the strike.
    const Vec strike{x, y, (x * x + y * y) / (4 * F)};
    // The open end cuts rays only when B is positive; otherwise this model has no such edge.
    if (t.DistanceB > 0) {
        // The light travels down, so -d[2] is cos theta and positive. Going back this far along
        // the ray from the strike reaches the plane of the open end, at height F - A + B.
        const double back = (F - t.DistanceA + t.DistanceB - strike[2]) / -d[2];
        if (std::hypot(x - back * d[0], y - back * d[1]) > t.TubeHalfInner) return false;
    }
    // The length of the surface's gradient: the reflection below holds only for a unit normal.
    const double norm = std::sqrt(x * x / (4 * F * F) + y * y / (4 * F * F) + 1);
    const Vec n{-x / (2 * F) / norm, -y / (2 * F) / norm, 1 / norm};
    const double dn = Dot(d, n);
    // Mirror reflection, d - 2 (d.n) n. On the axis d = (0, 0, -1) and n = (0, 0, 1) give d.n = -1
    // and r = (0, 0, 1), straight back up.
    const Vec r{d[0] - 2 * dn * n[0], d[1] - 2 * dn * n[1], d[2] - 2 * dn * n[2]};
    // The flat's plane leans at 45° and meets the tube axis at height F - A.
    const Vec planeNormal{-std::numbers::sqrt2 / 2, 0, std::numbers::sqrt2 / 2};
    const Vec onPlane{0, 0, F - t.DistanceA};
    const double travel =
        (Dot(onPlane, planeNormal) - Dot(strike, planeNormal)) / Dot(r, planeNormal);
    // Written as a negation so that a NaN, 0 / 0 for a ray lying in the flat's plane, is refused
    // along with a flat behind the ray.
    if (!(travel > 0)) return false;
    // Equal shifts in x and z keep the centre in the 45° plane: the offset slides the flat without
    // moving its surface.
    const Vec centre{-t.SecondaryOffset, 0, F - t.DistanceA - t.SecondaryOffset};
    const Vec rel{strike[0] + travel * r[0] - centre[0], strike[1] + travel * r[1] - centre[1],
                  strike[2] + travel * r[2] - centre[2]};
    // The coordinate along the ellipse's major axis, the direction (1, 0, 1) / sqrt 2 within the
    // plane.
    const double along = (rel[0] + rel[2]) / std::numbers::sqrt2;
    // The chamfer takes its width from both sides. A minor axis of 70 with a chamfer of 1 leaves
    // 68, hence semi-axes of 34 across and 68 / sqrt 2, about 48.1, along.
    const double minor = t.MinorAxis - 2 * t.Chamfer;
    const double a = along / (minor / std::numbers::sqrt2), b = rel[1] / (minor / 2);
    return a * a + b * b <= 1;
}

struct Estimate {
    double percent, sigma;
};

// One jittered ray per cell of an n x n grid over the primary, weighted by the beam's density
// there; only cells that straddle an edge add variance, at most (weight x area)² / 4 each.
Estimate Sample(const TraceDesign& t, double theta, double azimuth, int n) {
    const Vec d{std::sin(theta) * std::cos(azimuth), std::sin(theta) * std::sin(azimuth),
                -std::cos(theta)};
    const double R = t.PrimaryDiameter / 2, cell = 2 * R / n;
    // A fixed seed repeats the same rays at each run, so the comparison does not pass or fail by
    // chance.
    std::mt19937_64 random(12345);
    std::uniform_real_distribution<double> jitter(0, 1);
    // -1 marks a cell whose ray fell outside the primary; the others become 0 for lost or 1 for
    // passed.
    std::vector<signed char> state(static_cast<std::size_t>(n) * n, -1);
    double passed = 0, whole = 0, heaviest = 0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const double x = -R + cell * (i + jitter(random)), y = -R + cell * (j + jitter(random));
            if (x * x + y * y > R * R) continue;
            // The normal is left unnormalised on purpose: its length is the surface's stretch over
            // the cell, so the product is the light falling on a unit of x-y area. On the axis it
            // is 1 everywhere.
            const double w = std::fabs(Dot(d, {-x / (2 * t.PrimaryFocal),
                                               -y / (2 * t.PrimaryFocal), 1}));
            heaviest = std::max(heaviest, w);
            whole += w;
            const bool pass = Passes(t, d, x, y);
            state[static_cast<std::size_t>(i) * n + j] = pass;
            if (pass) passed += w;
        }
    // With 2500 edge cells of weight 1 among about 385,000 in the disk, sigma is 100 x 50 / 2 /
    // 385,000, about 0.0065 percentage points.
    int edgeCells = 0;
    // The outermost cells are skipped so that all four neighbours exist.
    for (int i = 1; i + 1 < n; ++i)
        for (int j = 1; j + 1 < n; ++j) {
            const auto at = [&](int a, int b) { return state[static_cast<std::size_t>(a) * n + b]; };
            const int s = at(i, j);
            // The -1 cells take part too, so the primary's rim counts as an edge like those of the
            // flat and the tube.
            if (s != at(i + 1, j) || s != at(i - 1, j) || s != at(i, j + 1) || s != at(i, j - 1))
                ++edgeCells;
        }
    // Against the exact whole weight, pi R² cos theta: the sum over cells stands for it.
    return {100 * passed / whole, 100 * std::sqrt(edgeCells) * heaviest / 2 / whole};
}

TEST(TracedIllumination, AgreesWithDenseSamplingOfTheBeam) {
    struct Case {
        const char* name;
        std::map<Field, std::string> changes;
        double thetaDeg, azimuthDeg;
    };
    const std::vector<Case> cases{
        {"default, towards the open end", {}, 0.8, 0},
        {"default, towards the primary", {}, 1.3, 180},
        {"default, across", {}, 1.9, 90},
        {"default, oblique", {}, 1.1, 37},
        {"f/3, flat and tube both cut", {{Field::PrimaryFocal, "900"}, {Field::MinorAxis, "100"}}, 2.5, 20},
        {"narrow tube", {{Field::TubeHalfInner, "161"}, {Field::DistanceB, "900"}}, 1.6, 150},
    };
    for (const Case& c : cases) {
        const test::CoreDesign design = test::CalculatedDesign(c.changes);
        const double theta = c.thetaDeg * std::numbers::pi / 180;
        const double azimuth = c.azimuthDeg * std::numbers::pi / 180;
        const Estimate sampled = Sample(design.trace, theta, azimuth, 700);
        const double traced = TracedIllumination(design.trace, theta, azimuth);
        // A case lost whole or passed whole would agree without testing where the edges fall.
        EXPECT_GT(traced, 0) << c.name;
        EXPECT_LT(traced, 100) << c.name;
        // Five sigma leaves room for the sampling noise, and 1e-3 keeps the tolerance above zero
        // should no edge cell be found.
        EXPECT_NEAR(traced, sampled.percent, 5 * sampled.sigma + 1e-3)
            << c.name << " (sampling sigma " << sampled.sigma << ")";
    }
}

}  // namespace
}  // namespace zyk::analysis
