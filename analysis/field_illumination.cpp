// SPDX-License-Identifier: GPL-3.0-or-later
// How the surviving share is integrated.
//
// In the plane of strike points the surviving rays fill the intersection of up to four regions:
// the primary's disk, the preimage of the flat's ellipse and, when they clip, the preimages of
// the tube's opening and of the drawtube's. The maps are smooth and close to similarities, so
// the intersection is convex; seen from a point c inside it, it is star-shaped: in polar
// coordinates around c its edge is rho(psi) = the smallest of the exit distances, each found by
// root-finding on the ray from c. The weight being linear, the radial integral is exact:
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
// A tube as wide as the primary (BeamModel::TubeHugsRim) puts its edge right along the rim's
// image near the axis: there the tube's slack is next to nothing at every node, and the sliver
// check would split the pieces all round the rim, some ten thousand of them for one star. Where
// moreover the flat and the drawtube are proved to cut nothing, the rim and the tube's circle,
// both of the primary's size, are the only edges, and the check is left out. What it also
// caught, a corner between an end of a piece and its outermost node, is then looked for at the
// ends. A lune that every node misses, cut or spared by the tube, lies within 0.04 rad of its
// middle (nodes and ends are 0.08 rad apart at most): its depth is at most s (1 - cos 0.04) for
// a shift s of the rim's image of about |t1 - R|, and its area below 2e-10 of the aperture.
//
// That is the per-direction integration, kept as the reference (TraceMethod::PerDirection). The
// program's own walks the edge instead (TraceMethod::AlongEdge, beam_region_walk.cpp): the same
// radial integral, but the corners found first by root-finding and each smooth arc between two
// of them integrated on its own, with only its own obstacle located at each node, from a point
// inside that a climb on an affine model of the obstacles finds (FindInsideFromModel). On golden
// and random designs it stays within 1e-7 percentage points of the reference run a hundred times
// tighter (tests/analysis/trace_method_test.cpp) at a fifth of its time (bench/RESULTS.md).
//
// The proofs of exactly 100 and 0 % are in beam_proofs.cpp, the region's edge in beam_region.h.

#include "field_illumination.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "beam_model.h"
#include "beam_proofs.h"
#include "beam_region.h"
#include "beam_region_walk.h"
#include "gauss_kronrod.h"

namespace zyk::analysis {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kRelativeTolerance = 1e-8;
// Along the edge (beam_region_walk.cpp): each arc's 15-point Kronrod and 7-point Gauss sums
// differ by at most this share of the whole primary's weight per turn; the Kronrod sum kept lies
// far closer.
constexpr double kWalkTolerance = 1e-7;
// The climb's halvings where the affine model's start is not deep inside (a sliver or nothing).
constexpr int kWalkClimbHalvings = 3;
constexpr int kInitialPieces = 8;
constexpr int kMaxDepth = 24;
constexpr double kSliverSlack = 0.02;
constexpr double kSliverPiece = 1e-3;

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
        if (region.LimitAt(mid) == from)
            lo = mid;
        else
            hi = mid;
    }
    return 0.5 * (lo + hi);
}

// No obstacle but a tube as wide as the primary cuts: no sliver to watch for.
bool OnlyTheTubeAtTheRim(const BeamModel& m) {
    return m.TubeHugsRim() && NoRayLost(m, {.tube = false});
}

// The limit at every node traced, when asked for.
using NodeLimits = std::vector<std::pair<double, char>>;

