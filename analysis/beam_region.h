// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The surviving rays of one star in the plane of strike points: a point inside them, and their
// region's edge seen from it, direction by direction.

#include <algorithm>
#include <array>
#include <cmath>

#include "beam_model.h"
#include "brent_root.h"

namespace zyk::analysis {

struct Point {
    double x = 0, y = 0;
};

// A strike point whose ray passes every obstacle, well inside; false when none is found (the
// region, if any, is far thinner than the search's grid). The climb towards the deepest point
// stops once its step has halved `halvings` times.
bool FindInside(const BeamModel& m, Point& inside, int halvings = 6);

// The same for the walk, which needs a point well inside rather than the deepest: the deepest
// point of an affine model of the obstacles, all but free, when it lies more than 5 % of every
// opening's size inside them; FindInside with `halvings` otherwise (a sliver or nothing).
bool FindInsideFromModel(const BeamModel& m, Point& inside, int halvings);

// The obstacle that bounds the region at an edge point.
enum class Limit { Rim, Flat, Tube, Drawtube };

struct Edge {
    double rho;
    Limit limit;
    // How far the other obstacles stay from cutting in at the edge point, in gauge² (the rim's
    // included); small slack warns of an obstacle that may cut a sliver between two nodes.
    double slack = 1;
};

class Region {
    // (Defined first: the members below deduce their types.)
    // A gauge² minus 1, where a ray that misses the flat's or the drawtube's plane counts as far
    // outside rather than infinitely so, for the root finder.
    static double Capped(double gaugeSquared) { return std::min(gaugeSquared, 1e6) - 1; }
    // Each obstacle's gauge² minus 1 at distance rho from c along (ux, uy).
    auto FlatAlong(double ux, double uy) const {
        return [this, ux, uy](double rho) {
            return Capped(m_.FlatGaugeSquared(c_.x + rho * ux, c_.y + rho * uy));
        };
    }
    auto TubeAlong(double ux, double uy) const {
        return [this, ux, uy](double rho) {
            return m_.TubeGaugeSquared(c_.x + rho * ux, c_.y + rho * uy) - 1;
        };
    }
    auto DrawtubeAlong(double ux, double uy) const {
        return [this, ux, uy](double rho) {
            return Capped(m_.DrawtubeGaugeSquared(c_.x + rho * ux, c_.y + rho * uy));
        };
    }

  public:
    Region(const BeamModel& m, Point c)
        : m_(m),
          c_(c),
          flatAtC_(m.FlatGaugeSquared(c.x, c.y) - 1),
          tubeAtC_(m.TubeGaugeSquared(c.x, c.y) - 1),
          drawtubeAtC_(m.DrawtubeGaugeSquared(c.x, c.y) - 1),
          tolerance_(1e-11 * m.PrimaryRadius()),
          secantStop_(1e-9 * m.PrimaryRadius()),
          weightAtC_(m.WeightAt0() + m.WeightSlopeX() * c.x + m.WeightSlopeY() * c.y),
          rimProduct_((m.PrimaryRadius() - std::hypot(c.x, c.y)) *
                      (m.PrimaryRadius() + std::hypot(c.x, c.y))),
          farthest_(std::hypot(c.x, c.y) + 5 * m.PrimaryRadius()) {}

    // The edge in direction psi, along the unit vector (ux, uy) = (cos psi, sin psi).
    Edge EdgeAt(double psi) const { return EdgeAlong(std::cos(psi), std::sin(psi)); }
    Edge EdgeAlong(double ux, double uy) const {
        const double R = m_.PrimaryRadius();
        Edge edge{RimDistance(ux, uy), Limit::Rim};
        const auto flat = FlatAlong(ux, uy);
        Tighten(edge, Limit::Flat, flat, flatAtC_);
        if (m_.TubeClips()) {
            const auto tube = TubeAlong(ux, uy);
            const Limit before = edge.limit;
            Tighten(edge, Limit::Tube, tube, tubeAtC_);
            if (before == Limit::Flat && edge.limit == Limit::Tube)
                edge.slack = std::min(edge.slack, -flat(edge.rho));
        }
        if (m_.DrawtubeClips()) {
            const auto drawtube = DrawtubeAlong(ux, uy);
            const Limit before = edge.limit;
            Tighten(edge, Limit::Drawtube, drawtube, drawtubeAtC_);
            // The obstacle it took over from may come close to cutting in next to it.
            if (before == Limit::Flat && edge.limit == Limit::Drawtube)
                edge.slack = std::min(edge.slack, -flat(edge.rho));
            if (before == Limit::Tube && edge.limit == Limit::Drawtube)
                edge.slack = std::min(edge.slack, 1 - m_.TubeGaugeSquared(c_.x + edge.rho * ux,
                                                                          c_.y + edge.rho * uy));
        }
        if (edge.limit != Limit::Rim) {
            const double px = c_.x + edge.rho * ux, py = c_.y + edge.rho * uy;
            edge.slack = std::min(edge.slack, 1 - (px * px + py * py) / (R * R));
        }
        return edge;
    }

