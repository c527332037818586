// SPDX-License-Identifier: GPL-3.0-or-later
#include "beam_region.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace zyk::analysis {

namespace {

constexpr double kPi = std::numbers::pi;

// How deep inside every obstacle a strike point lies, as a fraction of each obstacle's size;
// negative when the ray is lost.
double Depth(const BeamModel& m, Point p) {
    double depth = 1 - std::hypot(p.x, p.y) / m.PrimaryRadius();
    depth = std::min(depth, 1 - std::sqrt(std::min(m.FlatGaugeSquared(p.x, p.y), 1e12)));
    if (m.TubeClips()) depth = std::min(depth, 1 - std::sqrt(m.TubeGaugeSquared(p.x, p.y)));
    if (m.DrawtubeClips())
        depth = std::min(depth, 1 - std::sqrt(std::min(m.DrawtubeGaugeSquared(p.x, p.y), 1e12)));
    return depth;
}

// The unit vectors of `Directions` evenly spaced directions, from 0.
template <int Directions>
const std::array<Point, Directions>& Compass() {
    static const std::array<Point, Directions> compass = [] {
        std::array<Point, Directions> c;
        for (int k = 0; k < Directions; ++k)
            c[k] = {std::cos(2 * kPi * k / Directions), std::sin(2 * kPi * k / Directions)};
        return c;
    }();
    return compass;
}

// Compass search for the deepest point: the depth is nearly concave, so this climbs towards the
// middle of the region; any point of positive depth will do.
template <int Directions>
Point ClimbInside(const BeamModel& m, Point start, double step, double& depth, int halvings) {
    const std::array<Point, Directions>& compass = Compass<Directions>();
    depth = Depth(m, start);
    Point here = start;
    const double smallest = std::ldexp(step, -halvings);
    for (int moves = 0; step > smallest && moves < 200; ++moves) {
        Point best = here;
        double bestDepth = depth;
        for (const Point& u : compass) {
            const Point q{here.x + step * u.x, here.y + step * u.y};
            const double dq = Depth(m, q);
            if (dq > bestDepth) best = q, bestDepth = dq;
        }
        if (bestDepth > depth) {
            here = best;
            depth = bestDepth;
        } else {
            step /= 2;
        }
    }
    return here;
}

}  // namespace

// The climb from the primary's centre finds any region whose edges do not meet at a narrow
// ridge; where it stalls, a finer climb starts again from the deepest point of a grid. A region
// that both miss is far thinner than the grid's cells: it counts as nothing.
bool FindInside(const BeamModel& m, Point& inside, int halvings) {
    constexpr double kEnough = 1e-12;
    constexpr int kGrid = 48;
    const double R = m.PrimaryRadius();
    double depth;
    inside = ClimbInside<8>(m, {0, 0}, R / 2, depth, halvings);
    if (depth > kEnough) return true;
    const double cell = 2 * R / kGrid;
    Point best{0, 0};
    double bestDepth = -std::numeric_limits<double>::infinity();
    for (int i = 0; i < kGrid; ++i)
        for (int j = 0; j < kGrid; ++j) {
            const Point p{-R + cell * (i + 0.5), -R + cell * (j + 0.5)};
            if (p.x * p.x + p.y * p.y > R * R) continue;
            const double dp = Depth(m, p);
            if (dp > bestDepth) best = p, bestDepth = dp;
        }
    inside = ClimbInside<32>(m, best, cell, depth, 6);
    return depth > kEnough;
}

}  // namespace zyk::analysis
