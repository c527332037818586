// SPDX-License-Identifier: GPL-3.0-or-later
// The farthest ray of one star: the image of the surviving region in the drawtube's plane is
// close to an affine image of a convex region, so its farthest point from the focuser's axis is
// the image of a point of the region's edge. The edge is walked around, direction by direction
// from a point inside (the primary's rim when no ray is lost), sampled and each local maximum
// refined by Brent's method.

#include "drawtube_bore.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "beam_model.h"
#include "beam_proofs.h"
#include "beam_region.h"
#include "brent_minimum.h"
#include "field_illumination.h"

namespace zyk::analysis {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kEdgeSamples = 48;          // around one star's surviving region
constexpr int kFieldSamples = 16;  // steps over the half edge circle of the field
// The refinements' tolerances (radians around the star's region, of azimuth over the field):
// near a largest value the distance moves as the square of the angle, so 1e-5 rad moves it by
// about 1e-10 of the radius, far below the 1e-6 mm the bore is rounded up with. The reference
// method keeps its earlier 1e-7.
double RefinementTolerance(const TraceDesign& design) {
    return design.Method == TraceMethod::AlongEdge ? 1e-5 : 1e-7;
}
constexpr double kNone = -std::numeric_limits<double>::infinity();

// The largest of a smooth periodic function of an angle (period 2 pi): samples, then Brent's
// method around every sample that is no smaller than its neighbours.
template <typename G>
double LargestAround(const G& g, double tolerance) {
    std::array<double, kEdgeSamples> values;
    for (int i = 0; i < kEdgeSamples; ++i) values[i] = g(2 * kPi * i / kEdgeSamples);
    double best = kNone;
    for (int i = 0; i < kEdgeSamples; ++i) {
        const double before = values[(i + kEdgeSamples - 1) % kEdgeSamples];
        const double after = values[(i + 1) % kEdgeSamples];
        if (values[i] < before || values[i] < after || values[i] == kNone) continue;
        const double t = 2 * kPi * i / kEdgeSamples, step = 2 * kPi / kEdgeSamples;
        const MinimumFound found = BrentMinimum([&](double s) { return -g(s); }, t - step, t + step,
                                                t, -values[i], tolerance);
        best = std::max(best, -found.value);
    }
    return best;
}

}  // namespace

std::optional<double> FarthestRayMm(const TraceDesign& design, double theta, double azimuth,
                                    double fromTubeAxis) {
    TraceDesign passing = design;
    passing.Drawtube.reset();
    const BeamModel m(passing, theta, azimuth);
    if (m.EveryRayLost()) return std::nullopt;
    const double tolerance = RefinementTolerance(design);
    const auto distance = [&](double x, double y) {
        double cx, cy;
        if (!m.FocuserPlaneCrossing(x, y, fromTubeAxis, cx, cy)) return kNone;
        return std::hypot(cx, cy);
    };
    double farthest;
    // The walked method reads the rim off the region's edge too: there each direction costs an
    // evaluation of each obstacle that spares it, where the proof of full light costs more.
    if (design.Method == TraceMethod::PerDirection && NoRayLost(m)) {
        const double R = m.PrimaryRadius();
        farthest = LargestAround(
            [&](double t) { return distance(R * std::cos(t), R * std::sin(t)); }, tolerance);
    } else {
        Point inside;
        if (NoRayPasses(m)) return std::nullopt;
        if (!(design.Method == TraceMethod::AlongEdge ? FindInsideFromModel(m, inside, 6)
                                                      : FindInside(m, inside)))
            return std::nullopt;
        const Region region(m, inside);
        farthest = LargestAround(
            [&](double psi) {
                const double rho = region.EdgeAt(psi).rho;
                return distance(inside.x + rho * std::cos(psi), inside.y + rho * std::sin(psi));
            },
            tolerance);
    }
    if (farthest == kNone) return std::nullopt;
    return farthest;
}

bool DrawtubeSparesPassingLight(const TraceDesign& design, double theta, double azimuth) {
    if (!design.Drawtube || ProvedUncut(design, theta, azimuth, Obstacle::Drawtube)) return true;
    // The whole beam passes the flat and the tube: the proof has the last word.
    if (ProvedUncut(design, theta, azimuth, Obstacle::Flat) &&
        ProvedUncut(design, theta, azimuth, Obstacle::Tube))
        return false;
    const std::optional<double> farthest =
        FarthestRayMm(design, theta, azimuth, design.Drawtube->fromTubeAxis);
    return !farthest || *farthest <= design.Drawtube->bore / 2;
}

