// SPDX-License-Identifier: GPL-3.0-or-later
// The region's edge, arc by arc.
//
// Around the point c inside, the edge is rho(psi) = the nearest exit among the obstacles; it is
// smooth except at the corners where the bounding obstacle changes. A coarse ring of directions
// tells which obstacle bounds where; between two directions bounded by different obstacles A
// and B the corner is the root of B's gauge² - 1 at A's own exit point, a smooth function of
// psi (Brent's method), and where a third obstacle cuts at that point, it stands between them
// and the corners on either side are found the same way. Along one arc only its own obstacle's
// exit is located at each node; the weight there is the exact radial integral of the linear
// weight, w(c) rho²/2 + (grad w . u) rho³/3.
//
// Each obstacle's exit is a smooth function of psi all round, whichever obstacle bounds the edge
// there, so every exit found on the walk (the ring's, the corners' searches', the nodes') is kept
// and the next one starts from them: the exit and the gauge's rate along the ray through the
// three nearest, one Newton step, then secant steps (two or three evaluations of the gauge where
// a root from c takes seven or more). Each arc is
// integrated by the 15-point Gauss-Kronrod rule in pieces no wider than pi / 2, halved until
// the Kronrod and Gauss sums differ by at most the tolerance per radian; the Kronrod sum is kept,
// far closer than that (bench/RESULTS.md). An arc is smooth up to its corners, so a vignetted
// star takes some 100 to 200 nodes where the per-direction integration took 300 to 1 350.
//
// Every node also weighs the other obstacles at its edge point: one that cuts there shows a
// corner the ring missed, and the walk starts again with that direction added to the ring. One
// that comes near the edge between two nodes (its gauge² - 1, a smooth function of psi along the
// arc, has a local largest value within kSliverSlack times the squared spacing of 0 at a node)
// may cut a sliver there: its largest value on that stretch is searched by Brent's method, and a
// sliver found is added the same way. Without that check a sliver cost up to 2e-4 percentage
// points in the earlier per-direction integration.

#include "beam_region_walk.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "brent_minimum.h"
#include "brent_root.h"
#include "gauss_kronrod.h"

namespace zyk::analysis {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kRing = 16;  // directions of the first ring
constexpr double kWidestPiece = kPi / 2;
constexpr int kMaxDepth = 24;              // halvings of a piece
constexpr int kMaxRestarts = 32;           // directions added to the ring
constexpr int kMaxCornerDepth = 8;         // obstacles standing between two corners, nested
constexpr double kCornerTolerance = 1e-9;  // radians
// gauge² - 1 an obstacle may exceed at an edge point without counting as cutting: the roots'
// own rounding; a sliver that shallow holds below 1e-12 of the aperture.
constexpr double kNegligible = 1e-9;
// An obstacle whose gauge² - 1 at a node is a local largest value within this many times the
// squared width of that node's neighbours' bracket (radians) of 0 is searched between them.
// Along an arc the gauge's second derivative in psi stays below 8 (the region lies within each
// obstacle's region, so rho is at most twice its size): the largest value between the nodes
// lies at most 8 (width / 2)² / 2 = width² above the largest node.
constexpr double kSliverSlack = 1;

struct Sample {
    double psi;
    Limit limit;
};

struct Corner {
    double psi;
    Limit from, to;
};

// Every exit of one obstacle found so far in the walk, by direction in [0, 2 pi): the guess for
// the next one. The exit is a smooth function of the direction all round, whichever obstacle
// bounds the region there, so any exit found (at a node, a corner or in a search) serves.
class Track {
  public:
    struct Guess {
        double rho = -1, slope = 0;
    };
    // Quadratic through the three known exits nearest around psi (the two either side of it
    // and the nearer of their outer neighbours), linear through two; the slope of the nearest.
    Guess Near(double psi) const {
        if (known_.empty()) return {};
        if (known_.size() == 1) return {known_.front().rho, known_.front().slope};
        auto next = std::lower_bound(known_.begin(), known_.end(), psi,
                                     [](const Known& k, double p) { return k.psi < p; });
        if (next == known_.begin()) ++next;
        if (next == known_.end()) --next;
        const Known* a = &*(next - 1);
        const Known* b = &*next;
        const Known& nearer = psi - a->psi < b->psi - psi ? *a : *b;
        if (known_.size() == 2)
            return {a->rho + (b->rho - a->rho) * (psi - a->psi) / (b->psi - a->psi), nearer.slope};
        const Known* c;
        if (next - 1 == known_.begin())
            c = &*(next + 1);
        else if (next + 1 == known_.end())
            c = &*(next - 2);
        else
            c = psi - (next - 2)->psi < (next + 1)->psi - psi ? &*(next - 2) : &*(next + 1);
        const double la = (psi - b->psi) * (psi - c->psi) / ((a->psi - b->psi) * (a->psi - c->psi));
        const double lb = (psi - a->psi) * (psi - c->psi) / ((b->psi - a->psi) * (b->psi - c->psi));
        const double lc = (psi - a->psi) * (psi - b->psi) / ((c->psi - a->psi) * (c->psi - b->psi));
        // A slope of 0 (an exit the bracketed search found) is unknown: the nearest's then.
        if (a->slope > 0 && b->slope > 0 && c->slope > 0)
            return {la * a->rho + lb * b->rho + lc * c->rho,
                    la * a->slope + lb * b->slope + lc * c->slope};
        return {la * a->rho + lb * b->rho + lc * c->rho, nearer.slope};
    }
    void Add(double psi, double rho, double slope) {
        const auto at = std::lower_bound(known_.begin(), known_.end(), psi,
                                         [](const Known& k, double p) { return k.psi < p; });
        if (at != known_.end() && at->psi == psi) return;
        known_.insert(at, {psi, rho, slope});
    }

