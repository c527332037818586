// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The traced telescope: where one star's light goes, ray by ray. Every geometric fact of the
// ray trace lives here; the integration (field_illumination.cpp) only asks these questions.
//
// Axes: the tube's axis is z, the primary's vertex is the origin, the primary is the
// paraboloid z = (x² + y²) / (4F) and its focus (0, 0, F); the focuser is on the +x side.
// A ray is named by the point (x, y) where it strikes the primary; the rays counted are those
// that strike within D/2 of the axis.
//
// The star stands at angle theta from the axis; its light travels along
//   d = (sin theta cos phi, sin theta sin phi, -cos theta),
// so that the unfolded image lies at F tan theta (cos phi, sin phi) in the focal plane: phi = 0
// moves it towards the tube's open end (after the fold, unfolded +x points to the sky), phi = pi
// towards the primary, phi = ±pi/2 across the tube.
//
// The beam is uniform per unit area of its cross-section: a strike point weighs
// |d . n| for the unnormalised normal n = (-x/2F, -y/2F, 1), i.e. cos theta + sin theta
// (x cos phi + y sin phi) / (2F), linear in x and y. The whole primary weighs
// pi (D/2)² cos theta: that is 100 %.
//
// A ray is lost when, before the primary, it crosses the plane of the tube's open end
// z = F - A + B outside the circle of radius t1 (only when B > 0), or when, reflected by the
// primary, it meets the plane of the flat z - (F - A) = x outside the flat's useful ellipse
// (semi-axes (s - 2c)/2 across the tube and (s - 2c)/√2 along the plane, centred at
// (-o, 0, F - A - o)), or, when the design has a drawtube, when reflected by the flat it crosses
// the plane of the drawtube's inner end outside its bore. Nothing else clips: the flat and its
// holder cast no shadow, a drawtube that sticks into the tube casts none on the incoming light.
//
// The flat's plane mirrors the focuser's axis (x, 0, F - A) onto the tube's axis (0, 0, F - A + x)
// and the drawtube's plane, e mm from the tube's axis, onto the plane z = F - A + e: seen
// unfolded, the drawtube's opening is a circle on the tube's axis that the ray reflected by the
// primary crosses straight on, and its distance from the axis there is its distance from the
// focuser's axis.

#include <cmath>
#include <limits>
#include <numbers>

#include "trace_design.h"
#include "trace_error.h"

namespace zyk::analysis {

// A point of the flat's plane in its own axes, from the ellipse's centre: along the plane in
// the x-z plane (towards +x, +z) and across the tube (y).
struct PlanePoint {
    double along = 0, across = 0;
};

class BeamModel {
  public:
    // Throws ETraceError for a design the trace cannot hold (non-positive D or F, the flat not
    // between the primary and the focus) and for a star 90° or more from the axis.
    BeamModel(const TraceDesign& design, double thetaRadians, double azimuthRadians);

    double PrimaryRadius() const { return radius_; }
    // The weight at a strike point is WeightAt0() + WeightSlopeX() x + WeightSlopeY() y.
    double WeightAt0() const { return weight0_; }
    double WeightSlopeX() const { return slopeX_; }
    double WeightSlopeY() const { return slopeY_; }
    double WholePrimaryWeight() const;

    // True when no ray can pass (no useful flat, or a tube or drawtube of no opening).
    bool EveryRayLost() const { return everyRayLost_; }
    bool TubeClips() const { return tubeClips_; }
    bool DrawtubeClips() const { return drawtubeClips_; }

    // Where the ray reflected at (x, y) meets the flat's plane; false when it never meets it
    // going forwards.
    bool FlatHit(double x, double y, PlanePoint& hit) const;
    // Where the incoming ray of strike point (x, y) crosses the open end's plane, from the axis.
    void TubeCrossing(double x, double y, double& cx, double& cy) const;
    // Where the ray reflected at (x, y) crosses the plane `fromTubeAxis` mm from the tube's axis
    // across the focuser's axis, from the focuser's axis, unfolded: cx towards the tube's open
    // end, cy across the tube. False when it never reaches that plane going forwards.
    bool FocuserPlaneCrossing(double x, double y, double fromTubeAxis, double& cx,
                              double& cy) const;