std::optional<double> TraceBoreNeeded(const TraceDesign& design, double fromTubeAxis,
                                      double fieldRadiusMm, const RunControl& control) {
    const double edge = FieldAngleRadians(design.PrimaryFocal, fieldRadiusMm);
    const auto farthest = [&](double theta, double azimuth) {
        return FarthestRayMm(design, theta, azimuth, fromTubeAxis).value_or(kNone);
    };
    // The edge circle, both sides of the tube alike: from 0 to pi.
    std::array<double, kFieldSamples + 1> onEdge;
    if (RunItems(
            kFieldSamples + 1,
            [&](std::int64_t j) {
                onEdge[j] = farthest(edge, kPi * j / kFieldSamples);
                return true;
            },
            control)
            .stopped)
        return std::nullopt;
    // Every sample no smaller than its neighbours (the circle mirrors itself at 0 and pi).
    std::vector<int> peaks;
    double bend = 0;  // the largest second difference between neighbouring samples
    for (int j = 0; j <= kFieldSamples; ++j) {
        const double before = onEdge[j == 0 ? 1 : j - 1];
        const double after = onEdge[j == kFieldSamples ? kFieldSamples - 1 : j + 1];
        if (onEdge[j] != kNone && onEdge[j] >= before && onEdge[j] >= after) peaks.push_back(j);
        bend = std::max(bend, std::fabs(before - 2 * onEdge[j] + after));
    }
    // Where the samples bend by less than this, the circle is flat (a fully lit field: the beam
    // there is a cone around the image, which lies as far out all round): between two samples
    // the distance rises above them by about an eighth of the bend, far below the 1e-6 mm spare.
    // The walked method then takes the largest sample as it is; its refinements would only
    // chase rounding around peaks of no height.
    constexpr double kFlatCircle = 1e-7;  // mm
    if (design.Method == TraceMethod::AlongEdge && !(bend > kFlatCircle)) peaks.clear();
    std::vector<double> refined(peaks.size(), kNone);
    const double step = kPi / kFieldSamples;
    // Inside the field: its centre and half its radius, against the edge's largest.
    constexpr int kInside = 6;
    std::array<double, kInside> inside;
    const auto insideStar = [&](int k, double& theta, double& azimuth) {
        theta = k == 0 ? 0 : FieldAngleRadians(design.PrimaryFocal, fieldRadiusMm / 2);
        azimuth = k == 0 ? 0 : kPi * (k - 1) / (kInside - 2);
    };
    const auto peaksAndInside = [&](std::int64_t item) {
        if (item < static_cast<std::int64_t>(peaks.size())) {
            const int j = peaks[item];
            const double at = kPi * j / kFieldSamples;
            const MinimumFound found = BrentMinimum(
                [&](double azimuth) { return -farthest(edge, azimuth); }, std::max(0.0, at - step),
                std::min(kPi, at + step), at, -onEdge[j], RefinementTolerance(design));
            refined[item] = -found.value;
        } else {
            double theta, azimuth;
            insideStar(static_cast<int>(item - peaks.size()), theta, azimuth);
            inside[item - peaks.size()] = farthest(theta, azimuth);
        }
        return true;
    };
    if (RunItems(static_cast<std::int64_t>(peaks.size()) + kInside, peaksAndInside, control)
            .stopped)
        return std::nullopt;
    double largest = kNone;
    for (double value : onEdge) largest = std::max(largest, value);
    for (double value : refined) largest = std::max(largest, value);
    // Should a star inside lie farther out, climb from the best of them over the whole field.
    const auto best = std::max_element(inside.begin(), inside.end());
    if (*best > largest) {
        double theta, azimuth;
        insideStar(static_cast<int>(best - inside.begin()), theta, azimuth);
        double here = *best, stepR = fieldRadiusMm / 4, stepA = kPi / 8;
        double r = design.PrimaryFocal * std::tan(theta);
        while (stepR > 1e-7 * fieldRadiusMm && !control.StopRequested()) {
            bool moved = false;
            for (const auto& [dr, da] : std::array<std::pair<double, double>, 4>{
                     {{stepR, 0}, {-stepR, 0}, {0, stepA}, {0, -stepA}}}) {
                const double r2 = std::clamp(r + dr, 0.0, fieldRadiusMm);
                const double a2 = std::clamp(azimuth + da, 0.0, kPi);
                const double value = farthest(FieldAngleRadians(design.PrimaryFocal, r2), a2);
                if (value > here) here = value, r = r2, azimuth = a2, moved = true;
            }
            if (!moved) stepR /= 2, stepA /= 2;
        }
        if (control.StopRequested()) return std::nullopt;
        largest = std::max(largest, here);
    }
    if (largest == kNone) return 0.0;
    return std::ceil((2 * largest + 1e-6) * 100) / 100;
}

}  // namespace zyk::analysis
