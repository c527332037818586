// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The thin-mirror figures most other calculators give: the flat taken as a circle of the useful
// minor axis, square to the beam, at the distance A from the focus. Shown beside ZYK's exact
// figures so that a user sees where, and by how much, the two disagree.

#include "calculation_state.h"
#include "numbers.h"

namespace zyk::analysis {

struct ThinMirror {
    double usefulMinorAxis = 0;  // mm, u = s - 2c
    // mm, (u F - d D) / (F - d) with d = A; 0 when the formula gives less: no fully lit field.
    double fullLightDiameter = 0;
    bool fullLightExists = false;  // the formula's value is not negative
    double offset = 0;             // mm, u / (4 N) with N = F / D
};

// From the design's values (D, F, s, c, A); a validated design has D/2 < A < F.
ThinMirror ThinMirrorFigures(const TDesignValues& design);

// The area common to two circles of radii `a` and `b` whose centres are `distance` apart.
Ext CircleOverlapArea(Ext a, Ext b, Ext distance);

// The thin model's light at a field radius (mm), in percent of the beam: the share of the beam's
// circle at the flat (diameter D d / F, centred r (F - d) / F from the axis, where the ray from
// the primary's centre to the image crosses the flat) that falls inside the flat's circle of
// diameter u centred on the axis.
double ThinMirrorLight(const TDesignValues& design, double fieldRadiusMm);

// The thin model's light at the edge of the eyepiece's field of a finished calculation.
double ThinMirrorEdgeLight(const CalculationState& finished);

}  // namespace zyk::analysis