  private:
    struct Known {
        double psi, rho, slope;
    };
    std::vector<Known> known_;
};

char Letter(Limit limit) {
    return "RFTD"[static_cast<int>(limit)];
}

class Walk {
  public:
    Walk(const BeamModel& m, Point c, bool watchSlivers, double tolerance)
        : region_(m, c), watchSlivers_(watchSlivers), tolerance_(tolerance) {
        active_.push_back(Limit::Rim);
        active_.push_back(Limit::Flat);
        if (m.TubeClips()) active_.push_back(Limit::Tube);
        if (m.DrawtubeClips()) active_.push_back(Limit::Drawtube);
    }

    std::optional<double> Weight(std::vector<std::pair<double, char>>* limits) {
        for (int k = 0; k < kRing; ++k) {
            const double psi = 2 * kPi * k / kRing;
            ring_.push_back({psi, LimitAt(psi)});
        }
        double total = 0;
        std::vector<std::pair<double, char>> nodes;
        for (int restart = 0; restart <= kMaxRestarts; ++restart) {
            total = 0;
            nodes.clear();
            double added = 0;
            if (Integrate(total, limits ? &nodes : nullptr, added)) {
                if (limits) limits->insert(limits->end(), nodes.begin(), nodes.end());
                return total;
            }
            const Sample sample{std::fmod(added, 2 * kPi), LimitAt(std::fmod(added, 2 * kPi))};
            ring_.insert(
                std::upper_bound(ring_.begin(), ring_.end(), sample,
                                 [](const Sample& a, const Sample& b) { return a.psi < b.psi; }),
                sample);
        }
        return std::nullopt;
    }

  private:
    // Which obstacle bounds the region in direction psi (Region::LimitAlong), each exit it
    // needs found near those already known, and kept for the walk.
    Limit LimitAt(double psi) const {
        const double ux = std::cos(psi), uy = std::sin(psi);
        return region_.LimitAlong(
            ux, uy, [&](Limit obstacle, double, double) { return Exit(obstacle, psi, ux, uy); });
    }

    // Where the ray in direction psi, along (ux, uy), leaves `limit`'s region, from the exits
    // already found nearby.
    double Exit(Limit limit, double psi, double ux, double uy) const {
        if (limit == Limit::Rim) return region_.ExitOf(limit, ux, uy);
        Track& track = tracks_[static_cast<int>(limit)];
        const double turn = std::fmod(psi, 2 * kPi);
        const Track::Guess guess = track.Near(turn);
        double slope = guess.slope;
        const double rho = region_.ExitNear(limit, ux, uy, guess.rho, slope);
        if (slope >= 0) track.Add(turn, rho, slope);
        return rho;
    }

    // B's gauge² - 1 at A's own exit point in direction psi.
    double Excess(Limit a, Limit b, double psi) const {
        const double ux = std::cos(psi), uy = std::sin(psi);
        return region_.ExcessOf(b, ux, uy, Exit(a, psi, ux, uy));
    }