    // Which obstacle bounds the region along (ux, uy): the same decisions as EdgeAt, without
    // weighing the slack. Each obstacle in turn bounds it when it stops the ray before the
    // nearest exit so far; `exitBefore(obstacle, rho, excessAtRho)` then locates its exit, which
    // the next one is weighed at (not for the last, once it is known to cut).
    template <typename ExitBefore>
    Limit LimitAlong(double ux, double uy, ExitBefore&& exitBefore) const {
        const Limit last = m_.DrawtubeClips() ? Limit::Drawtube
                           : m_.TubeClips()   ? Limit::Tube
                                              : Limit::Flat;
        double rho = RimDistance(ux, uy);
        Limit limit = Limit::Rim;
        for (const Limit obstacle : {Limit::Flat, Limit::Tube, Limit::Drawtube}) {
            if ((obstacle == Limit::Tube && !m_.TubeClips()) ||
                (obstacle == Limit::Drawtube && !m_.DrawtubeClips()))
                continue;
            const double atEdge = ExcessOf(obstacle, ux, uy, rho);
            if (!(atEdge > 0)) continue;
            limit = obstacle;
            if (obstacle == last) break;
            rho = exitBefore(obstacle, rho, atEdge);
        }
        return limit;
    }
    // The same in direction psi, each exit bracketed between c and the nearest exit so far.
    Limit LimitAt(double psi) const {
        const double ux = std::cos(psi), uy = std::sin(psi);
        return LimitAlong(ux, uy, [&](Limit obstacle, double rho, double atEdge) {
            switch (obstacle) {
                case Limit::Flat:
                    return BrentRoot(FlatAlong(ux, uy), 0, flatAtC_, rho, atEdge, tolerance_);
                case Limit::Tube:
                    return BrentRoot(TubeAlong(ux, uy), 0, tubeAtC_, rho, atEdge, tolerance_);
                case Limit::Drawtube:
                    return BrentRoot(DrawtubeAlong(ux, uy), 0, drawtubeAtC_, rho, atEdge,
                                     tolerance_);
                case Limit::Rim:
                    break;
            }
            return rho;
        });
    }

    // Where the ray from c along (ux, uy) leaves that one obstacle's region, whatever the others
    // do: for the edge walked arc by arc, where the obstacle bounding an arc is known. Beyond the
    // rim when the obstacle spares the rim's point (up to 4 primary radii further out).
    double ExitOf(Limit limit, double ux, double uy) const {
        const double rim = RimDistance(ux, uy);
        switch (limit) {
            case Limit::Rim:
                return rim;
            case Limit::Flat:
                return ExitBeyond(FlatAlong(ux, uy), flatAtC_, rim);
            case Limit::Tube:
                return ExitBeyond(TubeAlong(ux, uy), tubeAtC_, rim);
            case Limit::Drawtube:
                return ExitBeyond(DrawtubeAlong(ux, uy), drawtubeAtC_, rim);
        }
        return rim;
    }
    // The same near `guess`, the exit in a neighbouring direction: a Newton step from it on
    // `slope`, the gauge²'s rate along the ray at that neighbour's exit (0: unknown, then a
    // step of 1e-5 of the guess), then secant steps: two or three evaluations where Brent's
    // method from c takes seven or more. The bracketed search when they stray. `slope` comes
    // back as the rate at this exit, 0 when the bracketed search found it and -1 when the
    // obstacle spares the ray up to 4 primary radii beyond the rim (no exit: the distance
    // returned is where the search gave up).
    double ExitNear(Limit limit, double ux, double uy, double guess, double& slope) const {
        switch (limit) {
            case Limit::Rim:
                slope = 0;
                return RimDistance(ux, uy);
            case Limit::Flat:
                return Secant(FlatAlong(ux, uy), flatAtC_, ux, uy, guess, slope);
            case Limit::Tube:
                return Secant(TubeAlong(ux, uy), tubeAtC_, ux, uy, guess, slope);
            case Limit::Drawtube:
                return Secant(DrawtubeAlong(ux, uy), drawtubeAtC_, ux, uy, guess, slope);
        }
        return RimDistance(ux, uy);
    }
    // How far the point rho from c along (ux, uy) lies outside that obstacle's region, in its
    // gauge² minus 1 (the rim's included): positive where the obstacle stops the ray.
    double ExcessOf(Limit limit, double ux, double uy, double rho) const {
        const double x = c_.x + rho * ux, y = c_.y + rho * uy;
        switch (limit) {
            case Limit::Rim: {
                const double R = m_.PrimaryRadius();
                return (x * x + y * y) / (R * R) - 1;
            }
            case Limit::Flat:
                return Capped(m_.FlatGaugeSquared(x, y));
            case Limit::Tube:
                return m_.TubeGaugeSquared(x, y) - 1;
            case Limit::Drawtube:
                return Capped(m_.DrawtubeGaugeSquared(x, y));
        }
        return -1;
    }

