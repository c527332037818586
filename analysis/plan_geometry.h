// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The telescope to scale, as shapes in millimetres built from a finished calculation: a section
// through the tube's axis and the focuser's axis, and a view down the tube from its open end.
// It holds no words and no paper: the dimensions, notes and titles are written on it in
// ui/drawing (plan_annotations.h), their figures from the records, never from the picture, and
// whoever draws it (the window, SVG, PDF, the printer) only maps millimetres to its device.
//
// Section axes: x along the tube's axis, from the primary's vertex towards the open end; y
// across it, towards the focuser. End view axes: x across the tube (to the right for an
// observer looking down the tube from the open end), y towards the focuser; its origin is the
// tube's axis.

#include <optional>
#include <vector>

#include "build_dimensions.h"
#include "calculation_state.h"

namespace zyk::analysis {

struct PlanPoint {
    double x = 0, y = 0;
};

// How a shape is drawn; the painter gives each kind its pen and fill.
enum class PlanStyle {
    Mirror,         // glass: the primary and the flat
    Tube,           // tube walls and the baffle
    Focuser,        // focuser body
    CentreLine,     // axes: dash-dot
    FocalPlane,     // dashed
    Outline,        // thin solid line
    Hidden,         // thin dashed line (seen through, or not a solid part)
    OnAxisBeam,     // the on-axis cone, filled
    FullLightBeam,  // stars at the edge of the fully illuminated field
    EyepieceBeam,   // stars at the edge of the design eyepiece's field
};

struct PlanPolygon {
    std::vector<PlanPoint> points;
    PlanStyle style = PlanStyle::Outline;
    bool closed = true;
};

struct PlanCircle {
    PlanPoint centre;
    double radius = 0;
    PlanStyle style = PlanStyle::Outline;
};

// Why a ray drawn from the primary's rim does not reach the image.
enum class RayStop {
    None,        // it reaches the focal plane
    MissesFlat,  // reflected by the primary, it passes beside the flat's useful surface
    TubeMouth,   // the tube's open end shades that point of the primary
    Drawtube,    // reflected by the flat, it meets the focuser's drawtube outside its bore
};

struct PlanRay {
    std::vector<PlanPoint> path;  // rim, flat (or onwards), image; or where it stops
    RayStop stop = RayStop::None;
    PlanPoint stopAt;  // where the ray ends (MissesFlat, Drawtube) or is shaded (TubeMouth)
    std::vector<PlanPoint> incoming;  // TubeMouth: the shaded ray, from the rim to the wall
};

struct PlanBeam {
    PlanStyle style = PlanStyle::OnAxisBeam;
    double angleRadians = 0;    // the star's angle from the axis
    int towards = 0;            // +1 image towards the open end, -1 towards the primary, 0 axis
    PlanPoint image;            // on the focal plane, F tan(angle) from the focuser's axis
    std::vector<PlanRay> rays;  // from the two ends of the primary's diameter in the section
    // With a drawtube, an eyepiece edge's beam has a third ray: the outermost that the flat and
    // the tube pass, from the flat through the drawtube's inner end (where it stops when the
    // bore is narrower) to the image.
};

// The shapes of one view; its dimensions, notes and title are the drawing's (ui/drawing).
struct PlanView {
    std::vector<PlanPolygon> polygons;
    std::vector<PlanCircle> circles;
    std::vector<PlanBeam> beams;
};

struct PlanGeometry {
    BuildDimensions build;
    PlanView section;
    PlanView endView;
    // Landmarks of the section, for whoever needs them (tests, the window's tool tips).
    PlanPoint vertex, focuserAxisOnTubeAxis, flatCentre;
    double focalPlaneY = 0;
    double tubeEndX = 0;            // open end, or the drawn end of a tube with a baffle
    std::optional<double> baffleX;  // B < 0
    double flatThickness = 0, primaryThickness = 0;  // drawn only: the design does not give them
    // Drawn at the user's drawtube bore when one is given, else at the panel's minimum (C.).
    double focuserBore = 0;
    // With a bore: the drawtube's inner end racked out for the design's own eyepiece (its focus
    // 'x' above the racked-in focuser), from the tube's axis; the beams are traced with it.
    std::optional<double> drawtubeEnd;
    // How far the racked-in focuser sticks into the tube (0: it does not).
    double protrusion = 0;
    // Drawn sizes that the design does not give, from which dimensions and notes are hung.
    double tubeStartX = 0;         // the drawn tube's lower end, behind the primary
    double tubeOuterRadius = 0;    // the tube's inner radius plus its wall
    double focuserHalfWidth = 0;   // the focuser's body, from its axis
    double focuserWall = 0;        // the focuser body's wall
    double drawtubeOuterHalf = 0;  // with a bore: the drawtube's outside, from the focuser's axis
    double focuserTopY = 0;        // the racked-in focuser's top, from the tube's axis
    double fieldReach = 0;         // the focal plane's drawn half-width is 1.3 times this
};

// `finished`: the state of a run that completed (shown, or shown with the tube warning).
// `bore`: the user's drawtube, drawn to scale racked in, its inner end marked where the design's
// eyepiece puts it, and the beams' rays stopped where it cuts them.
PlanGeometry PlanGeometryOf(const CalculationState& finished,
                            std::optional<double> bore = std::nullopt);

}  // namespace zyk::analysis
