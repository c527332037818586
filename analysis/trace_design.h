// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The few dimensions of a design that the ray trace of the field's illumination needs.

namespace zyk {
struct TDesignValues;
struct TDesignResults;
}  // namespace zyk

namespace zyk::analysis {

// All in mm. The tube's axis is the primary's axis; the flat folds the light towards the
// focuser; DistanceB <= 0 stands for a baffle of unknown diameter, which then clips nothing.
struct TraceDesign {
    double PrimaryDiameter = 0;
    double PrimaryFocal = 0;
    double DistanceA = 0;  // flat's axis point to the focus
    double MinorAxis = 0;  // flat's outer minor axis
    double Chamfer = 0;
    double SecondaryOffset = 0;  // towards the primary and away from the focuser
    double DistanceB = 0;        // focuser's axis to the tube's open end
    double TubeHalfInner = 0;    // tube's inner radius
};

// The design as a finished calculation left it (offset from the results).
TraceDesign TraceDesignOf(const TDesignValues& values, const TDesignResults& results);

}  // namespace zyk::analysis