    // The corners between lo, bounded by a, and hi, bounded by b, in order.
    void FindCorners(double lo, Limit a, double hi, Limit b, std::vector<Corner>& out,
                     int depth) const {
        const auto excess = [&](double psi) { return Excess(a, b, psi); };
        const double atLo = excess(lo), atHi = excess(hi);
        double psi;
        if (!(atLo < 0))
            psi = lo;
        else if (!(atHi > 0))
            psi = hi;
        else
            psi = BrentRoot(excess, lo, atLo, hi, atHi, kCornerTolerance);
        if (depth < kMaxCornerDepth) {
            const double ux = std::cos(psi), uy = std::sin(psi);
            const double rho = Exit(a, psi, ux, uy);
            bool third = false;
            for (const Limit other : active_)
                if (other != a && other != b && region_.ExcessOf(other, ux, uy, rho) > kNegligible)
                    third = true;
            if (third) {
                const Limit between = LimitAt(psi);
                if (between != a && between != b && psi > lo && psi < hi) {
                    FindCorners(lo, a, psi, between, out, depth + 1);
                    FindCorners(psi, between, hi, b, out, depth + 1);
                    return;
                }
            }
        }
        out.push_back({psi, a, b});
    }

    // The corners all round, from the ring; cached per pair of neighbouring ring directions.
    std::vector<Corner> Corners() {
        std::vector<Corner> corners;
        for (std::size_t k = 0; k < ring_.size(); ++k) {
            const Sample& lo = ring_[k];
            const Sample& hi = ring_[(k + 1) % ring_.size()];
            if (lo.limit == hi.limit) continue;
            const double hiPsi = k + 1 < ring_.size() ? hi.psi : hi.psi + 2 * kPi;
            const auto cached = std::find_if(cache_.begin(), cache_.end(), [&](const Cached& c) {
                return c.lo == lo.psi && c.hi == hiPsi;
            });
            if (cached != cache_.end()) {
                corners.insert(corners.end(), cached->corners.begin(), cached->corners.end());
                continue;
            }
            Cached entry{lo.psi, hiPsi, {}};
            FindCorners(lo.psi, lo.limit, hiPsi, hi.limit, entry.corners, 0);
            corners.insert(corners.end(), entry.corners.begin(), entry.corners.end());
            cache_.push_back(std::move(entry));
        }
        return corners;
    }

    // The whole edge; false with `added` set to a direction the ring must hold.
    bool Integrate(double& total, std::vector<std::pair<double, char>>* nodes, double& added) {
        const std::vector<Corner> corners = Corners();
        if (corners.empty()) {
            const Limit only = ring_.front().limit;
            return Arc(only, 0, 2 * kPi, only, only, false, total, nodes, added);
        }
        for (std::size_t k = 0; k < corners.size(); ++k) {
            const Corner& start = corners[k];
            const Corner& end = corners[(k + 1) % corners.size()];
            const double endPsi = k + 1 < corners.size() ? end.psi : end.psi + 2 * kPi;
            if (!(endPsi > start.psi)) continue;
            if (!Arc(start.to, start.psi, endPsi, start.from, end.to, true, total, nodes, added))
                return false;
        }
        return true;
    }

    struct Node {
        double psi = 0, ux = 0, uy = 0, rho = 0;
    };

