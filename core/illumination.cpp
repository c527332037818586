// SPDX-License-Identifier: GPL-3.0-or-later
#include "illumination.h"

#include <cmath>

#include "full_light_search.h"
#include "numbers.h"

namespace zyk {

namespace {

// One trial aperture of radius rho: the apex is moved out from the focus in steps of `step`
// until the flat is filled; returns the full-light field angle of that aperture, in degrees.
double TrialFieldAngle(CalculationState& state, double rho, Ext step) {
    const TDesignValues& v = state.DesignValues;
    TDesignResults& r = state.DesignResults;
    const double R = r.CurvatureRadius;
    const double h =
        Store((1 - static_cast<Ext>(SqrtOneMinusSquare(Store(static_cast<Ext>(rho) / R)))) * R);
    r.SearchDistance = v.DistanceA;
    r.ConeLength = Store(static_cast<Ext>(v.PrimaryFocal) - h);
    ZoneSearch(state, rho, step);
    r.ExtraDistance = Store(static_cast<Ext>(r.SearchDistance) - v.DistanceA);
    const Ext halfField =
        ((static_cast<Ext>(Tangent(r.HalfAngle)) * r.ExtraDistance * 2) * 0.5L) / v.PrimaryFocal;
    return RadiansToDegrees(Store(2 * atanl(halfField)));
}

// Area common to two circles of radius r whose centres lie r - rho apart, in percent of one.
double LensPercent(double r, double rho) {
    const double l = Store((static_cast<Ext>(r) - rho) * 0.5L);
    const double alpha = Store((kPi - asinl(static_cast<Ext>(l) / r)) - DegreesToRadians(90));
    const double u = RadiansToDegrees(Store(alpha * 2.0L));
    const double sector = Store(u * (((static_cast<Ext>(r) * r) * kPi) / 360));
    const double triangle = Store(l * sqrtl(static_cast<Ext>(r) * r - static_cast<Ext>(l) * l));
    const double lens = Store((static_cast<Ext>(sector) - triangle) * 2);
    return Store((100 * static_cast<Ext>(lens)) / ((static_cast<Ext>(r) * r) * kPi));
}

}  // namespace

void ComputeEdgeIllumination(CalculationState& state) {
    const TDesignValues& v = state.DesignValues;
    TDesignResults& r = state.DesignResults;
    const double T = r.TrueField;
    if (!(T > r.FullLightAngle)) {
        r.EdgeIllumination = 100;
        return;
    }
    const Ext s = v.MinorAxis;
    double rho = r.PrimaryRadius;
    double phi = r.FullLightAngle;
    while (rho > s / 2 + 5 && phi < T) {
        r.RequiredMajorAxis = 0;
        rho = Store(rho - 5.0L);
        phi = TrialFieldAngle(state, rho, 1);
    }
    while (rho > s / 2 && phi > T) {
        r.RequiredMajorAxis = 0;
        rho = Store(rho + 0.25L);
        phi = TrialFieldAngle(state, rho, 0.25L);
    }
    const double P = LensPercent(r.PrimaryRadius, rho);
    r.EdgeIllumination = rho <= s / 2 + 5 ? 0 : P;
}

}  // namespace zyk
