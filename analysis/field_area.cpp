// SPDX-License-Identifier: GPL-3.0-or-later
#include "field_area.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "field_illumination.h"
#include "gauss_kronrod.h"

namespace zyk::analysis {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kMaxRounds = 14;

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
    // Two pieces to start: the azimuth's light usually bends at a quarter turn, where the tube's
    // and the flat's edges change roles; the adaptive splitting finds the other kinks.
    std::vector<Piece> open = {{0, kPi}};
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

std::optional<double> TraceFieldAreaMean(const TraceDesign& design, double radiusMm,
                                         const RunControl& control, double tolerance) {
    if (!(radiusMm > 0))
        return std::clamp(TracedIllumination(design, 0.0, 0.0), 0.0, 100.0);
    const double R = radiusMm;
    // The weight of a circle of radius r in the disk's mean: 2 r / R².
    std::vector<Piece> open = {{0, R / 2}, {R / 2, R}};
    double mean = 0;
    for (int round = 0; !open.empty(); ++round) {
        // Every open piece's nodes in parallel, round by round: the same pieces and nodes
        // whatever the number of threads.
        std::vector<double> weighted(open.size() * 15);
        if (!ForEachItem(
                static_cast<int>(weighted.size()),
                [&](int item) {
                    const Piece& p = open[item / 15];
                    const double r = KronrodNode(p.a, p.b, item % 15);
                    const double theta = FieldAngleRadians(design.PrimaryFocal, r);
                    weighted[item] = 2 * r / (R * R) * TraceAzimuthMean(design, theta, tolerance);
                },
                control))
            return std::nullopt;
        std::vector<Piece> refine;
        for (std::size_t k = 0; k < open.size(); ++k) {
            const Piece& p = open[k];
            const Estimate e = Kronrod(p.a, p.b, [&](int i) { return weighted[15 * k + i]; });
            if (round + 1 >= kMaxRounds || e.error <= tolerance * (p.b - p.a) / R) {
                mean += e.integral;
            } else {
                refine.push_back({p.a, 0.5 * (p.a + p.b)});
                refine.push_back({0.5 * (p.a + p.b), p.b});
            }
        }
        open = std::move(refine);
    }
    return std::clamp(mean, 0.0, 100.0);
}

}  // namespace zyk::analysis
