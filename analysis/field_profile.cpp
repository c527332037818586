// SPDX-License-Identifier: GPL-3.0-or-later
#include "field_profile.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "brent_root.h"

namespace zyk::analysis {

namespace {

constexpr int kRangeScanSteps = 64;
constexpr double kRangeLevel = 40;

// The profile's last angle: every direction below 40 % there (or the search limit).
double RangeEnd(const TraceDesign& design, const RunControl& control, bool& stopped) {
    const double limit = SearchLimitRadians(design);
    std::vector<double> percent(3 * kRangeScanSteps);
    const auto trace = [&](std::int64_t item) {
        const double theta = limit * (item / 3 + 1) / kRangeScanSteps;
        percent[item] = TracedIllumination(design, theta, kDirections[item % 3].direction);
        return true;
    };
    stopped = RunItems(3 * kRangeScanSteps, trace, control).stopped;
    if (stopped) return 0;
    double end = 0;
    for (int d = 0; d < 3; ++d) {
        int step = 0;
        while (step < kRangeScanSteps && percent[3 * step + d] >= kRangeLevel) ++step;
        end = std::max(end, limit * std::min(step + 1, kRangeScanSteps) / kRangeScanSteps);
    }
    return end;
}

double Along(const ProfilePoint& p, Direction direction) {
    switch (direction) {
        case Direction::OpenEnd:
            return p.openEnd;
        case Direction::Primary:
            return p.primary;
        case Direction::Across:
            return p.across;
    }
    return p.openEnd;
}

}  // namespace

double SearchLimitRadians(const TraceDesign& design) {
    return std::min(std::atan(design.PrimaryDiameter / design.PrimaryFocal), 20 * kDegree);
}

FieldProfile TraceProfile(const TraceDesign& design, double edgeAngleDeg, const RunControl& control,
                          int points, const std::function<double(double)>& panelModel) {
    FieldProfile profile;
    points = std::max(points, 2);
    const double end =
        std::max(1.5 * edgeAngleDeg * kDegree, RangeEnd(design, control, profile.cancelled));
    if (profile.cancelled) return profile;
    profile.points.resize(points);
    const bool withModel = static_cast<bool>(panelModel);
    const auto trace = [&](std::int64_t item) {
        const int k = static_cast<int>(item / 3);
        const double theta = end * k / (points - 1);
        ProfilePoint& p = profile.points[k];
        const double percent = TracedIllumination(design, theta, kDirections[item % 3].direction);
        switch (item % 3) {
            case 0:
                p.angleDeg = theta / kDegree;
                p.radiusMm = FieldRadiusMm(design.PrimaryFocal, theta);
                p.openEnd = percent;
                break;
            case 1:
                p.primary = percent;
                break;
            default:
                p.across = percent;
                if (withModel) p.panelModel = panelModel(theta / kDegree);
        }
        return true;
    };
    profile.cancelled = RunItems(points * 3, trace, control).stopped;
    if (profile.cancelled) profile.points.clear();
    return profile;
}

FieldContours TraceContours(const TraceDesign& design, const FieldProfile& profile,
                            const RunControl& control) {
    FieldContours contours;
    const int levels = static_cast<int>(kContourLevels.size());
    contours.radii.resize(3 * levels);
    const auto& points = profile.points;
    if (points.size() < 2) {
        contours.cancelled = true;
        return contours;
    }
    const double step = points[1].angleDeg * kDegree;
    const double limit = SearchLimitRadians(design);
    const auto trace = [&](std::int64_t item) {
        const Direction direction = kDirections[item / levels].direction;
        const double level = kContourLevels[item % levels];
        ContourRadius& c = contours.radii[item];
        c.direction = direction;
        c.level = level;
        const auto light = [&](double theta) {
            return TracedIllumination(design, theta, direction);
        };
        // The first sample below the level: from the profile, then further out.
        const auto angle = [&](std::size_t k) { return points[k].angleDeg * kDegree; };
        std::size_t k = 0;
        while (k < points.size() && !(Along(points[k], direction) < level)) ++k;
        double lo = 0, hi = 0, atLo = 100, atHi = 100;
        if (k < points.size()) {
            lo = k == 0 ? 0 : angle(k - 1);
            hi = angle(k);
            atLo = k == 0 ? light(0) : Along(points[k - 1], direction);
            atHi = Along(points[k], direction);
        } else {
            bool found = false;
            atHi = Along(points[k - 1], direction);
            for (lo = angle(k - 1); !found && lo < limit && !control.StopRequested(); lo = hi) {
                atLo = atHi;
                hi = std::min(lo + step, limit);
                atHi = light(hi);
                found = atHi < level;
                if (found) break;
            }
            if (!found) return true;
        }
        const double width = 1e-7 * design.ToleranceScale;
        double theta;
        if (level < 100 && design.Method == TraceMethod::AlongEdge && atLo >= level) {
            // Below full light the light is smooth in the angle where it crosses a level, but
            // for the odd onset of an obstacle: Brent's method takes a few stars where the
            // bisection took two dozen, to the same width.
            theta = BrentRoot([&](double t) { return light(t) - level; }, lo, atLo - level, hi,
                              atHi - level, 0.25 * width * hi);
        } else {
            // Full light ends where an obstacle starts to cut. Walked along the edge: where the
            // rim's clearance of the obstacles goes through 0, by Brent's method (bisecting on
            // the light there takes two dozen proofs of full light, each milliseconds where the
            // rim's image runs close to an edge along much of its length). Otherwise, and should
            // the clearance not change sign, bisection on the light.
            const bool byProof = level >= 100 && design.Method == TraceMethod::AlongEdge;
            const auto clearance = [&](double t) {
                return UncutClearance(design, t, AzimuthOf(direction));
            };
            const double clearAtLo = byProof ? clearance(lo) : 0;
            const double clearAtHi = byProof ? clearance(hi) : 0;
            if (clearAtLo > 0 && clearAtHi < 0) {
                theta = BrentRoot(clearance, lo, clearAtLo, hi, clearAtHi, 0.25 * width * hi);
            } else {
                while (hi - lo > width * hi && !control.StopRequested()) {
                    const double mid = 0.5 * (lo + hi);
                    (light(mid) < level ? hi : lo) = mid;
                }
                theta = 0.5 * (lo + hi);
            }
        }
        c.found = true;
        c.angleDeg = theta / kDegree;
        c.radiusMm = FieldRadiusMm(design.PrimaryFocal, theta);
        c.arcMinutes = 60 * c.angleDeg;
        return true;
    };
    contours.cancelled = RunItems(3 * levels, trace, control).stopped;
    contours.cancelled = contours.cancelled || control.StopRequested();
    return contours;
}

}  // namespace zyk::analysis
