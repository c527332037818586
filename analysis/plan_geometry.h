// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The telescope to scale, as shapes in millimetres built from a finished calculation: a section
// through the tube's axis and the focuser's axis, and a view down the tube from its open end.
// Whoever draws it (the window, SVG, PDF, the printer) only maps millimetres to its device;
// every figure written on it comes from the records, never from the picture.
//
// Section axes: x along the tube's axis, from the primary's vertex towards the open end; y
// across it, towards the focuser. End view axes: x across the tube (to the right for an
// observer looking down the tube from the open end), y towards the focuser; its origin is the
// tube's axis.

#include <optional>
#include <string>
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

// A dimension between two points: its line runs parallel to them, `offsetMm` (on the drawing,
// in the model's millimetres) plus `tier` rows of the painter's spacing (on paper) away from
// them, on the side of the normal (-dy, dx) of from→to when `side` is +1, the other when -1.
struct PlanDimension {
    PlanPoint from, to;
    int side = 1;
    double offsetMm = 0;
    int tier = 1;
    std::string text;
    // For a dimension too short to hold its text: the text stands there instead (moved by
    // textDx, textDy paper millimetres), level, with a leader to the dimension line.
    std::optional<PlanPoint> textAt = std::nullopt;
    double textDx = 0, textDy = 0;
};

// A note on a point, with a leader line from the point to the text's anchor: textAt moved by
// (dx, dy) paper millimetres, so that it keeps clear of the drawing at any scale. The text
// (lines separated by '\n') starts at the anchor (align 1), ends there (-1) or is centred on it
// (0), its first line's baseline through it.
struct PlanNote {
    PlanPoint at, textAt;
    double dx = 0, dy = 0;
    int align = 1;
    std::string text;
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
    std::string name;  // French, for the legend
    PlanStyle style = PlanStyle::OnAxisBeam;
    double angleRadians = 0;    // the star's angle from the axis
    int towards = 0;            // +1 image towards the open end, -1 towards the primary, 0 axis
    PlanPoint image;            // on the focal plane, F tan(angle) from the focuser's axis
    std::vector<PlanRay> rays;  // from the two ends of the primary's diameter in the section
    // With a drawtube, an eyepiece edge's beam has a third ray: the outermost that the flat and
    // the tube pass, from the flat through the drawtube's inner end (where it stops when the
    // bore is narrower) to the image.
};

struct PlanView {
    std::string title;
    std::vector<PlanPolygon> polygons;
    std::vector<PlanCircle> circles;
    std::vector<PlanBeam> beams;
    std::vector<PlanDimension> dimensions;
    std::vector<PlanNote> notes;
};

struct PlanGeometry {
    std::string designation;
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
};

// `finished`: the state of a run that completed (shown, or shown with the tube warning).
// `bore`: the user's drawtube, drawn to scale racked in, its inner end marked where the design's
// eyepiece puts it, and the beams' rays stopped where it cuts them.
PlanGeometry PlanGeometryOf(const CalculationState& finished, const std::string& designation,
                            std::optional<double> bore = std::nullopt);

}  // namespace zyk::analysis
