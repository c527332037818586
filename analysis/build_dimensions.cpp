// SPDX-License-Identifier: GPL-3.0-or-later
#include "build_dimensions.h"

#include "numbers.h"

namespace zyk::analysis {

// Turns a finished run's records into lengths to measure, then lays them out as keyed rows. The
// sign of B decides which optional lengths get a value, and the rows carry the empty ones along,
// so the list keeps its length and order for every design.
BuildDimensions BuildDimensionsOf(const CalculationState& finished) {
    const TDesignValues& v = finished.DesignValues;
    const TDesignResults& r = finished.DesignResults;
    const Ext F = v.PrimaryFocal, A = v.DistanceA, B = v.DistanceB, o = r.SecondaryOffset;
    BuildDimensions d;
    d.vertexToFocuserAxis = Store(F - A);
    // B = 0 counts as a tube end, so exactly one of the two groups is filled. With F = 1200, A =
    // 200 and B = -50, the baffle lies 50 from the focuser's axis and 950 from the vertex.
    if (B >= 0) {
        d.focuserAxisToTubeEnd = Store(B);
        d.vertexToTubeEnd = Store((F - A) + B);
        d.flatCentreToTubeEnd = Store(B + o);
    } else {
        d.focuserAxisToBaffle = Store(-B);
        d.vertexToBaffle = Store((F - A) + B);
    }
    d.flatCentreTowardsPrimary = r.SecondaryOffset;
    d.flatCentreAwayFromFocuser = r.SecondaryOffset;
    d.focalPlaneFromTubeAxis = v.DistanceA;
    // Widening one operand first keeps both the sum and the doubling in Ext, rounded once by
    // Store.
    d.tubeOuterDiameter = Store((static_cast<Ext>(v.TubeHalfInner) + v.TubeWall) * 2);
    d.flatMajorAxis = r.MajorAxis;
    return d;
}

std::vector<BuildLine> BuildLines(const BuildDimensions& d) {
    using enum BuildDimension;
    return {
        {VertexToFocuserAxis, "vertex_to_focuser_axis", d.vertexToFocuserAxis},
        {FocuserAxisToTubeEnd, "focuser_axis_to_tube_end", d.focuserAxisToTubeEnd},
        {FocuserAxisToBaffle, "focuser_axis_to_baffle", d.focuserAxisToBaffle},
        {VertexToTubeEnd, "vertex_to_tube_end", d.vertexToTubeEnd},
        {VertexToBaffle, "vertex_to_baffle", d.vertexToBaffle},
        {FlatCentreTowardsPrimary, "flat_centre_towards_primary", d.flatCentreTowardsPrimary},
        {FlatCentreAwayFromFocuser, "flat_centre_away_from_focuser", d.flatCentreAwayFromFocuser},
        {FlatCentreToTubeEnd, "flat_centre_to_tube_end", d.flatCentreToTubeEnd},
        {FocalPlaneFromTubeAxis, "focal_plane_from_tube_axis", d.focalPlaneFromTubeAxis},
        {TubeOuterDiameter, "tube_outer_diameter", d.tubeOuterDiameter},
        {FlatMajorAxis, "flat_major_axis", d.flatMajorAxis},
    };
}

}  // namespace zyk::analysis
