// SPDX-License-Identifier: GPL-3.0-or-later
// Exactly 100: the maps from strike points to the obstacles' planes are homeomorphisms of the
// disk, so when the image of the primary's rim lies inside the flat's convex ellipse and inside
// the tube's and the drawtube's circles, so does the image of the whole disk. The rim is
// sampled; between two samples its image stays within 0.625 chord of one of them (arc <= 1.25
// chord: the image turns by far less than 0.6 rad between samples), so a sample interval is
// proved when both ends lie deeper inside than that, with 1e-9 of the obstacle's size to spare
// for rounding; intervals that are not are split, and any sample on or outside the edge refuses
// the proof.
//
// The tube's part is known without samples: the rim's image there is a circle and the beam's
// clearance exact (BeamModel::TubeClearance). The samples need chords below the clearance all
// along where the image runs close to the edge, and that grows without bound as the clearance
// nears their spare: around the tube's onset, and all round the rim near the axis when the tube
// is barely wider than the primary. So the clearance gives the samples' own verdict: their
// intervals around the image's nearest point split down to the finest (depth kMaxRimDepth), none
// of them proved on the way (the margin there grows far slower than the chord), so they prove the
// tube exactly when the clearance exceeds the spare plus 0.625 of the finest chord. Clearance and
// margins are a few roundings of lengths of the tube's size apart: within kClearanceRounding of
// that threshold only the samples know what they would say, at the cost of the finest intervals
// all along the stretch where the image runs that close to the edge, a second or more. They are
// asked there, so that every figure stays theirs, except for a tube within kNearRim of the
// primary's radius: its edge is then nearly concentric with the rim's image near the axis, the
// stretch long, and a search that closes in on where the tube starts to cut tries clearances
// within rounding of the threshold time and again, minutes each. There the clearance decides.
//
// A tube as wide as the primary (BeamModel::TubeHugsRim) goes further: on the axis the rim's
// image is the tube's own circle, which only rounding tells inside or outside, and it touches
// the edge all round, cutting nothing. A contact within kClearanceRounding counts as a touch
// there: what it could cut, a ring that thin at most, is below 3e-12 of the aperture. Such a star
// is proved fully lit rather than integrated around an edge that rounding alone tells from the
// rim.

#include "beam_proofs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "brent_minimum.h"

namespace zyk::analysis {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kRimSamples = 128;
constexpr int kMaxRimDepth = 30;
constexpr double kRoundingSpare = 1e-9;
constexpr double kClearanceRounding = 1e-12;
constexpr double kNearRim = 1e-2;

// |(x, y)|: the lengths here are of the optics' size, far from overflow and underflow, where the
// plain root is as exact as std::hypot to an ulp and several times cheaper; the proofs' spare
// (kRoundingSpare) holds a few ulps many times over.
double Length(double x, double y) {
    return std::sqrt(x * x + y * y);
}

// ---- no ray lost ----------------------------------------------------------------------------

struct RimPoint {
    PlanePoint flat;
    double tubeX = 0, tubeY = 0, drawtubeX = 0, drawtubeY = 0;
    // mm inside the edge; negative outside
    double flatMargin = 0, tubeMargin = 0, drawtubeMargin = 0;
};

// The cosine and sine of the rim's samples, 2 pi i / kRimSamples: every proof walks them.
struct Turn {
    double cos, sin;
};
const std::array<Turn, kRimSamples + 1>& RimTurns() {
    static const std::array<Turn, kRimSamples + 1> turns = [] {
        std::array<Turn, kRimSamples + 1> t;
        for (int i = 0; i <= kRimSamples; ++i) {
            const double angle = 2 * kPi * i / kRimSamples;
            t[i] = {std::cos(angle), std::sin(angle)};
        }
        return t;
    }();
    return turns;
}

// The k-th sample to look at when any one sample can refuse a proof: k's bits reversed, so that
// the first 2^n looked at are spread evenly round the rim.
int SpreadOrder(int k) {
    static_assert((kRimSamples & (kRimSamples - 1)) == 0);
    int i = 0;
    for (int bit = 1, rest = k; bit < kRimSamples; bit <<= 1, rest >>= 1) i = (i << 1) | (rest & 1);
    return i;
}

RimPoint TraceRimPoint(const BeamModel& m, Turn turn, Weighed weighed) {
    const double R = m.PrimaryRadius();
    const double x = R * turn.cos, y = R * turn.sin;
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
        p.tubeMargin = m.TubeRadius() - Length(p.tubeX, p.tubeY);
    } else {
        p.tubeMargin = std::numeric_limits<double>::infinity();
    }
    if (m.DrawtubeClips()) {
        if (!weighed.drawtube)
            p.drawtubeMargin = std::numeric_limits<double>::infinity();
        else if (m.DrawtubeCrossing(x, y, p.drawtubeX, p.drawtubeY))
            p.drawtubeMargin = m.DrawtubeRadius() - Length(p.drawtubeX, p.drawtubeY);
        else
            p.drawtubeMargin = -std::numeric_limits<double>::infinity();
    }
    return p;
}

