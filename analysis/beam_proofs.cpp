// SPDX-License-Identifier: GPL-3.0-or-later
// Exactly 100: the maps from strike points to the obstacles' planes are homeomorphisms of the
// disk, so when the image of the primary's rim lies inside the flat's convex ellipse and inside
// the tube's and the drawtube's circles, so does the image of the whole disk. The rim is
// sampled; between two samples its image stays within 0.625 chord of one of them (arc <= 1.25
// chord: the image turns by far less than 0.6 rad between samples), so a sample interval is
// proved when both ends lie deeper inside than that, with 1e-9 of the obstacle's size to spare
// for rounding; intervals that are not are split, and any sample on or outside the edge refuses
// the proof.

#include "beam_proofs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace zyk::analysis {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kRimSamples = 128;
constexpr int kMaxRimDepth = 30;
constexpr double kRoundingSpare = 1e-9;

// ---- no ray lost ----------------------------------------------------------------------------

struct RimPoint {
    PlanePoint flat;
    double tubeX = 0, tubeY = 0, drawtubeX = 0, drawtubeY = 0;
    // mm inside the edge; negative outside
    double flatMargin = 0, tubeMargin = 0, drawtubeMargin = 0;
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
    if (m.DrawtubeClips()) {
        if (!weighed.drawtube)
            p.drawtubeMargin = std::numeric_limits<double>::infinity();
        else if (m.DrawtubeCrossing(x, y, p.drawtubeX, p.drawtubeY))
            p.drawtubeMargin = m.DrawtubeRadius() - std::hypot(p.drawtubeX, p.drawtubeY);
        else
            p.drawtubeMargin = -std::numeric_limits<double>::infinity();
    }
    return p;
}

bool RimArcInside(const BeamModel& m, Weighed weighed, double t0, const RimPoint& p0, double t1,
                  const RimPoint& p1, int depth) {
    const double flatSpare = kRoundingSpare * m.FlatSemiAcross();
    const double tubeSpare = kRoundingSpare * m.TubeRadius();
    if (!(p1.flatMargin > flatSpare) || !(p1.tubeMargin > tubeSpare)) return false;
    const double drawtubeSpare = kRoundingSpare * m.DrawtubeRadius();
    if (m.DrawtubeClips() && !(p1.drawtubeMargin > drawtubeSpare)) return false;
    const double flatChord =
        std::hypot(p1.flat.along - p0.flat.along, p1.flat.across - p0.flat.across);
    bool proved = std::min(p0.flatMargin, p1.flatMargin) > 0.625 * flatChord + flatSpare;
    if (proved && m.TubeClips()) {
        const double tubeChord = std::hypot(p1.tubeX - p0.tubeX, p1.tubeY - p0.tubeY);
        proved = std::min(p0.tubeMargin, p1.tubeMargin) > 0.625 * tubeChord + tubeSpare;
    }
    if (proved && m.DrawtubeClips()) {
        const double chord = std::hypot(p1.drawtubeX - p0.drawtubeX, p1.drawtubeY - p0.drawtubeY);
        proved = std::min(p0.drawtubeMargin, p1.drawtubeMargin) > 0.625 * chord + drawtubeSpare;
    }
    if (proved) return true;
    if (depth >= kMaxRimDepth) return false;
    const double tm = 0.5 * (t0 + t1);
    const RimPoint pm = TraceRimPoint(m, tm, weighed);
    return RimArcInside(m, weighed, t0, p0, tm, pm, depth + 1) &&
           RimArcInside(m, weighed, tm, pm, t1, p1, depth + 1);
}

}  // namespace

bool NoRayLost(const BeamModel& m, Weighed weighed) {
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

namespace {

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

}  // namespace

bool NoRayPasses(const BeamModel& m) {
    const double R = m.PrimaryRadius();
    const auto flat = [&](double t) {
        PlanePoint p;
        if (!m.FlatHit(R * std::cos(t), R * std::sin(t), p)) return Outside{0, 0, -1};
        return Outside{p.along, p.across,
                       m.FlatSemiAcross() * (std::sqrt(m.FlatGaugeSquared(p)) - 1)};
    };
    if (RimMissesOpening(flat, kRoundingSpare * m.FlatSemiAcross())) return true;
    const auto tube = [&](double t) {
        double cx, cy;
        m.TubeCrossing(R * std::cos(t), R * std::sin(t), cx, cy);
        return Outside{cx, cy, std::hypot(cx, cy) - m.TubeRadius()};
    };
    if (m.TubeClips() && RimMissesOpening(tube, kRoundingSpare * m.TubeRadius())) return true;
    const auto drawtube = [&](double t) {
        double cx, cy;
        if (!m.DrawtubeCrossing(R * std::cos(t), R * std::sin(t), cx, cy)) return Outside{0, 0, -1};
        return Outside{cx, cy, std::hypot(cx, cy) - m.DrawtubeRadius()};
    };
    return m.DrawtubeClips() && RimMissesOpening(drawtube, kRoundingSpare * m.DrawtubeRadius());
}

}  // namespace zyk::analysis