    // Gauges: below or at 1 the ray passes that obstacle, above 1 it is lost there. Squared,
    // so that along a line they are nearly quadratic. Infinite for a ray that misses the flat.
    double FlatGaugeSquared(double x, double y) const;
    double TubeGaugeSquared(double x, double y) const;
    double FlatGaugeSquared(const PlanePoint& p) const;
    // 0 without a drawtube; infinite for a ray that never reaches its plane.
    double DrawtubeGaugeSquared(double x, double y) const;
    // Both at once, the ray reflected only once: the same figures as the two alone.
    void FlatAndDrawtubeGaugesSquared(double x, double y, double& flat, double& drawtube) const;
    // Where the ray of strike point (x, y) crosses the drawtube's plane (DrawtubeClips() only).
    bool DrawtubeCrossing(double x, double y, double& cx, double& cy) const {
        return FocuserPlaneCrossing(x, y, drawtubeFromAxis_, cx, cy);
    }

    // How far inside the tube's opening the incoming rays of the whole primary cross its plane,
    // at the nearest to its edge (mm; negative when some cross outside it): exact, not sampled
    // (see the .cpp). Minus infinity where that is not known, for a star whose drift over the
    // primary's radius reaches twice the focal length, far beyond any field.
    double TubeClearance() const;
    // Whether the tube clips and its opening is as wide as the primary within 1e-5 of the
    // primary's radius: its edge then runs along the rim's image for the stars near the axis,
    // all round it on the axis.
    bool TubeHugsRim() const;

    double FlatSemiAcross() const { return semiAcross_; }
    double TubeRadius() const { return tubeRadius_; }
    double DrawtubeRadius() const { return drawtubeRadius_; }

  private:
    // The ray reflected at strike point (x, y): the primary's height there and its direction.
    struct Reflected {
        double h, rx, ry, rz;
    };
    Reflected Reflect(double x, double y) const;
    bool FlatHit(double x, double y, const Reflected& r, PlanePoint& hit) const;
    bool FocuserPlaneCrossing(double x, double y, const Reflected& r, double fromTubeAxis,
                              double& cx, double& cy) const;
    double DrawtubeGaugeSquared(double x, double y, const Reflected& r) const;

    // a / b, as the per-direction reference divides; for the walked method a times 1 / b
    // (`inverse`, worked out once), some 12 % of its time: the two differ by an ulp or so.
    double Over(double a, double b, double inverse) const {
        return multiply_ ? a * inverse : a / b;
    }
    bool multiply_ = false;
    struct {
        double quarterFocal = 0, halfFocal = 0, semiAlong = 0, semiAcross = 0, tubeSquared = 0,
               drawtubeSquared = 0;
    } inverse_;

