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

// The maps from strike points to the obstacles' planes are nearly affine: fitted on the vertex
// and two points a quarter of the radius off, they give each obstacle's gauge in closed form,
// and the compass climb on that model, all but free, ends close to the deepest point. It is
// kept when it lies deep enough inside the true obstacles.
bool FindInsideFromModel(const BeamModel& m, Point& inside, int halvings) {
    constexpr double kDeepEnough = 0.05;
    const double R = m.PrimaryRadius(), h = R / 4;
    // An obstacle's plane point, affine in the strike point: at + x dx + y dy.
    struct Affine {
        double at[2], dx[2], dy[2], inverse[2];  // inverse: 1 / the opening's semi-axes
        double GaugeSquared(Point p) const {
            const double u = (at[0] + p.x * dx[0] + p.y * dy[0]) * inverse[0];
            const double v = (at[1] + p.x * dx[1] + p.y * dy[1]) * inverse[1];
            return u * u + v * v;
        }
    };
    std::array<Affine, 3> fitted;
    int count = 0;
    const auto fit = [&](const auto& plane, double scale0, double scale1) {
        double p0[2], px[2], py[2];
        if (!plane(0, 0, p0) || !plane(h, 0, px) || !plane(0, h, py)) return false;
        fitted[count++] = {{p0[0], p0[1]},
                           {(px[0] - p0[0]) / h, (px[1] - p0[1]) / h},
                           {(py[0] - p0[0]) / h, (py[1] - p0[1]) / h},
                           {1 / scale0, 1 / scale1}};
        return true;
    };
    const bool fits =
        fit(
            [&](double x, double y, double* out) {
                PlanePoint hit;
                if (!m.FlatHit(x, y, hit)) return false;
                out[0] = hit.along, out[1] = hit.across;
                return true;
            },
            m.FlatSemiAcross() * std::numbers::sqrt2, m.FlatSemiAcross()) &&
        (!m.TubeClips() || fit(
                               [&](double x, double y, double* out) {
                                   m.TubeCrossing(x, y, out[0], out[1]);
                                   return true;
                               },
                               m.TubeRadius(), m.TubeRadius())) &&
        (!m.DrawtubeClips() || fit(
                                   [&](double x, double y, double* out) {
                                       return m.DrawtubeCrossing(x, y, out[0], out[1]);
                                   },
                                   m.DrawtubeRadius(), m.DrawtubeRadius()));
    if (fits) {
        // The deepest point is where the largest of the gauges² (the rim's included) is
        // smallest: no root needed on the way.
        const double rimScale = 1 / (R * R);
        const auto largest = [&](Point p) {
            double g = (p.x * p.x + p.y * p.y) * rimScale;
            for (int k = 0; k < count; ++k) g = std::max(g, fitted[k].GaugeSquared(p));
            return g;
        };
        Point here{0, 0};
        double gauge = largest(here), step = R / 2;
        const std::array<Point, 8>& compass = Compass<8>();
        for (int moves = 0; step > R / 64 && moves < 200; ++moves) {
            Point best = here;
            double bestGauge = gauge;
            for (const Point& u : compass) {
                const Point q{here.x + step * u.x, here.y + step * u.y};
                const double gq = largest(q);
                if (gq < bestGauge) best = q, bestGauge = gq;
            }
            if (bestGauge < gauge)
                here = best, gauge = bestGauge;
            else
                step /= 2;
        }
        if (Depth(m, here) > kDeepEnough) {
            inside = here;
            return true;
        }
    }
    return FindInside(m, inside, halvings);
}

}  // namespace zyk::analysis
