// SPDX-License-Identifier: GPL-3.0-or-later
#include "field_area.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "brent_root.h"
#include "drawtube_bore.h"
#include "field_illumination.h"
#include "gauss_kronrod.h"

namespace zyk::analysis {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kMaxDepth = 13;

}  // namespace

double TraceAzimuthMean(const TraceDesign& design, double thetaRadians, double tolerance) {
    // Two pieces to start, so that one rule never spans the whole half turn; the adaptive
    // splitting finds the bends.
    const KronrodSettings settings{.tolerance = tolerance, .scale = kPi, .maxDepth = kMaxDepth};
    const auto light = [&](double azimuth) {
        return TracedIllumination(design, thetaRadians, azimuth);
    };
    const double mean =
        *AdaptiveKronrod({{0, kPi / 2}, {kPi / 2, kPi}}, settings, EveryNode(light));
    return std::clamp(mean, 0.0, 100.0);
}

namespace {

constexpr int kOnsetBisections = 14;
constexpr int kMaxPieceDepth = 11;
// The azimuth's trapezoid rule over [0, pi]: its steps at the first pass (the first check
// compares it with twice as many), and at most this many halvings.
constexpr int kCoarsestSteps = 4;
constexpr int kMaxHalvings = 6;

// How far out from the centre, along one azimuth, the trace proves that `uncut` holds (given
// the field angle), from `inner` (0: the centre) to within (outer - inner) / 2^14. Each
// obstacle's opening is convex and the beam's
// footprint on it moves steadily outward with the field angle, so what an obstacle spares along
// a ray from the centre is one segment; bisection on the trace's proof finds its end. The end
// need not be sharper: the light leaves it as the 3/2 power of the distance, so an end found d
// too soon adds a bend of about d^(5/2) times the light's curvature, far below the tolerance.
template <typename Uncut>
double UncutRadius(const TraceDesign& design, double inner, double outer, Uncut uncut) {
    const auto at = [&](double r) { return uncut(FieldAngleRadians(design.PrimaryFocal, r)); };
    if (at(outer)) return outer;
    if (!at(inner)) return inner;
    double lo = inner, hi = outer;
    for (int i = 0; i < kOnsetBisections; ++i) {
        const double mid = 0.5 * (lo + hi);
        (at(mid) ? lo : hi) = mid;
    }
    return lo;
}
template <typename Uncut>
double UncutRadius(const TraceDesign& design, double outer, Uncut uncut) {
    return UncutRadius(design, 0, outer, uncut);
}

// The same for the stars walked along their edges: where the rim's clearance of the obstacle
// (UncutClearance) goes through 0, by Brent's method, far sharper than the bisection and in a
// few steps where the proof near its edge costs milliseconds a step.
double ClearRadius(const TraceDesign& design, double outer, double psi, Obstacle obstacle) {
    const auto at = [&](double r) {
        return UncutClearance(design, FieldAngleRadians(design.PrimaryFocal, r), psi, obstacle);
    };
    const double atOuter = at(outer);
    if (atOuter > 0) return outer;
    const double atCentre = at(0);
    if (!(atCentre > 0)) return 0;
    return BrentRoot(at, 0, atCentre, outer, atOuter, 1e-10 * outer);
}

// The integral of r · light along `azimuth` from `from`, where an obstacle starts to cut, out
// to `to`. The light bends there like the area of the segment an edge cuts off, as the 3/2 power
// of the distance; with r = from + (to − from) u² it is smooth in u, so one 15-point rule on
// [0, 1] mostly suffices. Adaptive to `tolerance` (absolute) for the whole integral.
//
// With a drawtube, three edges and the rim bound the light, and further out one of them may
// leave the region or two edges' corner cross a third: the light's curvature jumps there, and a
// piece that holds such a place splits some ten times over before its error estimate settles.
// Those places show as a change in the order of the obstacles around a star's region
// (ObstacleOrder): a piece whose estimate fails is split where the order changes between two of
// its nodes, bisected on that order, rather than in its middle, so that each part is smooth. A
// change between a piece's first two nodes is left to the halving, and between its last two
// unless the piece reaches `to`: what it spoils is a fiftieth of the piece, and there it is an
// onset's own small error or what is left of a place already split at.
constexpr int kBendBisections = 6;

double RadialFromOnset(const TraceDesign& design, double azimuth, double from, double to,
                       double tolerance) {
    const double span = to - from;
    const auto radius = [&](double u) { return from + span * u * u; };
    const auto theta = [&](double u) { return FieldAngleRadians(design.PrimaryFocal, radius(u)); };
    const KronrodSettings settings{.tolerance = tolerance, .maxDepth = kMaxPieceDepth};
    if (!design.Drawtube) {
        const auto value = [&](double u) {
            const double light = TracedIllumination(design, theta(u), azimuth);
            return radius(u) * light * 2 * span * u;
        };
        return *AdaptiveKronrod({{0, 1}}, settings, EveryNode(value));
    }
    struct Node {
        double value = 0;
        std::vector<std::pair<double, char>> edge;
    };
    const auto traceRound = [&](std::span<const double> us, std::span<Node> nodes) {
        for (std::size_t i = 0; i < us.size(); ++i) {
            TracedStar star = TraceStar(design, theta(us[i]), azimuth);
            nodes[i] = {radius(us[i]) * star.percent * 2 * span * us[i], std::move(star.edge)};
        }
        return true;
    };
    const auto orderAt = [&](double u) {
        return ObstacleOrder(TraceStar(design, theta(u), azimuth).edge);
    };
    const auto judge = [&](const KronrodPiece& p, std::span<const double> us,
                           std::span<const Node> nodes) {
        KronrodVerdict verdict;
        const double width = p.b - p.a;
        const KronrodSums sums = SumKronrod([&](int i) { return nodes[i].value; });
        if (std::fabs(sums.kronrod - sums.gauss) * (0.5 * width) <= tolerance * width)
            return verdict;  // the driver accepts it as it stands
        std::string before = ObstacleOrder(nodes[0].edge);
        for (int i = 0; i + 1 < 15; ++i) {
            std::string after = ObstacleOrder(nodes[i + 1].edge);
            const bool outermost = i == 0 || (i == 13 && p.b < 1);
            if (after != before && !outermost) {
                double lo = us[i], hi = us[i + 1];
                for (int k = 0; k < kBendBisections; ++k) {
                    const double mid = 0.5 * (lo + hi);
                    (orderAt(mid) == before ? lo : hi) = mid;
                }
                verdict.splitAt = 0.5 * (lo + hi);
                return verdict;
            }
            before = std::move(after);
        }
        return verdict;
    };
    return *AdaptiveKronrod<Node>({{0, 1}}, settings, traceRound, judge);
}

// G(psi) = ∫ r · light dr from the centre out to each radius (ascending), along `psi`. The light
// is exactly 100 out to where the first obstacle (flat, tube or drawtube) starts to cut: 50 r²
// there. Beyond, one smooth piece from each obstacle's onset: the light bends at each. An error
// e in G moves the disk's mean by at most 2 e / R² (the azimuth's mean of it), so each radius'
// pieces share tolerance · R² / 2 by their widths.
std::vector<double> RingIntegrals(const TraceDesign& design, double psi,
                                  const std::vector<double>& radii, double tolerance) {
    std::array<double, 3> onsets;
    const int count = design.Drawtube ? 3 : 2;
    for (int o = 0; o < count; ++o) {
        const Obstacle obstacle = o == 0   ? Obstacle::Flat
                                  : o == 1 ? Obstacle::Tube
                                           : Obstacle::Drawtube;
        onsets[o] = design.Method == TraceMethod::AlongEdge
                        ? ClearRadius(design, radii.back(), psi, obstacle)
                        : UncutRadius(design, radii.back(), [&](double theta) {
                              return ProvedUncut(design, theta, psi, obstacle);
                          });
    }
    // A drawtube that would cut the whole beam only after the flat or the tube cuts starts to
    // cut their light further out, where its bend lies.
    if (count == 3 && onsets[2] < radii.back() && onsets[2] >= std::min(onsets[0], onsets[1]))
        onsets[2] = UncutRadius(design, onsets[2], radii.back(), [&](double theta) {
            return DrawtubeSparesPassingLight(design, theta, psi);
        });
    std::sort(onsets.begin(), onsets.begin() + count);
    std::vector<double> G;
    for (const double R : radii) {
        const double lit = std::min(onsets[0], R);
        double g = 50 * lit * lit;
        for (int o = 0; o < count; ++o) {
            const double from = onsets[o];
            const double to = o + 1 < count ? std::min(onsets[o + 1], R) : R;
            if (to > from)
                g += RadialFromOnset(design, psi, from, to, 0.5 * tolerance * R * (to - from));
        }
        G.push_back(g);
    }
    return G;
}

}  // namespace

