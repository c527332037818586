// SPDX-License-Identifier: GPL-3.0-or-later
// How the surviving share is integrated.
//
// In the plane of strike points the surviving rays fill the intersection of three regions: the
// primary's disk, the preimage of the flat's ellipse and, when the tube clips, the preimage of
// its opening. The two maps are smooth and close to similarities, so the intersection is
// convex; seen from a point c inside it, it is star-shaped: in polar coordinates around c its
// edge is rho(psi) = the smallest of the three exit distances, each found by root-finding on
// the ray from c. The weight being linear, the radial integral is exact:
//   integral of w over the region = integral over psi of  w(c) rho²/2 + (grad w . u) rho³/3.
// rho(psi) is smooth except at the corners where the limiting obstacle changes; those are
// located by bisection and become the ends of adaptive Gauss-Kronrod (7-15) pieces, so every
// piece integrates a smooth function. The pieces are refined until the Kronrod-Gauss difference
// falls below kRelativeTolerance of the whole primary's weight.
//
// Accuracy against time (bench/RESULTS.md): with the tolerance 1e-8, results stay within 3e-8
// percentage points of runs with 1e-13 and eight times the pieces, at 80 to 200 µs for a
// vignetted star. An obstacle that nearly touches the edge at a node (slack in gauge² below
// kSliverSlack times the piece's width squared) forces the piece to split, so that a sliver it
// cuts between nodes is seen; without that check slivers cost up to 2e-4 points, with it the
// cost of a vignetted star roughly doubles. Pieces narrower than kSliverPiece are not split for
// that: a sliver between their nodes is below 1e-12 of the aperture.
//
// Exactly 100: the maps are homeomorphisms of the disk, so when the image of the primary's rim
// lies inside the flat's convex ellipse and inside the tube's circle, so does the image of the
// whole disk. The rim is sampled; between two samples its image stays within 0.625 chord of one
// of them (arc <= 1.25 chord: the image turns by far less than 0.6 rad between samples), so a
// sample interval is proved when both ends lie deeper inside than that, with 1e-9 of the
// obstacle's size to spare for rounding; intervals that are not are split, and any sample on or
// outside the edge refuses the proof.

#include "field_illumination.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <span>
#include <utility>
#include <vector>

#include "beam_model.h"
#include "brent_root.h"
#include "gauss_kronrod.h"

