// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The surviving rays of one star in the plane of strike points: a point inside them, and their
// region's edge seen from it, direction by direction.

#include <algorithm>
#include <cmath>

#include "beam_model.h"
#include "brent_root.h"

namespace zyk::analysis {

struct Point {
    double x = 0, y = 0;
};

// A strike point whose ray passes every obstacle, well inside; false when none is found (the
// region, if any, is far thinner than the search's grid).
bool FindInside(const BeamModel& m, Point& inside);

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
    // Each obstacle's gauge² minus 1 at distance rho from c along (ux, uy). A ray that misses
    // the flat's or the drawtube's plane counts as far outside rather than infinitely so, for
    // the root finder.
    auto FlatAlong(double ux, double uy) const {
        return [this, ux, uy](double rho) {
            return std::min(m_.FlatGaugeSquared(c_.x + rho * ux, c_.y + rho * uy), 1e6) - 1;
        };
    }
    auto TubeAlong(double ux, double uy) const {
        return [this, ux, uy](double rho) {
            return m_.TubeGaugeSquared(c_.x + rho * ux, c_.y + rho * uy) - 1;
        };
    }
    auto DrawtubeAlong(double ux, double uy) const {
        return [this, ux, uy](double rho) {
            return std::min(m_.DrawtubeGaugeSquared(c_.x + rho * ux, c_.y + rho * uy), 1e6) - 1;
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
          weightAtC_(m.WeightAt0() + m.WeightSlopeX() * c.x + m.WeightSlopeY() * c.y),
          rimProduct_((m.PrimaryRadius() - std::hypot(c.x, c.y)) *
                      (m.PrimaryRadius() + std::hypot(c.x, c.y))) {}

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

    // Which obstacle bounds the region in direction psi: the same decisions as EdgeAt, without
    // locating the last obstacle's edge once it is known to cut, nor weighing the slack.
    Limit LimitAt(double psi) const {
        const double ux = std::cos(psi), uy = std::sin(psi);
        const Limit last = m_.DrawtubeClips() ? Limit::Drawtube
                           : m_.TubeClips()   ? Limit::Tube
                                              : Limit::Flat;
        double rho = RimDistance(ux, uy);
        Limit limit = Limit::Rim;
        const auto cut = [&](Limit obstacle, const auto& g, double atC) {
            const double atEdge = g(rho);
            if (!(atEdge > 0)) return false;
            limit = obstacle;
            if (obstacle != last) rho = BrentRoot(g, 0, atC, rho, atEdge, tolerance_);
            return obstacle == last;
        };
        if (cut(Limit::Flat, FlatAlong(ux, uy), flatAtC_)) return limit;
        if (m_.TubeClips() && cut(Limit::Tube, TubeAlong(ux, uy), tubeAtC_)) return limit;
        if (m_.DrawtubeClips()) cut(Limit::Drawtube, DrawtubeAlong(ux, uy), drawtubeAtC_);
        return limit;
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
    double flatAtC_, tubeAtC_, drawtubeAtC_, tolerance_, weightAtC_;
    double rimProduct_;  // R² - |c|², as (R - |c|) (R + |c|)
};

}  // namespace zyk::analysis
