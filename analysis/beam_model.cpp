// SPDX-License-Identifier: GPL-3.0-or-later
#include "beam_model.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

#include "flat_geometry.h"
#include "trace_error.h"

namespace zyk::analysis {

double FoldAzimuth(double azimuthRadians) {
    return std::fabs(std::remainder(azimuthRadians, 2 * std::numbers::pi));
}

BeamModel::BeamModel(const TraceDesign& d, double theta, double azimuth) {
    if (!(d.PrimaryDiameter > 0) || !(d.PrimaryFocal > 0)) throw ETraceError(TraceFault::NoPrimary);
    if (!(d.DistanceA > 0) || !(d.DistanceA < d.PrimaryFocal))
        throw ETraceError(TraceFault::FlatOutOfReach);
    if (!(std::fabs(theta) < std::numbers::pi / 2)) throw ETraceError(TraceFault::StarOffTheSky);
    const double phi = FoldAzimuth(azimuth);
    radius_ = d.PrimaryDiameter / 2;
    focal_ = d.PrimaryFocal;
    const double st = std::sin(theta), ct = std::cos(theta);
    dx_ = st * std::cos(phi);
    dy_ = st * std::sin(phi);
    dz_ = -ct;
    tanX_ = dx_ / ct;
    tanY_ = dy_ / ct;
    weight0_ = ct;
    slopeX_ = dx_ / (2 * focal_);
    slopeY_ = dy_ / (2 * focal_);

    flatHeight_ = focal_ - d.DistanceA;
    const FlatCentre centre = FlatCentreOf(flatHeight_, d.SecondaryOffset);
    centreX_ = centre.towardsFocuser;
    centreZ_ = centre.alongTube;
    const double useful = UsefulMinorAxis(d.MinorAxis, d.Chamfer);
    semiAcross_ = useful / 2;
    semiAlong_ = useful / std::numbers::sqrt2;

    tubeClips_ = d.DistanceB > 0;
    openEndHeight_ = flatHeight_ + d.DistanceB;
    tubeRadius_ = d.TubeHalfInner;
    everyRayLost_ = !(useful > 0) || (tubeClips_ && !(tubeRadius_ > 0));
    if (d.Drawtube) {
        drawtubeClips_ = true;
        drawtubeFromAxis_ = d.Drawtube->fromTubeAxis;
        drawtubeRadius_ = d.Drawtube->bore / 2;
        everyRayLost_ = everyRayLost_ || !(drawtubeRadius_ > 0);
    }
    multiply_ = d.Method == TraceMethod::AlongEdge;
    // An opening of no size loses every ray before any gauge is asked for: no division by 0,
    // which would leave its flag for the caller.
    const auto inverse = [](double x) { return x != 0 ? 1 / x : 0.0; };
    inverse_.quarterFocal = inverse(4 * focal_);
    inverse_.halfFocal = inverse(2 * focal_);
    inverse_.semiAlong = inverse(semiAlong_);
    inverse_.semiAcross = inverse(semiAcross_);
    inverse_.tubeSquared = inverse(tubeRadius_ * tubeRadius_);
    inverse_.drawtubeSquared = inverse(drawtubeRadius_ * drawtubeRadius_);
}

// The strike points r from the axis lie at one height, so their rays cross the open end's plane
// on a circle of radius r shifted by rise(r) (tanX, tanY), rise(r) = openEnd - r²/4F: its
// farthest point from the axis lies r + |rise(r)| |tan| out. That grows with r while
// r |tan| < 2F (its slope is 1 - r |tan| / 2F where the rise is positive, 1 + r |tan| / 2F where
// it is negative), so the rim's circle reaches farthest.
double BeamModel::TubeClearance() const {
    const double drift = std::hypot(tanX_, tanY_);
    if (!(radius_ * drift < 2 * focal_)) return -std::numeric_limits<double>::infinity();
    const double rise = openEndHeight_ - radius_ * radius_ / (4 * focal_);
    return tubeRadius_ - (radius_ + std::fabs(rise) * drift);
}

bool BeamModel::TubeHugsRim() const {
    return tubeClips_ && std::fabs(tubeRadius_ - radius_) <= 1e-5 * radius_;
}

double BeamModel::WholePrimaryWeight() const {
    return std::numbers::pi * radius_ * radius_ * weight0_;
}

}  // namespace zyk::analysis