    double radius_ = 0, focal_ = 0;
    double dx_ = 0, dy_ = 0, dz_ = 0;  // the light's direction
    double tanX_ = 0, tanY_ = 0;       // lateral drift of the incoming ray per unit of height
    double weight0_ = 0, slopeX_ = 0, slopeY_ = 0;
    double flatHeight_ = 0;             // F - A, where the flat's plane crosses the axis
    double centreX_ = 0, centreZ_ = 0;  // the useful ellipse's centre (its y is 0)
    double semiAlong_ = 0, semiAcross_ = 0;
    double openEndHeight_ = 0, tubeRadius_ = 0;
    double drawtubeFromAxis_ = 0, drawtubeRadius_ = 0;
    bool tubeClips_ = false, drawtubeClips_ = false, everyRayLost_ = false;
};

// Every traced direction asks these many times over: they are defined here, where the
// integration can inline them.

inline BeamModel::Reflected BeamModel::Reflect(double x, double y) const {
    const double h = Over(x * x + y * y, 4 * focal_, inverse_.quarterFocal);
    const double nx = Over(-x, 2 * focal_, inverse_.halfFocal);
    const double ny = Over(-y, 2 * focal_, inverse_.halfFocal);
    // Law of reflection with the exact normal: r = d - 2 (d.n) n / (n.n), a unit vector.
    const double k = 2 * (dx_ * nx + dy_ * ny + dz_) / (nx * nx + ny * ny + 1);
    return {h, dx_ - k * nx, dy_ - k * ny, dz_ - k};
}

inline bool BeamModel::FlatHit(double x, double y, PlanePoint& hit) const {
    return FlatHit(x, y, Reflect(x, y), hit);
}

inline bool BeamModel::FlatHit(double x, double y, const Reflected& r, PlanePoint& hit) const {
    const double closing = r.rz - r.rx;  // how fast the ray nears the plane z - x = F - A
    const double gap = flatHeight_ - r.h + x;
    if (!(closing > 0) || !(gap > 0)) return false;
    const double u = gap / closing;
    const double qx = x + u * r.rx - centreX_, qz = r.h + u * r.rz - centreZ_;
    hit.along = Over(qx + qz, std::numbers::sqrt2, std::numbers::sqrt2 / 2);
    hit.across = y + u * r.ry;
    return true;
}

inline void BeamModel::TubeCrossing(double x, double y, double& cx, double& cy) const {
    const double rise = openEndHeight_ - Over(x * x + y * y, 4 * focal_, inverse_.quarterFocal);
    cx = x - rise * tanX_;
    cy = y - rise * tanY_;
}

inline bool BeamModel::FocuserPlaneCrossing(double x, double y, double fromTubeAxis, double& cx,
                                            double& cy) const {
    return FocuserPlaneCrossing(x, y, Reflect(x, y), fromTubeAxis, cx, cy);
}

inline bool BeamModel::FocuserPlaneCrossing(double x, double y, const Reflected& r,
                                            double fromTubeAxis, double& cx, double& cy) const {
    const double rise = flatHeight_ + fromTubeAxis - r.h;
    if (!(r.rz > 0) || !(rise > 0)) return false;
    const double u = rise / r.rz;
    cx = x + u * r.rx;
    cy = y + u * r.ry;
    return true;
}

inline double BeamModel::FlatGaugeSquared(const PlanePoint& p) const {
    const double a = Over(p.along, semiAlong_, inverse_.semiAlong);
    const double b = Over(p.across, semiAcross_, inverse_.semiAcross);
    return a * a + b * b;
}

inline double BeamModel::FlatGaugeSquared(double x, double y) const {
    PlanePoint p;
    if (!FlatHit(x, y, p)) return std::numeric_limits<double>::infinity();
    return FlatGaugeSquared(p);
}

inline double BeamModel::TubeGaugeSquared(double x, double y) const {
    if (!tubeClips_) return 0;
    double cx, cy;
    TubeCrossing(x, y, cx, cy);
    return Over(cx * cx + cy * cy, tubeRadius_ * tubeRadius_, inverse_.tubeSquared);
}

inline double BeamModel::DrawtubeGaugeSquared(double x, double y) const {
    if (!drawtubeClips_) return 0;
    return DrawtubeGaugeSquared(x, y, Reflect(x, y));
}

inline double BeamModel::DrawtubeGaugeSquared(double x, double y, const Reflected& r) const {
    double cx, cy;
    if (!FocuserPlaneCrossing(x, y, r, drawtubeFromAxis_, cx, cy))
        return std::numeric_limits<double>::infinity();
    return Over(cx * cx + cy * cy, drawtubeRadius_ * drawtubeRadius_, inverse_.drawtubeSquared);
}

inline void BeamModel::FlatAndDrawtubeGaugesSquared(double x, double y, double& flat,
                                                    double& drawtube) const {
    const Reflected r = Reflect(x, y);
    PlanePoint p;
    flat = FlatHit(x, y, r, p) ? FlatGaugeSquared(p) : std::numeric_limits<double>::infinity();
    drawtube = drawtubeClips_ ? DrawtubeGaugeSquared(x, y, r) : 0;
}

// phi folded into [0, pi]: the telescope is symmetric across the tube (y -> -y), and folding
// makes phi and -phi give bit-identical results.
double FoldAzimuth(double azimuthRadians);

}  // namespace zyk::analysis
