// SPDX-License-Identifier: GPL-3.0-or-later
#include "thin_mirror.h"

#include <algorithm>
#include <cmath>

#include "field_illumination.h"
#include "field_report.h"
#include "flat_geometry.h"

namespace zyk::analysis {

ThinMirror ThinMirrorFigures(const TDesignValues& v) {
    const Ext D = v.PrimaryDiameter, F = v.PrimaryFocal, d = v.DistanceA;
    const Ext u = UsefulMinorAxis<Ext>(v.MinorAxis, v.Chamfer);
    ThinMirror thin;
    thin.usefulMinorAxis = Store(u);
    const Ext full = (u * F - d * D) / (F - d);
    thin.fullLightExists = full >= 0;
    thin.fullLightDiameter = thin.fullLightExists ? Store(full) : 0;
    const Ext N = F / D;
    thin.offset = Store(u / (4 * N));
    return thin;
}

Ext CircleOverlapArea(Ext a, Ext b, Ext distance) {
    if (!(a > 0) || !(b > 0)) return 0;
    const Ext e = fabsl(distance);
    if (e >= a + b) return 0;  // apart, or touching from outside
    const Ext small = std::min(a, b);
    if (e <= fabsl(a - b)) return kPi * small * small;  // one inside the other
    // Two circular segments, one cut from each circle by the common chord: the chord lies x
    // from a's centre and its half-length is h (from the sides' product, as Heron's formula
    // gives the triangle of the centres and a chord's end). The segments' angles come from
    // atan2, not from an arc cosine, which near a tangency turns one rounding of its cosine
    // into an error of its square root.
    const Ext x = (e * e + a * a - b * b) / (2 * e);
    const Ext product = (-e + a + b) * (e + a - b) * (e - a + b) * (e + a + b);
    const Ext h = sqrtl(std::max<Ext>(product, 0)) / (2 * e);
    const Ext alpha = atan2l(h, x);
    const Ext beta = atan2l(h, e - x);
    const Ext area = a * a * alpha + b * b * beta - e * h;
    return std::clamp<Ext>(area, 0, kPi * small * small);
}

double ThinMirrorLight(const TDesignValues& v, double fieldRadiusMm) {
    const Ext D = v.PrimaryDiameter, F = v.PrimaryFocal, d = v.DistanceA;
    const Ext u = UsefulMinorAxis<Ext>(v.MinorAxis, v.Chamfer);
    const Ext beam = D * d / F / 2;  // the beam's radius at the flat
    const Ext centre = fieldRadiusMm * (F - d) / F;
    const Ext share = CircleOverlapArea(beam, u / 2, centre) / (kPi * beam * beam);
    return Store(100 * share);
}

double ThinMirrorEdgeLight(const CalculationState& finished) {
    const TDesignValues& v = finished.DesignValues;
    const double edge = FieldRadiusMm(v.PrimaryFocal, EyepieceEdgeDeg(finished) * kDegree);
    return ThinMirrorLight(v, edge);
}

}  // namespace zyk::analysis