bool RimArcInside(const BeamModel& m, Weighed weighed, Turn t0, const RimPoint& p0, Turn t1,
                  const RimPoint& p1, int depth) {
    const double flatSpare = kRoundingSpare * m.FlatSemiAcross();
    const double tubeSpare = kRoundingSpare * m.TubeRadius();
    if (!(p1.flatMargin > flatSpare) || !(p1.tubeMargin > tubeSpare)) return false;
    const double drawtubeSpare = kRoundingSpare * m.DrawtubeRadius();
    if (m.DrawtubeClips() && !(p1.drawtubeMargin > drawtubeSpare)) return false;
    const double flatChord = Length(p1.flat.along - p0.flat.along, p1.flat.across - p0.flat.across);
    bool proved = std::min(p0.flatMargin, p1.flatMargin) > 0.625 * flatChord + flatSpare;
    if (proved && m.TubeClips()) {
        const double tubeChord = Length(p1.tubeX - p0.tubeX, p1.tubeY - p0.tubeY);
        proved = std::min(p0.tubeMargin, p1.tubeMargin) > 0.625 * tubeChord + tubeSpare;
    }
    if (proved && m.DrawtubeClips()) {
        const double chord = Length(p1.drawtubeX - p0.drawtubeX, p1.drawtubeY - p0.drawtubeY);
        proved = std::min(p0.drawtubeMargin, p1.drawtubeMargin) > 0.625 * chord + drawtubeSpare;
    }
    if (proved) return true;
    if (depth >= kMaxRimDepth) return false;
    // The middle of the arc: the chord's midpoint put back on the circle.
    const double mx = t0.cos + t1.cos, my = t0.sin + t1.sin, norm = Length(mx, my);
    const Turn tm{mx / norm, my / norm};
    const RimPoint pm = TraceRimPoint(m, tm, weighed);
    return RimArcInside(m, weighed, t0, p0, tm, pm, depth + 1) &&
           RimArcInside(m, weighed, tm, pm, t1, p1, depth + 1);
}

// The tube's verdict from its clearance, or none.
enum class TubeVerdict { Spared, Cut, AskTheSamples };

TubeVerdict TubeByClearance(const BeamModel& m) {
    const double clearance = m.TubeClearance();
    const double rounding = kClearanceRounding * m.TubeRadius();
    if (m.TubeHugsRim()) return clearance >= -rounding ? TubeVerdict::Spared : TubeVerdict::Cut;
    if (std::isinf(clearance)) return TubeVerdict::AskTheSamples;
    const double finestStep = 2 * kPi / (kRimSamples * std::ldexp(1.0, kMaxRimDepth));
    const double finestChord = 2 * m.PrimaryRadius() * std::sin(finestStep / 2);
    const double threshold = kRoundingSpare * m.TubeRadius() + 0.625 * finestChord;
    const bool nearRim =
        std::fabs(m.TubeRadius() - m.PrimaryRadius()) <= kNearRim * m.PrimaryRadius();
    if (!nearRim && std::fabs(clearance - threshold) <= rounding) return TubeVerdict::AskTheSamples;
    return clearance > threshold ? TubeVerdict::Spared : TubeVerdict::Cut;
}

}  // namespace

bool NoRayLost(const BeamModel& m, Weighed weighed) {
    if (weighed.tube && m.TubeClips()) {
        const TubeVerdict tube = TubeByClearance(m);
        if (tube == TubeVerdict::Cut) return false;
        if (tube == TubeVerdict::Spared) weighed.tube = false;
    }
    if (!weighed.flat && !weighed.tube && !(weighed.drawtube && m.DrawtubeClips())) return true;
    const auto& turns = RimTurns();
    // Any sample on or outside an edge refuses the proof: the samples first, coarsest spread
    // first (bit-reversed order), so that a vignetted star is refused after a few of them
    // rather than after the arcs before its cut are refined.
    std::array<RimPoint, kRimSamples> samples;
    const double flatSpare = kRoundingSpare * m.FlatSemiAcross();
    const double tubeSpare = kRoundingSpare * m.TubeRadius();
    const double drawtubeSpare = kRoundingSpare * m.DrawtubeRadius();
    for (int k = 0; k < kRimSamples; ++k) {
        const int i = SpreadOrder(k);
        const RimPoint& p = samples[i] = TraceRimPoint(m, turns[i], weighed);
        if (!(p.flatMargin > flatSpare) || !(p.tubeMargin > tubeSpare) ||
            (m.DrawtubeClips() && !(p.drawtubeMargin > drawtubeSpare)))
            return false;
    }
    for (int i = 1; i <= kRimSamples; ++i)
        if (!RimArcInside(m, weighed, turns[i - 1], samples[i - 1], turns[i],
                          samples[i % kRimSamples], 0))
            return false;
    return true;
}

