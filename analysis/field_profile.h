// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The illumination along the three directions of the field, and where it falls below given
// levels.

#include <array>
#include <functional>
#include <limits>
#include <vector>

#include "field_illumination.h"
#include "parallel_items.h"
#include "trace_design.h"

namespace zyk::analysis {

struct ProfilePoint {
    double angleDeg = 0;                          // the star's angle from the axis
    double radiusMm = 0;                          // field radius in the focal plane, F tan(angle)
    double openEnd = 0, primary = 0, across = 0;  // percent
    // The core's edge illumination for a true field of twice the angle, when a model is given.
    double panelModel = std::numeric_limits<double>::quiet_NaN();
};

struct FieldProfile {
    std::vector<ProfilePoint> points;  // evenly spaced from 0; empty when stopped
    bool cancelled = false;
};

// The farthest angle the profile and the contour searches look at: where the field radius
// F tan(angle) reaches the primary's diameter, at most 20 degrees.
double SearchLimitRadians(const TraceDesign& design);

// From 0 to the larger of 1.5 edgeAngleDeg and the first angle, on a scan of 64 steps up to the
// search limit, where every direction is below 40 % (or the search limit), in `points` (>= 2)
// evenly spaced angles. panelModel(angleDeg), when given, fills ProfilePoint::panelModel; it is
// called from the worker threads.
FieldProfile TraceProfile(const TraceDesign& design, double edgeAngleDeg, const RunControl& control,
                          int points = 201,
                          const std::function<double(double angleDeg)>& panelModel = {});

// The levels (percent) whose radii the trace finds, the window lists and the map draws.
inline constexpr std::array<double, 5> kContourLevels{100, 90, 75, 70, 50};

struct ContourRadius {
    Direction direction = Direction::OpenEnd;
    double level = 0;    // percent
    bool found = false;  // false: the light never falls below the level up to the search limit
    double angleDeg = 0, radiusMm = 0, arcMinutes = 0;
};

struct FieldContours {
    // Direction by direction in the order of kDirections, each level of kContourLevels in order.
    std::vector<ContourRadius> radii;
    bool cancelled = false;
};

// Where the light first falls below each level along each direction: the first angle of the
// profile's spacing (continued past its end up to the search limit) where it is below, then
// bisection with the previous angle to 1e-7 of the angle.
FieldContours TraceContours(const TraceDesign& design, const FieldProfile& profile,
                            const RunControl& control);

}  // namespace zyk::analysis
