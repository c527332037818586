// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The few dimensions of a design that the ray trace of the field's illumination needs.

#include <optional>

namespace zyk {
struct TDesignValues;
struct TDesignResults;
}  // namespace zyk

namespace zyk::analysis {

// The inner end of the focuser's drawtube, where the beam enters it: a circle of clear diameter
// `bore` centred on the focuser's axis, in the plane `fromTubeAxis` mm from the tube's axis. The
// drawtube is convex and its outer end holds the eyepiece, whose field stop bounds the field, so
// a ray that passes this circle passes the whole drawtube.
struct DrawtubeOpening {
    double bore = 0;
    double fromTubeAxis = 0;
};

// How each star's light is integrated over its surviving region (field_illumination.cpp):
// arc by arc along the region's edge, or direction by direction around a point inside, the
// earlier method, kept as the reference the tests and benchmarks measure the other against. The
// field's means integrate over the stars accordingly (field_area.cpp).
enum class TraceMethod { AlongEdge, PerDirection };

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
    // The drawtube as a third obstacle; nothing: the focuser clips nothing.
    std::optional<DrawtubeOpening> Drawtube = std::nullopt;
    TraceMethod Method = TraceMethod::AlongEdge;
    // Every tolerance of the trace's integrations and searches times this: below 1 for a
    // reference run tighter than the program's own.
    double ToleranceScale = 1;
};

// The design as a finished calculation left it (offset from the results), without a drawtube.
TraceDesign TraceDesignOf(const TDesignValues& values, const TDesignResults& results);

}  // namespace zyk::analysis
