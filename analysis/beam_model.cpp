// SPDX-License-Identifier: GPL-3.0-or-later
#include "beam_model.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

#include "flat_geometry.h"

namespace zyk::analysis {

double FoldAzimuth(double azimuthRadians) {
    return std::fabs(std::remainder(azimuthRadians, 2 * std::numbers::pi));
}

BeamModel::BeamModel(const TraceDesign& d, double theta, double azimuth) {
    if (!(d.PrimaryDiameter > 0) || !(d.PrimaryFocal > 0))
        throw ETraceError(
            "Tracé des rayons impossible : le diamètre et la focale du miroir "
            "primaire doivent être supérieurs à 0");
    if (!(d.DistanceA > 0) || !(d.DistanceA < d.PrimaryFocal))
        throw ETraceError(
            "Tracé des rayons impossible : le miroir secondaire doit se trouver "
            "entre le primaire et le foyer");
    if (!(std::fabs(theta) < std::numbers::pi / 2))
        throw ETraceError(
            "Tracé des rayons impossible : une étoile du champ est à 90° ou plus de "
            "l'axe, hors du ciel");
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
}

double BeamModel::WholePrimaryWeight() const {
    return std::numbers::pi * radius_ * radius_ * weight0_;
}

bool BeamModel::FlatHit(double x, double y, PlanePoint& hit) const {
    const double h = (x * x + y * y) / (4 * focal_);
    const double nx = -x / (2 * focal_), ny = -y / (2 * focal_);
    // Law of reflection with the exact normal: r = d - 2 (d.n) n / (n.n), a unit vector.
    const double k = 2 * (dx_ * nx + dy_ * ny + dz_) / (nx * nx + ny * ny + 1);
    const double rx = dx_ - k * nx, ry = dy_ - k * ny, rz = dz_ - k;
    const double closing = rz - rx;  // how fast the ray nears the plane z - x = F - A
    const double gap = flatHeight_ - h + x;
    if (!(closing > 0) || !(gap > 0)) return false;
    const double u = gap / closing;
    const double qx = x + u * rx - centreX_, qz = h + u * rz - centreZ_;
    hit.along = (qx + qz) / std::numbers::sqrt2;
    hit.across = y + u * ry;
    return true;
}

void BeamModel::TubeCrossing(double x, double y, double& cx, double& cy) const {
    const double rise = openEndHeight_ - (x * x + y * y) / (4 * focal_);
    cx = x - rise * tanX_;
    cy = y - rise * tanY_;
}

double BeamModel::FlatGaugeSquared(const PlanePoint& p) const {
    const double a = p.along / semiAlong_, b = p.across / semiAcross_;
    return a * a + b * b;
}

double BeamModel::FlatGaugeSquared(double x, double y) const {
    PlanePoint p;
    if (!FlatHit(x, y, p)) return std::numeric_limits<double>::infinity();
    return FlatGaugeSquared(p);
}

double BeamModel::TubeGaugeSquared(double x, double y) const {
    if (!tubeClips_) return 0;
    double cx, cy;
    TubeCrossing(x, y, cx, cy);
    return (cx * cx + cy * cy) / (tubeRadius_ * tubeRadius_);
}

}  // namespace zyk::analysis