namespace zyk::analysis {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kRelativeTolerance = 1e-8;
constexpr int kInitialPieces = 8;
constexpr int kMaxDepth = 24;
constexpr double kSliverSlack = 0.02;
constexpr double kSliverPiece = 1e-3;
constexpr int kRimSamples = 128;
constexpr int kMaxRimDepth = 30;
constexpr double kRoundingSpare = 1e-9;

// ---- no ray lost ----------------------------------------------------------------------------

struct RimPoint {
    PlanePoint flat;
    double tubeX = 0, tubeY = 0;
    double flatMargin = 0, tubeMargin = 0;  // mm inside the edge; negative outside
};

// Which obstacles the proof weighs; one left out counts as stopping nothing.
struct Weighed {
    bool flat = true, tube = true;
};

RimPoint TraceRimPoint(const BeamModel& m, double t, Weighed weighed) {
    const double R = m.PrimaryRadius();
    const double x = R * std::cos(t), y = R * std::sin(t);
    RimPoint p;
    if (!weighed.flat) {
        p.flatMargin = std::numeric_limits<double>::infinity();
    } else if (m.FlatHit(x, y, p.flat)) {
        // A point at gauge g lies on the ellipse scaled by g, whose distance to the ellipse is
        // at least (1 - g) times the smaller semi-axis.
        p.flatMargin = m.FlatSemiAcross() * (1 - std::sqrt(m.FlatGaugeSquared(p.flat)));
    } else {
        p.flatMargin = -std::numeric_limits<double>::infinity();
    }
    if (m.TubeClips() && weighed.tube) {
        m.TubeCrossing(x, y, p.tubeX, p.tubeY);
        p.tubeMargin = m.TubeRadius() - std::hypot(p.tubeX, p.tubeY);
    } else {
        p.tubeMargin = std::numeric_limits<double>::infinity();
    }
    return p;
}

bool RimArcInside(const BeamModel& m, Weighed weighed, double t0, const RimPoint& p0, double t1,
                  const RimPoint& p1, int depth) {
    const double flatSpare = kRoundingSpare * m.FlatSemiAcross();
    const double tubeSpare = kRoundingSpare * m.TubeRadius();
    if (!(p1.flatMargin > flatSpare) || !(p1.tubeMargin > tubeSpare)) return false;
    const double flatChord =
        std::hypot(p1.flat.along - p0.flat.along, p1.flat.across - p0.flat.across);
    bool proved = std::min(p0.flatMargin, p1.flatMargin) > 0.625 * flatChord + flatSpare;
    if (proved && m.TubeClips()) {
        const double tubeChord = std::hypot(p1.tubeX - p0.tubeX, p1.tubeY - p0.tubeY);
        proved = std::min(p0.tubeMargin, p1.tubeMargin) > 0.625 * tubeChord + tubeSpare;
    }
    if (proved) return true;
    if (depth >= kMaxRimDepth) return false;
    const double tm = 0.5 * (t0 + t1);
    const RimPoint pm = TraceRimPoint(m, tm, weighed);
    return RimArcInside(m, weighed, t0, p0, tm, pm, depth + 1) &&
           RimArcInside(m, weighed, tm, pm, t1, p1, depth + 1);
}

bool NoRayLost(const BeamModel& m, Weighed weighed = {}) {
    const RimPoint first = TraceRimPoint(m, 0, weighed);
    RimPoint previous = first;
    for (int i = 1; i <= kRimSamples; ++i) {
        const double t0 = 2 * kPi * (i - 1) / kRimSamples, t1 = 2 * kPi * i / kRimSamples;
        const RimPoint next = i == kRimSamples ? first : TraceRimPoint(m, t1, weighed);
        if (!RimArcInside(m, weighed, t0, previous, t1, next, 0)) return false;
        previous = next;
    }
    return true;
}

// ---- no ray passes ---------------------------------------------------------------------------
//
// Likewise, when the image of the rim stays outside an obstacle's opening and goes around
// none of it, the opening lies outside the image of the whole disk: every ray is lost there.
// Outside by g in gauge means at least (g - 1) times the smaller semi-axis away.

struct Outside {
    double along, across, clearance;  // the image point and its distance from the opening
};

template <typename Trace>
bool RimMissesOpening(Trace trace, double spare) {
    std::array<Outside, kRimSamples + 1> rim;
    for (int i = 0; i < kRimSamples; ++i) {
        rim[i] = trace(2 * kPi * i / kRimSamples);
        if (!(rim[i].clearance > spare)) return false;
    }
    rim[kRimSamples] = rim[0];
    double turning = 0;  // around the opening's centre, the origin of the image points
    for (int i = 0; i < kRimSamples; ++i) {
        const Outside& p = rim[i];
        const Outside& q = rim[i + 1];
        const double chord = std::hypot(q.along - p.along, q.across - p.across);
        if (!(std::min(p.clearance, q.clearance) > 0.625 * chord + spare)) return false;
        turning += std::atan2(p.along * q.across - p.across * q.along,
                              p.along * q.along + p.across * q.across);
    }
    return std::fabs(turning) < kPi;
}

bool NoRayPasses(const BeamModel& m) {
    const double R = m.PrimaryRadius();
    const auto flat = [&](double t) {
        PlanePoint p;
        if (!m.FlatHit(R * std::cos(t), R * std::sin(t), p)) return Outside{0, 0, -1};
        return Outside{p.along, p.across,
                       m.FlatSemiAcross() * (std::sqrt(m.FlatGaugeSquared(p)) - 1)};
    };
    if (RimMissesOpening(flat, kRoundingSpare * m.FlatSemiAcross())) return true;
    if (!m.TubeClips()) return false;
    const auto tube = [&](double t) {
        double cx, cy;
        m.TubeCrossing(R * std::cos(t), R * std::sin(t), cx, cy);
        return Outside{cx, cy, std::hypot(cx, cy) - m.TubeRadius()};
    };
    return RimMissesOpening(tube, kRoundingSpare * m.TubeRadius());
}

// ---- a point inside the surviving region ----------------------------------------------------

struct Point {
    double x = 0, y = 0;
};

// How deep inside every obstacle a strike point lies, as a fraction of each obstacle's size;
// negative when the ray is lost.
double Depth(const BeamModel& m, Point p) {
    double depth = 1 - std::hypot(p.x, p.y) / m.PrimaryRadius();
    depth = std::min(depth, 1 - std::sqrt(std::min(m.FlatGaugeSquared(p.x, p.y), 1e12)));
    if (m.TubeClips()) depth = std::min(depth, 1 - std::sqrt(m.TubeGaugeSquared(p.x, p.y)));
    return depth;
}

// Compass search for the deepest point: the depth is nearly concave, so this climbs towards the
// middle of the region; any point of positive depth will do.
Point ClimbInside(const BeamModel& m, Point start, double step, int directions, double& depth) {
    depth = Depth(m, start);
    Point here = start;
    const double smallest = step / 64;
    for (int moves = 0; step > smallest && moves < 200; ++moves) {
        Point best = here;
        double bestDepth = depth;
        for (int k = 0; k < directions; ++k) {
            const Point q{here.x + step * std::cos(2 * kPi * k / directions),
                          here.y + step * std::sin(2 * kPi * k / directions)};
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

// The climb from the primary's centre finds any region whose edges do not meet at a narrow
// ridge; where it stalls, a finer climb starts again from the deepest point of a grid. A region
// that both miss is far thinner than the grid's cells: it counts as nothing.
bool FindInside(const BeamModel& m, Point& inside) {
    constexpr double kEnough = 1e-12;
    constexpr int kGrid = 48;
    const double R = m.PrimaryRadius();
    double depth;
    inside = ClimbInside(m, {0, 0}, R / 2, 8, depth);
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
    inside = ClimbInside(m, best, cell, 32, depth);
    return depth > kEnough;
}

// ---- the region's edge seen from inside -----------------------------------------------------

enum class Limit { Rim, Flat, Tube };

struct Edge {
    double rho;
    Limit limit;
    // How far the other obstacles stay from cutting in at the edge point, in gauge² (the rim's
    // included); small slack warns of an obstacle that may cut a sliver between two nodes.
    double slack = 1;
};

class Region {
  public:
    Region(const BeamModel& m, Point c)
        : m_(m),
          c_(c),
          flatAtC_(m.FlatGaugeSquared(c.x, c.y) - 1),
          tubeAtC_(m.TubeGaugeSquared(c.x, c.y) - 1),
          tolerance_(1e-11 * m.PrimaryRadius()),
          weightAtC_(m.WeightAt0() + m.WeightSlopeX() * c.x + m.WeightSlopeY() * c.y) {}

    Edge EdgeAt(double psi) const {
        const double ux = std::cos(psi), uy = std::sin(psi);
        const double R = m_.PrimaryRadius();
        const double b = c_.x * ux + c_.y * uy;
        const double q = (R - std::hypot(c_.x, c_.y)) * (R + std::hypot(c_.x, c_.y));
        const double root = std::sqrt(b * b + q);
        Edge edge{b >= 0 ? q / (b + root) : root - b, Limit::Rim};
        const auto flat = [&](double rho) {
            return std::min(m_.FlatGaugeSquared(c_.x + rho * ux, c_.y + rho * uy), 1e6) - 1;
        };
        Tighten(edge, Limit::Flat, flat, flatAtC_);
        if (m_.TubeClips()) {
            const auto tube = [&](double rho) {
                return m_.TubeGaugeSquared(c_.x + rho * ux, c_.y + rho * uy) - 1;
            };
            const Limit before = edge.limit;
            Tighten(edge, Limit::Tube, tube, tubeAtC_);
            if (before == Limit::Flat && edge.limit == Limit::Tube)
                edge.slack = std::min(edge.slack, -flat(edge.rho));
        }
        if (edge.limit != Limit::Rim) {
            const double px = c_.x + edge.rho * ux, py = c_.y + edge.rho * uy;
            edge.slack = std::min(edge.slack, 1 - (px * px + py * py) / (R * R));
        }
        return edge;
    }

    // The radial integral of the weight up to the edge.
    double Radial(double psi, double rho) const {
        const double slope = m_.WeightSlopeX() * std::cos(psi) + m_.WeightSlopeY() * std::sin(psi);
        return rho * rho * (weightAtC_ / 2 + slope * rho / 3);
    }

  private:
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
    double flatAtC_, tubeAtC_, tolerance_, weightAtC_;
};

// ---- adaptive Gauss-Kronrod over psi ---------------------------------------------------------

// The integrand at one node, with what the piece's judge needs: which obstacle bounds the edge
// there and how near the others come to cutting in.
struct EdgeSample {
    double value = 0;
    Limit limit = Limit::Rim;
    double slack = 1;
};

// Where the limiting obstacle first changes from `from`, between lo and hi.
double Corner(const Region& region, double lo, double hi, Limit from) {
    while (hi - lo > 1e-11) {
        const double mid = 0.5 * (lo + hi);
        if (region.EdgeAt(mid).limit == from)
            lo = mid;
        else
            hi = mid;
    }
    return 0.5 * (lo + hi);
}

double SurvivingWeight(const BeamModel& m, Point inside) {
    const Region region(m, inside);
    std::vector<KronrodPiece> pieces;
    pieces.reserve(kInitialPieces);
    for (int k = 0; k < kInitialPieces; ++k)
        pieces.push_back({2 * kPi * k / kInitialPieces, 2 * kPi * (k + 1) / kInitialPieces});
    const KronrodSettings settings{
        .tolerance = kRelativeTolerance * m.WholePrimaryWeight() / (2 * kPi),
        .maxDepth = kMaxDepth,
        .summation = KronrodSummation::Pairwise,
    };
    const auto trace = [&](std::span<const double> psi, std::span<EdgeSample> samples) {
        for (std::size_t i = 0; i < psi.size(); ++i) {
            const Edge e = region.EdgeAt(psi[i]);
            samples[i] = {region.Radial(psi[i], e.rho), e.limit, e.slack};
        }
        return true;
    };
    const auto judge = [&](const KronrodPiece& p, std::span<const double> psi,
                           std::span<const EdgeSample> samples) {
        KronrodVerdict verdict;
        const double width = p.b - p.a;
        if (width > 1e-6) {
            for (int i = 0; i + 1 < 15; ++i) {
                if (samples[i].limit == samples[i + 1].limit) continue;
                verdict.splitAt = Corner(region, psi[i], psi[i + 1], samples[i].limit);
                return verdict;
            }
        }
        // An obstacle nearly touching the edge at a node may cut in between nodes; a sliver that
        // fits between nodes of a piece narrower than kSliverPiece is too thin to matter.
        if (width > kSliverPiece) {
            double slack = 1;
            for (const EdgeSample& s : samples) slack = std::min(slack, s.slack);
            verdict.refine = slack < kSliverSlack * width * width;
        }
        return verdict;
    };
    return *AdaptiveKronrod<EdgeSample>(std::move(pieces), settings, trace, judge);
}

}  // namespace

double FieldRadiusMm(double focal, double thetaRadians) {
    return focal * std::tan(thetaRadians);
}

double FieldAngleRadians(double focal, double radiusMm) {
    return std::atan(radiusMm / focal);
}

double TracedIllumination(const TraceDesign& design, double theta, double azimuth) {
    const BeamModel m(design, theta, azimuth);
    if (m.EveryRayLost()) return 0;
    if (NoRayLost(m)) return 100;
    if (NoRayPasses(m)) return 0;
    Point inside;
    if (!FindInside(m, inside)) return 0;
    const double percent = 100 * SurvivingWeight(m, inside) / m.WholePrimaryWeight();
    return std::clamp(percent, 0.0, 100.0);
}

bool ProvedUncut(const TraceDesign& design, double theta, double azimuth, Obstacle obstacle) {
    const BeamModel m(design, theta, azimuth);
    if (m.EveryRayLost()) return false;
    if (obstacle == Obstacle::Tube && !m.TubeClips()) return true;
    return NoRayLost(m, {.flat = obstacle == Obstacle::Flat, .tube = obstacle == Obstacle::Tube});
}

double TracedIllumination(const TraceDesign& design, double theta, Direction direction) {
    return TracedIllumination(design, theta, AzimuthOf(direction));
}

}  // namespace zyk::analysis
