// SPDX-License-Identifier: GPL-3.0-or-later
#include "field_area.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "field_illumination.h"
#include "gauss_kronrod.h"

namespace zyk::analysis {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kMaxRounds = 14;
constexpr int kOuterPieces = 8;

struct Piece {
    double a, b;
};

// One piece's Kronrod estimate and its error, taken as the difference from the embedded Gauss
// rule (QUADPACK's sharper scaling of it refines the pieces around the light's kinks far more).
struct Estimate {
    double integral, error;
};

template <typename Value>
Estimate Kronrod(double a, double b, Value&& value) {
    const auto [kronrod, gauss] = SumKronrod(value);
    const double half = 0.5 * (b - a);
    return {kronrod * half, std::fabs(kronrod - gauss) * half};
}

}  // namespace

double TraceAzimuthMean(const TraceDesign& design, double thetaRadians, double tolerance) {
    // Two pieces to start, so that one rule never spans the whole half turn; the adaptive
    // splitting finds the bends.
    std::vector<Piece> open = {{0, kPi / 2}, {kPi / 2, kPi}};
    double mean = 0;
    for (int round = 0; !open.empty(); ++round) {
        std::vector<Piece> refine;
        for (const Piece& p : open) {
            const Estimate e = Kronrod(p.a, p.b, [&](int i) {
                return TracedIllumination(design, thetaRadians, KronrodNode(p.a, p.b, i));
            });
            if (round + 1 >= kMaxRounds || e.error / kPi <= tolerance * (p.b - p.a) / kPi) {
                mean += e.integral / kPi;
            } else {
                refine.push_back({p.a, 0.5 * (p.a + p.b)});
                refine.push_back({0.5 * (p.a + p.b), p.b});
            }
        }
        open = std::move(refine);
    }
    return std::clamp(mean, 0.0, 100.0);
}

std::optional<std::vector<double>> TraceFieldAreaMeans(const TraceDesign& design,
                                                       const std::vector<double>& radiiMm,
                                                       const RunControl& control,
                                                       double tolerance) {
    // The disk's mean is (1 / R²) ∫ 2 r m(r) dr from 0 to R. One integral from the centre out
    // to the widest radius, split at every radius, gives every disk's integral as a sum of
    // pieces. A piece's error bound is tolerance · width · R for the smallest radius R that
    // holds it, so that each disk's errors add up to at most tolerance · R².
    std::vector<double> edges = {0};
    for (double r : radiiMm)
        if (r > 0) edges.push_back(r);
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    struct Span {
        double a, b;
        std::size_t outer;  // index in `edges` of the smallest radius that holds it
    };
    // Eighths of the widest radius to start with, besides the radii: the ring means bend where
    // the full light ends, and a 15-point rule over a piece that holds that bend can agree
    // with its embedded 7-point rule by chance.
    std::vector<double> points = edges;
    for (int j = 1; j < kOuterPieces; ++j) points.push_back(edges.back() * j / kOuterPieces);
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    std::vector<Span> open;
    for (std::size_t k = 1; k < points.size(); ++k) {
        const std::size_t outer =
            std::lower_bound(edges.begin(), edges.end(), points[k]) - edges.begin();
        open.push_back({points[k - 1], points[k], outer});
    }
    std::vector<double> within(edges.size(), 0);  // the integral from edges[k-1] to edges[k]
    for (int round = 0; !open.empty(); ++round) {
        // Every open piece's nodes in parallel, round by round: the same pieces and nodes
        // whatever the number of threads.
        std::vector<double> weighted(open.size() * 15);
        if (RunItems(
                static_cast<std::int64_t>(weighted.size()),
                [&](std::int64_t item) {
                    const Span& p = open[item / 15];
                    const double r = KronrodNode(p.a, p.b, static_cast<int>(item % 15));
                    const double theta = FieldAngleRadians(design.PrimaryFocal, r);
                    weighted[item] = 2 * r * TraceAzimuthMean(design, theta, tolerance);
                    return true;
                },
                control)
                .stopped)
            return std::nullopt;
        std::vector<Span> refine;
        for (std::size_t k = 0; k < open.size(); ++k) {
            const Span& p = open[k];
            const Estimate e = Kronrod(p.a, p.b, [&](int i) { return weighted[15 * k + i]; });
            if (round + 1 >= kMaxRounds || e.error <= tolerance * (p.b - p.a) * edges[p.outer]) {
                within[p.outer] += e.integral;
            } else {
                refine.push_back({p.a, 0.5 * (p.a + p.b), p.outer});
                refine.push_back({0.5 * (p.a + p.b), p.b, p.outer});
            }
        }
        open = std::move(refine);
    }

    std::vector<double> means;
    for (double r : radiiMm) {
        if (!(r > 0)) {
            means.push_back(std::clamp(TracedIllumination(design, 0.0, 0.0), 0.0, 100.0));
            continue;
        }
        double integral = 0;
        for (std::size_t k = 1; k < edges.size() && edges[k] <= r; ++k) integral += within[k];
        means.push_back(std::clamp(integral / (r * r), 0.0, 100.0));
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
