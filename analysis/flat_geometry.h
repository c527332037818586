// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the flat's useful surface lies, for the ray trace, the thin-mirror figures and the plan.

namespace zyk::analysis {

// The flat's minor axis inside the chamfer on either side, s - 2c, in the precision of the
// caller's formula (extended for the thin-mirror figures, double for the trace). The panel's
// calculation subtracts one chamfer at a time for its own record UsefulMinorAxis: with a
// chamfer below about s / 2048 that can differ in the last bit, so it keeps its own order.
template <typename T>
T UsefulMinorAxis(T minorAxis, T chamfer) {
    return minorAxis - 2 * chamfer;
}

// The centre of the flat's useful ellipse in the plane of the tube's and the focuser's axes:
// the offset away from where the two axes cross, towards the primary and away from the focuser
// alike.
struct FlatCentre {
    double alongTube = 0;       // from the primary's vertex towards the open end
    double towardsFocuser = 0;  // from the tube's axis
};
inline FlatCentre FlatCentreOf(double vertexToFocuserAxis, double offset) {
    return {vertexToFocuserAxis - offset, -offset};
}

}  // namespace zyk::analysis
