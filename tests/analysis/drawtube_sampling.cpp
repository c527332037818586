// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawtube_sampling.h"

#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace zyk::test {

namespace {

using Vec = std::array<double, 3>;

double Dot(const Vec& a, const Vec& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

Vec Along(const Vec& from, double t, const Vec& direction) {
    return {from[0] + t * direction[0], from[1] + t * direction[1], from[2] + t * direction[2]};
}

// Mirror a direction in a plane of unit normal n.
Vec Mirror(const Vec& d, const Vec& n) {
    const double dn = Dot(d, n);
    return {d[0] - 2 * dn * n[0], d[1] - 2 * dn * n[1], d[2] - 2 * dn * n[2]};
}

}  // namespace

RayFate FollowRay(const analysis::TraceDesign& t, double theta, double azimuth, double x, double y,
                  double drawtubeEnd) {
    // Primary's vertex at the origin, the tube's axis z, the focuser on the +x side; the light
    // comes down from the sky, tilted towards +x for azimuth 0.
    const Vec d{std::sin(theta) * std::cos(azimuth), std::sin(theta) * std::sin(azimuth),
                -std::cos(theta)};
    const double F = t.PrimaryFocal;
    const double flatPlane = F - t.DistanceA;  // where the flat crosses the tube's axis
    const Vec strike{x, y, (x * x + y * y) / (4 * F)};
    RayFate fate;
    if (t.DistanceB > 0) {
        // Back up the incoming ray to the plane of the tube's open end.
        const Vec entry = Along(strike, (flatPlane + t.DistanceB - strike[2]) / d[2], d);
        if (std::hypot(entry[0], entry[1]) > t.TubeHalfInner) return fate;
    }
    const double norm = std::sqrt(x * x + y * y + 4 * F * F);
    const Vec toPrimary = Mirror(d, {-x / norm, -y / norm, 2 * F / norm});
    // The flat: the plane z - x = F - A, its useful ellipse around the offset centre.
    const Vec flatNormal{-std::numbers::sqrt2 / 2, 0, std::numbers::sqrt2 / 2};
    const double travel =
        (flatPlane * flatNormal[2] - Dot(strike, flatNormal)) / Dot(toPrimary, flatNormal);
    if (!(travel > 0)) return fate;
    const Vec hit = Along(strike, travel, toPrimary);
    const double o = t.SecondaryOffset;
    const Vec rel{hit[0] + o, hit[1], hit[2] - (flatPlane - o)};
    const double useful = t.MinorAxis - 2 * t.Chamfer;
    const double along = (rel[0] + rel[2]) / std::numbers::sqrt2 / (useful / std::numbers::sqrt2);
    const double across = rel[1] / (useful / 2);
    if (along * along + across * across > 1) return fate;
    fate.passesFlatAndTube = true;
    // Reflected by the flat towards the focuser (+x), up to the plane x = drawtubeEnd; the
    // focuser's axis is the line y = 0, z = F - A.
    const Vec toFocuser = Mirror(toPrimary, flatNormal);
    const Vec there = Along(hit, (drawtubeEnd - hit[0]) / toFocuser[0], toFocuser);
    fate.fromFocuserAxis = std::hypot(there[1], there[2] - flatPlane);
    return fate;
}

SampledLight SampleLight(const analysis::TraceDesign& t, double theta, double azimuth, int n) {
    const double R = t.PrimaryDiameter / 2, cell = 2 * R / n;
    const double drawtubeEnd = t.Drawtube ? t.Drawtube->fromTubeAxis : 0;
    std::mt19937_64 random(12345);
    std::uniform_real_distribution<double> jitter(0, 1);
    std::vector<signed char> passed(static_cast<std::size_t>(n) * n, -1);
    double light = 0, whole = 0, heaviest = 0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const double x = -R + cell * (i + jitter(random));
            const double y = -R + cell * (j + jitter(random));
            if (x * x + y * y > R * R) continue;
            // The beam's density: |d . n| for the normal (-x/2F, -y/2F, 1).
            const double w =
                std::fabs(std::sin(theta) * (std::cos(azimuth) * -x + std::sin(azimuth) * -y) /
                              (2 * t.PrimaryFocal) -
                          std::cos(theta));
            heaviest = std::max(heaviest, w);
            whole += w;
            const RayFate fate = FollowRay(t, theta, azimuth, x, y, drawtubeEnd);
            const bool pass = fate.passesFlatAndTube &&
                              (!t.Drawtube || fate.fromFocuserAxis <= t.Drawtube->bore / 2);
            passed[static_cast<std::size_t>(i) * n + j] = pass;
            if (pass) light += w;
        }
    int edgeCells = 0;
    const auto at = [&](int a, int b) { return passed[static_cast<std::size_t>(a) * n + b]; };
    for (int i = 1; i + 1 < n; ++i)
        for (int j = 1; j + 1 < n; ++j) {
            const int s = at(i, j);
            if (s != at(i + 1, j) || s != at(i - 1, j) || s != at(i, j + 1) || s != at(i, j - 1))
                ++edgeCells;
        }
    return {100 * light / whole, 100 * std::sqrt(edgeCells) * heaviest / 2 / whole};
}

std::optional<double> SampleWidestRay(const analysis::TraceDesign& t, double theta, double azimuth,
                                      double drawtubeEnd, int n) {
    const double R = t.PrimaryDiameter / 2;
    std::optional<double> widest;
    double bestX = 0, bestY = 0;
    const auto grid = [&](double cx, double cy, double half, int cells) {
        const double step = 2 * half / cells;
        for (int i = 0; i <= cells; ++i)
            for (int j = 0; j <= cells; ++j) {
                const double x = cx - half + step * i, y = cy - half + step * j;
                if (x * x + y * y > R * R) continue;
                const RayFate fate = FollowRay(t, theta, azimuth, x, y, drawtubeEnd);
                if (fate.passesFlatAndTube && (!widest || fate.fromFocuserAxis > *widest)) {
                    widest = fate.fromFocuserAxis;
                    bestX = x, bestY = y;
                }
            }
        return step;
    };
    double step = grid(0, 0, R, n);
    // The primary's rim itself, which the grid's cells do not reach.
    for (int k = 0; k < 8 * n; ++k) {
        const double a = 2 * std::numbers::pi * k / (8 * n);
        const RayFate fate =
            FollowRay(t, theta, azimuth, R * std::cos(a), R * std::sin(a), drawtubeEnd);
        if (fate.passesFlatAndTube && (!widest || fate.fromFocuserAxis > *widest)) {
            widest = fate.fromFocuserAxis;
            bestX = R * std::cos(a), bestY = R * std::sin(a);
        }
    }
    if (!widest) return widest;
    for (int round = 0; round < 3; ++round) step = grid(bestX, bestY, 2 * step, 40);
    return widest;
}

}  // namespace zyk::test
