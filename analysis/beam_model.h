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
// (-o, 0, F - A - o)). Nothing else clips: the flat and its holder cast no shadow, the
// focuser clips nothing.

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

    // True when no ray can pass (no useful flat, or a tube of no opening).
    bool EveryRayLost() const { return everyRayLost_; }
    bool TubeClips() const { return tubeClips_; }

    // Where the ray reflected at (x, y) meets the flat's plane; false when it never meets it
    // going forwards.
    bool FlatHit(double x, double y, PlanePoint& hit) const;
    // Where the incoming ray of strike point (x, y) crosses the open end's plane, from the axis.
    void TubeCrossing(double x, double y, double& cx, double& cy) const;

    // Gauges: below or at 1 the ray passes that obstacle, above 1 it is lost there. Squared,
    // so that along a line they are nearly quadratic. Infinite for a ray that misses the flat.
    double FlatGaugeSquared(double x, double y) const;
    double TubeGaugeSquared(double x, double y) const;
    double FlatGaugeSquared(const PlanePoint& p) const;

    double FlatSemiAcross() const { return semiAcross_; }
    double TubeRadius() const { return tubeRadius_; }

  private:
    double radius_ = 0, focal_ = 0;
    double dx_ = 0, dy_ = 0, dz_ = 0;  // the light's direction
    double tanX_ = 0, tanY_ = 0;       // lateral drift of the incoming ray per unit of height
    double weight0_ = 0, slopeX_ = 0, slopeY_ = 0;
    double flatHeight_ = 0;             // F - A, where the flat's plane crosses the axis
    double centreX_ = 0, centreZ_ = 0;  // the useful ellipse's centre (its y is 0)
    double semiAlong_ = 0, semiAcross_ = 0;
    double openEndHeight_ = 0, tubeRadius_ = 0;
    bool tubeClips_ = false, everyRayLost_ = false;
};

// phi folded into [0, pi]: the telescope is symmetric across the tube (y -> -y), and folding
// makes phi and -phi give bit-identical results.
double FoldAzimuth(double azimuthRadians);

}  // namespace zyk::analysis