    // ExcessOf for every obstacle but `skip`, by Limit (the flat's and the drawtube's from one
    // reflected ray when both are asked for); the skipped one's left as it was.
    void ExcessesOf(double ux, double uy, double rho, Limit skip,
                    std::array<double, 4>& excess) const {
        const bool both = skip != Limit::Flat && skip != Limit::Drawtube && m_.DrawtubeClips();
        for (const Limit other : {Limit::Rim, Limit::Flat, Limit::Tube, Limit::Drawtube})
            if (other != skip && !(both && (other == Limit::Flat || other == Limit::Drawtube)))
                excess[static_cast<int>(other)] = ExcessOf(other, ux, uy, rho);
        if (both) {
            double flat, drawtube;
            m_.FlatAndDrawtubeGaugesSquared(c_.x + rho * ux, c_.y + rho * uy, flat, drawtube);
            excess[static_cast<int>(Limit::Flat)] = Capped(flat);
            excess[static_cast<int>(Limit::Drawtube)] = Capped(drawtube);
        }
    }

    // The radial integral of the weight up to the edge in the direction (ux, uy).
    double Radial(double ux, double uy, double rho) const {
        const double slope = m_.WeightSlopeX() * ux + m_.WeightSlopeY() * uy;
        return rho * rho * (weightAtC_ / 2 + slope * rho / 3);
    }

  private:
    // Where the ray from c leaves the primary's disk.
    double RimDistance(double ux, double uy) const {
        const double b = c_.x * ux + c_.y * uy;
        const double root = std::sqrt(b * b + rimProduct_);
        return b >= 0 ? rimProduct_ / (b + root) : root - b;
    }

    template <typename G>
    double ExitBeyond(const G& g, double atC, double rim) const {
        bool found;
        return ExitBeyond(g, atC, rim, found);
    }
    template <typename G>
    double ExitBeyond(const G& g, double atC, double rim, bool& found) const {
        double lo = 0, atLo = atC, hi = rim, atHi = g(rim);
        for (int k = 0; !(atHi > 0) && k < 8; ++k) {
            lo = hi, atLo = atHi;
            hi += 0.5 * m_.PrimaryRadius();
            atHi = g(hi);
        }
        found = atHi > 0;
        if (!found) return hi;
        return BrentRoot(g, lo, atLo, hi, atHi, tolerance_);
    }

    template <typename G>
    double Secant(const G& g, double atC, double ux, double uy, double guess, double& slope) const {
        // The rim lies at most |c| + R away: the bracketed search's reach, 4 radii beyond it,
        // bounds the steps without locating the rim each time.
        const double farthest = farthest_;
        if (guess > 0 && guess < farthest) {
            double x0 = guess, g0 = g(x0);
            double x1 = slope > 0 ? x0 - g0 / slope : guess * (1 - 1e-5);
            if (!(x1 > 0) || !(x1 < farthest) || x1 == x0) x1 = guess * (1 - 1e-5);
            double g1 = g(x1);
            for (int step = 0; step < 8 && g1 != g0 && g0 < 1e5 && g1 < 1e5; ++step) {
                const double x2 = x1 - g1 * (x1 - x0) / (g1 - g0);
                if (!(x2 > 0) || !(x2 < farthest)) break;
                // x2 lies far closer than this step: the secant's error goes as the product
                // of the last two steps'.
                if (std::fabs(x2 - x1) <= secantStop_) {
                    slope = (g1 - g0) / (x1 - x0);
                    return x2;
                }
                x0 = x1, g0 = g1;
                x1 = x2, g1 = g(x1);
            }
        }
        bool found;
        const double exit = ExitBeyond(g, atC, RimDistance(ux, uy), found);
        slope = found ? 0 : -1;
        return exit;
    }

    template <typename G>
    void Tighten(Edge& edge, Limit limit, const G& g, double atC) const {
        const double atEdge = g(edge.rho);
        if (!(atEdge > 0)) {  // the whole segment passes this obstacle: it is convex
            edge.slack = std::min(edge.slack, -atEdge);
            return;
        }
        edge = {BrentRoot(g, 0, atC, edge.rho, atEdge, tolerance_), limit, edge.slack};
    }

    const BeamModel& m_;
    Point c_;
    double flatAtC_, tubeAtC_, drawtubeAtC_, tolerance_, secantStop_, weightAtC_;
    double rimProduct_;  // R² - |c|², as (R - |c|) (R + |c|)
    double farthest_;    // |c| + 5 R
};

}  // namespace zyk::analysis