// ---- how close the rim comes ------------------------------------------------------------------

double RimClearance(const BeamModel& m, Weighed weighed) {
    const double R = m.PrimaryRadius();
    double clearance = 1;
    if (weighed.tube && m.TubeClips()) {
        const double tube = m.TubeClearance();
        clearance = std::isinf(tube) ? -1 : tube / m.TubeRadius();
    }
    // Each obstacle's depth at rim angle t, in shares of its size.
    const auto flat = [&](double c, double s) {
        PlanePoint p;
        if (!m.FlatHit(R * c, R * s, p)) return -1.0;
        return 1 - std::sqrt(m.FlatGaugeSquared(p));
    };
    const auto drawtube = [&](double c, double s) {
        double cx, cy;
        if (!m.DrawtubeCrossing(R * c, R * s, cx, cy)) return -1.0;
        return 1 - Length(cx, cy) / m.DrawtubeRadius();
    };
    const auto nearest = [&](auto depth) {
        const auto& turns = RimTurns();
        int smallest = 0;
        std::array<double, kRimSamples> at;
        for (int i = 0; i < kRimSamples; ++i) {
            at[i] = depth(turns[i].cos, turns[i].sin);
            if (at[i] < at[smallest]) smallest = i;
        }
        const double step = 2 * kPi / kRimSamples, t = smallest * step;
        const MinimumFound found =
            BrentMinimum([&](double u) { return depth(std::cos(u), std::sin(u)); }, t - step,
                         t + step, t, at[smallest], 1e-9);
        return found.value;
    };
    if (weighed.flat) clearance = std::min(clearance, nearest(flat));
    if (weighed.drawtube && m.DrawtubeClips()) clearance = std::min(clearance, nearest(drawtube));
    return clearance;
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
    const auto& turns = RimTurns();
    std::array<Outside, kRimSamples + 1> rim;
    // Any sample inside refuses the proof: coarsest spread first, as for NoRayLost.
    for (int k = 0; k < kRimSamples; ++k) {
        const int i = SpreadOrder(k);
        rim[i] = trace(turns[i]);
        if (!(rim[i].clearance > spare)) return false;
    }
    rim[kRimSamples] = rim[0];
    double turning = 0;  // around the opening's centre, the origin of the image points
    for (int i = 0; i < kRimSamples; ++i) {
        const Outside& p = rim[i];
        const Outside& q = rim[i + 1];
        const double chord = Length(q.along - p.along, q.across - p.across);
        if (!(std::min(p.clearance, q.clearance) > 0.625 * chord + spare)) return false;
        turning += std::atan2(p.along * q.across - p.across * q.along,
                              p.along * q.along + p.across * q.across);
    }
    return std::fabs(turning) < kPi;
}

}  // namespace

bool NoRayPasses(const BeamModel& m) {
    const double R = m.PrimaryRadius();
    const auto flat = [&](Turn t) {
        PlanePoint p;
        if (!m.FlatHit(R * t.cos, R * t.sin, p)) return Outside{0, 0, -1};
        return Outside{p.along, p.across,
                       m.FlatSemiAcross() * (std::sqrt(m.FlatGaugeSquared(p)) - 1)};
    };
    if (RimMissesOpening(flat, kRoundingSpare * m.FlatSemiAcross())) return true;
    const auto tube = [&](Turn t) {
        double cx, cy;
        m.TubeCrossing(R * t.cos, R * t.sin, cx, cy);
        return Outside{cx, cy, Length(cx, cy) - m.TubeRadius()};
    };
    if (m.TubeClips() && RimMissesOpening(tube, kRoundingSpare * m.TubeRadius())) return true;
    const auto drawtube = [&](Turn t) {
        double cx, cy;
        if (!m.DrawtubeCrossing(R * t.cos, R * t.sin, cx, cy)) return Outside{0, 0, -1};
        return Outside{cx, cy, Length(cx, cy) - m.DrawtubeRadius()};
    };
    return m.DrawtubeClips() && RimMissesOpening(drawtube, kRoundingSpare * m.DrawtubeRadius());
}

}  // namespace zyk::analysis