std::optional<std::vector<double>> TraceFieldAreaMeans(const TraceDesign& design,
                                                       const std::vector<double>& radiiMm,
                                                       const RunControl& control,
                                                       double tolerance) {
    tolerance *= design.ToleranceScale;
    // The disk's mean is (2 / (pi R²)) ∫ G(psi) dpsi over the azimuth from 0 to pi (the other
    // half mirrors it; RingIntegrals gives G). G is even and periodic in psi and smooth, where
    // the trapezoid rule converges faster than any power of its step, except where an onset
    // crosses the radius as psi turns: a milder bend (5/2 power), where it converges more
    // slowly. The steps halve from pi / 4, each time only the new nodes traced (in parallel,
    // the same nodes whatever the number of threads), until the last halving moved every
    // radius' mean by at most `tolerance`.
    std::vector<double> radii;
    for (double r : radiiMm)
        if (r > 0) radii.push_back(r);
    std::sort(radii.begin(), radii.end());
    radii.erase(std::unique(radii.begin(), radii.end()), radii.end());

    std::vector<double> integral(radii.size(), 0);  // ∫ G over the azimuth, per radius
    std::vector<double> sums(radii.size(), 0);      // the trapezoid's sum of G, ends halved
    for (int steps = kCoarsestSteps, halvings = 0; !radii.empty(); steps *= 2, ++halvings) {
        // The new nodes: every node at the first pass (both ends included), the odd ones after.
        std::vector<double> psis;
        for (int i = 0; i <= steps; ++i)
            if (halvings == 0 || i % 2 == 1) psis.push_back(kPi * i / steps);
        std::vector<std::vector<double>> G(psis.size());
        if (RunItems(
                static_cast<std::int64_t>(psis.size()),
                [&](std::int64_t item) {
                    G[item] = RingIntegrals(design, psis[item], radii, tolerance);
                    return true;
                },
                control)
                .stopped)
            return std::nullopt;
        bool settled = halvings > 0;
        for (std::size_t k = 0; k < radii.size(); ++k) {
            for (std::size_t n = 0; n < psis.size(); ++n) {
                const bool end = psis[n] == 0 || psis[n] == kPi;
                sums[k] += (end ? 0.5 : 1.0) * G[n][k];
            }
            const double trapezoid = sums[k] * kPi / steps;
            // A change e in the azimuth's integral moves that disk's mean by 2 e / (pi R²).
            if (std::fabs(trapezoid - integral[k]) * 2 / (kPi * radii[k] * radii[k]) > tolerance)
                settled = false;
            integral[k] = trapezoid;
        }
        if (settled || halvings >= kMaxHalvings) break;
    }

    std::vector<double> means;
    for (double r : radiiMm) {
        if (!(r > 0)) {
            means.push_back(std::clamp(TracedIllumination(design, 0.0, 0.0), 0.0, 100.0));
            continue;
        }
        const std::size_t k = std::lower_bound(radii.begin(), radii.end(), r) - radii.begin();
        means.push_back(std::clamp(2 * integral[k] / (kPi * r * r), 0.0, 100.0));
    }
    return means;
}

std::optional<double> TraceFieldAreaMean(const TraceDesign& design, double radiusMm,
                                         const RunControl& control, double tolerance) {
    const auto means = TraceFieldAreaMeans(design, {radiusMm}, control, tolerance);
    if (!means) return std::nullopt;
    return means->front();
}

}  // namespace zyk::analysis