    // The arc that `limit` bounds from lo to hi; `before` and `after` the obstacles across its
    // corners (when `cornered`), which meet it there by construction.
    bool Arc(Limit limit, double lo, double hi, Limit before, Limit after, bool cornered,
             double& total, std::vector<std::pair<double, char>>* nodes, double& added) const {
        struct Piece {
            double a, b;
            int depth;
        };
        // Depth first: at most the starting pieces and one half per level wait at once.
        std::array<Piece, 8 + kMaxDepth> open;
        std::size_t waiting = 0;
        const int parts = std::max(1, static_cast<int>(std::ceil((hi - lo) / kWidestPiece)));
        for (int p = parts; p-- > 0;)
            open[waiting++] = {lo + (hi - lo) * p / parts, lo + (hi - lo) * (p + 1) / parts, 0};
        std::array<Node, 15> at{};
        std::array<std::array<double, 15>, 4> excess{};
        while (waiting > 0) {
            const Piece p = open[--waiting];
            // The nodes' directions turned from the piece's middle: eight sines and cosines
            // where each node would take its own.
            const double middle = 0.5 * (p.a + p.b), halfWidth = 0.5 * (p.b - p.a);
            const double cm = std::cos(middle), sm = std::sin(middle);
            for (int i = 0; i < 15; ++i) {
                Node& node = at[i];
                node.psi = KronrodNode(p.a, p.b, i);
                if (i < 7) {
                    const double turn = halfWidth * kKronrodNodes[i];
                    const double ct = std::cos(turn), st = std::sin(turn);
                    node.ux = cm * ct + sm * st, node.uy = sm * ct - cm * st;
                    at[14 - i].ux = cm * ct - sm * st, at[14 - i].uy = sm * ct + cm * st;
                } else if (i == 7) {
                    node.ux = cm, node.uy = sm;
                }
                node.rho = Exit(limit, node.psi, node.ux, node.uy);
                // Another obstacle that cuts here shows a corner the ring missed.
                std::array<double, 4> all;
                region_.ExcessesOf(node.ux, node.uy, node.rho, limit, all);
                for (std::size_t o = 0; o < active_.size(); ++o) {
                    if (active_[o] == limit) continue;
                    excess[o][i] = all[static_cast<int>(active_[o])];
                    if (excess[o][i] > kNegligible && LimitAt(node.psi) != limit) {
                        added = node.psi;
                        return false;
                    }
                }
            }
            const KronrodSums sums =
                SumKronrod([&](int i) { return region_.Radial(at[i].ux, at[i].uy, at[i].rho); });
            const double half = halfWidth;
            if (p.depth < kMaxDepth &&
                std::fabs(sums.kronrod - sums.gauss) * half > tolerance_ * (p.b - p.a)) {
                open[waiting++] = {middle, p.b, p.depth + 1};
                open[waiting++] = {p.a, middle, p.depth + 1};
                continue;
            }
            if (watchSlivers_)
                for (std::size_t o = 0; o < active_.size(); ++o) {
                    if (active_[o] == limit) continue;
                    const bool spareLo = cornered && p.a == lo && active_[o] == before;
                    const bool spareHi = cornered && p.b == hi && active_[o] == after;
                    if (Sliver(limit, active_[o], p.a, p.b, at, excess[o], spareLo, spareHi, added))
                        return false;
                }
            total += sums.kronrod * half;
            if (nodes)
                for (const Node& node : at)
                    nodes->emplace_back(std::fmod(node.psi, 2 * kPi), Letter(limit));
        }
        return true;
    }

    // Whether `other` cuts a sliver of the arc that `limit` bounds between the nodes of [a, b];
    // `added` its deepest direction then.
    bool Sliver(Limit limit, Limit other, double a, double b, const std::array<Node, 15>& at,
                const std::array<double, 15>& excess, bool spareA, bool spareB,
                double& added) const {
        constexpr int n = 15;
        for (int i = 0; i < n; ++i) {
            const double before = i > 0 ? excess[i - 1] : -1e300;
            const double after = i + 1 < n ? excess[i + 1] : -1e300;
            if (excess[i] < before || excess[i] < after) continue;
            if ((i == 0 && spareA) || (i + 1 == n && spareB)) continue;
            const double lo = i > 0 ? at[i - 1].psi : a;
            const double hi = i + 1 < n ? at[i + 1].psi : b;
            const double width = hi - lo;
            if (excess[i] < -kSliverSlack * width * width) continue;
            const auto lower = [&](double psi) { return -Excess(limit, other, psi); };
            const MinimumFound top =
                BrentMinimum(lower, lo, hi, at[i].psi, -excess[i], 1e-9 * width + 1e-13, 60);
            if (-top.value > kNegligible && LimitAt(top.x) != limit) {
                added = top.x;
                return true;
            }
        }
        return false;
    }

    struct Cached {
        double lo, hi;
        std::vector<Corner> corners;
    };

    Region region_;
    bool watchSlivers_;
    double tolerance_;
    std::vector<Limit> active_;
    std::vector<Sample> ring_;
    std::vector<Cached> cache_;
    mutable std::array<Track, 4> tracks_;  // by Limit; the rim's exit needs none
};

}  // namespace

std::optional<double> WalkedWeight(const BeamModel& m, Point inside, bool watchSlivers,
                                   double tolerance, std::vector<std::pair<double, char>>* limits) {
    Walk walk(m, inside, watchSlivers, tolerance);
    return walk.Weight(limits);
}

}  // namespace zyk::analysis