double SurvivingWeight(const BeamModel& m, Point inside, bool watchSlivers, double scale,
                       NodeLimits* limits = nullptr) {
    const Region region(m, inside);
    std::vector<KronrodPiece> pieces;
    pieces.reserve(kInitialPieces);
    for (int k = 0; k < kInitialPieces; ++k)
        pieces.push_back({2 * kPi * k / kInitialPieces, 2 * kPi * (k + 1) / kInitialPieces});
    const KronrodSettings settings{
        .tolerance = scale * kRelativeTolerance * m.WholePrimaryWeight() / (2 * kPi),
        .maxDepth = kMaxDepth,
        .summation = KronrodSummation::Pairwise,
    };
    const auto trace = [&](std::span<const double> psi, std::span<EdgeSample> samples) {
        for (std::size_t i = 0; i < psi.size(); ++i) {
            const double ux = std::cos(psi[i]), uy = std::sin(psi[i]);
            const Edge e = region.EdgeAlong(ux, uy);
            samples[i] = {region.Radial(ux, uy, e.rho), e.limit, e.slack};
            if (limits) limits->emplace_back(psi[i], "RFTD"[static_cast<int>(e.limit)]);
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
            // Without the sliver check nothing else would see a corner between an end of the
            // piece and its outermost node.
            if (!watchSlivers) {
                const Limit atA = region.LimitAt(p.a);
                if (atA != samples[0].limit) {
                    verdict.splitAt = Corner(region, p.a, psi[0], atA);
                    return verdict;
                }
                if (region.LimitAt(p.b) != samples[14].limit) {
                    verdict.splitAt = Corner(region, psi[14], p.b, samples[14].limit);
                    return verdict;
                }
            }
        }
        // An obstacle nearly touching the edge at a node may cut in between nodes; a sliver that
        // fits between nodes of a piece narrower than kSliverPiece is too thin to matter.
        if (watchSlivers && width > kSliverPiece) {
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

namespace {

// TracedIllumination, and the nodes' limits when asked for (none when a proof decides).
double Trace(const TraceDesign& design, double theta, double azimuth, NodeLimits* limits) {
    const BeamModel m(design, theta, azimuth);
    if (m.EveryRayLost()) return 0;
    if (NoRayLost(m)) return 100;
    if (NoRayPasses(m)) return 0;
    Point inside;
    // The walk needs a point well inside, not the deepest (beam_region.h).
    const bool walk = design.Method == TraceMethod::AlongEdge;
    if (!(walk ? FindInsideFromModel(m, inside, kWalkClimbHalvings) : FindInside(m, inside)))
        return 0;
    const bool watchSlivers = !OnlyTheTubeAtTheRim(m);
    std::optional<double> surviving;
    if (walk)
        surviving = WalkedWeight(
            m, inside, watchSlivers,
            design.ToleranceScale * kWalkTolerance * m.WholePrimaryWeight() / (2 * kPi), limits);
    // An edge whose corners the walk cannot settle, direction by direction.
    if (!surviving)
        surviving = SurvivingWeight(m, inside, watchSlivers, design.ToleranceScale, limits);
    const double percent = 100 * *surviving / m.WholePrimaryWeight();
    return std::clamp(percent, 0.0, 100.0);
}

}  // namespace

double TracedIllumination(const TraceDesign& design, double theta, double azimuth) {
    return Trace(design, theta, azimuth, nullptr);
}

TracedStar TraceStar(const TraceDesign& design, double theta, double azimuth) {
    TracedStar star;
    star.edge.reserve(1024);  // a vignetted star's nodes, about
    star.percent = Trace(design, theta, azimuth, &star.edge);
    return star;
}

std::string ObstacleOrder(std::vector<std::pair<double, char>> edge) {
    std::sort(edge.begin(), edge.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string order;
    for (const auto& [psi, obstacle] : edge)
        if (order.empty() || order.back() != obstacle) order.push_back(obstacle);
    if (order.size() > 1 && order.front() == order.back()) order.pop_back();
    std::string smallest = order;
    for (std::size_t k = 1; k < order.size(); ++k)
        smallest = std::min(smallest, order.substr(k) + order.substr(0, k));
    return smallest;
}

bool ProvedFullyLit(const TraceDesign& design, double theta, double azimuth) {
    const BeamModel m(design, theta, azimuth);
    return !m.EveryRayLost() && NoRayLost(m);
}

double UncutClearance(const TraceDesign& design, double theta, double azimuth,
                      std::optional<Obstacle> obstacle) {
    const BeamModel m(design, theta, azimuth);
    if (m.EveryRayLost()) return -1;
    if (!obstacle) return RimClearance(m);
    return RimClearance(m, {.flat = obstacle == Obstacle::Flat,
                            .tube = obstacle == Obstacle::Tube,
                            .drawtube = obstacle == Obstacle::Drawtube});
}

bool ProvedUncut(const TraceDesign& design, double theta, double azimuth, Obstacle obstacle) {
    const BeamModel m(design, theta, azimuth);
    if (m.EveryRayLost()) return false;
    if (obstacle == Obstacle::Tube && !m.TubeClips()) return true;
    if (obstacle == Obstacle::Drawtube && !m.DrawtubeClips()) return true;
    return NoRayLost(m, {.flat = obstacle == Obstacle::Flat,
                         .tube = obstacle == Obstacle::Tube,
                         .drawtube = obstacle == Obstacle::Drawtube});
}

double TracedIllumination(const TraceDesign& design, double theta, Direction direction) {
    return TracedIllumination(design, theta, AzimuthOf(direction));
}

}  // namespace zyk::analysis
