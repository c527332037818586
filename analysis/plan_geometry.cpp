// SPDX-License-Identifier: GPL-3.0-or-later
// The plan's shapes. The rays of each beam are straight lines from the primary's rim to the
// star's ideal image, folded by the flat's plane; whether a ray misses the flat or is shaded by
// the tube's mouth is the ray trace's answer (beam_model.h), so the plan and the illumination
// figures never disagree.

#include "plan_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "beam_model.h"
#include "drawtube.h"
#include "drawtube_bore.h"
#include "field_illumination.h"
#include "flat_geometry.h"
#include "numbers.h"
#include "trace_design.h"

namespace zyk::analysis {

namespace {

constexpr double kSqrt1_2 = std::numbers::sqrt2 / 2;

PlanPoint Add(PlanPoint p, PlanPoint q, double k = 1) {
    return {p.x + k * q.x, p.y + k * q.y};
}

PlanPoint Lerp(PlanPoint p, PlanPoint q, double t) {
    return {p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)};
}

PlanPolygon Rectangle(double x0, double y0, double x1, double y1, PlanStyle style) {
    return {.points = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, .style = style, .closed = true};
}

// An open line through the points.
PlanPolygon Line(std::vector<PlanPoint> points, PlanStyle style) {
    return {.points = std::move(points), .style = style, .closed = false};
}

// The section's lengths that the beams and the shapes share, mm.
struct Frame {
    double focal = 0;
    double focalPlaneY = 0;  // A, from the tube's axis
    double primaryRadius = 0;
    double focuserAxisX = 0;  // F - A, from the primary's vertex
    double tubeHalfInner = 0;
    double tubeEndX = 0;  // the open end, or the drawn end of a tube with a baffle
};

// The first parameter in (0, 1] at which the segment p→q reaches the tube's inner wall or the
// plane x = xEnd; 1 when it reaches neither.
double FirstObstacle(PlanPoint p, PlanPoint q, double tubeHalfInner, double xEnd) {
    double t = 1;
    const double dy = q.y - p.y, dx = q.x - p.x;
    if (dy > 0 && p.y < tubeHalfInner) t = std::min(t, (tubeHalfInner - p.y) / dy);
    if (dy < 0 && p.y > -tubeHalfInner) t = std::min(t, (-tubeHalfInner - p.y) / dy);
    if (dx > 0 && p.x < xEnd) t = std::min(t, (xEnd - p.x) / dx);
    return t;
}

PlanBeam Beam(const Frame& frame, const TraceDesign& trace, PlanStyle style, double theta,
              int towards) {
    PlanBeam beam;
    beam.style = style;
    beam.angleRadians = theta;
    beam.towards = towards;
    const double U = towards * FieldRadiusMm(frame.focal, theta);
    beam.image = {frame.focuserAxisX + U, frame.focalPlaneY};
    const PlanPoint unfolded{frame.focal, U};
    const BeamModel model(trace, theta, towards < 0 ? std::numbers::pi : 0.0);
    for (const double rim : {frame.primaryRadius, -frame.primaryRadius}) {
        PlanRay ray;
        const PlanPoint start{rim * rim / (4 * frame.focal), rim};
        // Where the line to the unfolded image crosses the flat's plane x - y = xa.
        const double g0 = start.x - start.y - frame.focuserAxisX,
                     g1 = unfolded.x - unfolded.y - frame.focuserAxisX;
        const PlanPoint crossing = Lerp(start, unfolded, g0 / (g0 - g1));
        const PlanPoint folded{crossing.y + frame.focuserAxisX, crossing.x - frame.focuserAxisX};
        const bool shaded = model.TubeClips() && model.TubeGaugeSquared(rim, 0) > 1;
        const bool misses = model.FlatGaugeSquared(rim, 0) > 1;
        const bool cut = model.DrawtubeClips() && model.DrawtubeGaugeSquared(rim, 0) > 1;
        if (shaded) {
            ray.stop = RayStop::TubeMouth;
            ray.path = {start, folded, beam.image};
            // Back along the incoming light, up to the wall that shades this point.
            const double st = std::sin(theta), ct = std::cos(theta);
            const PlanPoint far{start.x + 2 * frame.tubeEndX * ct,
                                start.y - 2 * frame.tubeEndX * towards * st};
            ray.stopAt =
                Lerp(start, far, FirstObstacle(start, far, frame.tubeHalfInner, frame.tubeEndX));
            ray.incoming = {start, ray.stopAt};
        } else if (misses) {
            ray.stop = RayStop::MissesFlat;
            ray.stopAt = Lerp(start, unfolded,
                              FirstObstacle(start, unfolded, frame.tubeHalfInner, frame.tubeEndX));
            ray.path = {start, ray.stopAt};
        } else if (cut) {
            // On its way from the flat to the image, where it reaches the drawtube's inner end.
            ray.stop = RayStop::Drawtube;
            const double end = trace.Drawtube->fromTubeAxis;
            ray.stopAt = Lerp(folded, beam.image, (end - folded.y) / (beam.image.y - folded.y));
            ray.path = {start, folded, ray.stopAt};
        } else {
            ray.path = {start, folded, beam.image};
            ray.stopAt = beam.image;
        }
        beam.rays.push_back(std::move(ray));
    }
    return beam;
}

}  // namespace

PlanGeometry PlanGeometryOf(const CalculationState& finished, std::optional<double> drawtubeBore) {
    const TDesignValues& v = finished.DesignValues;
    const TDesignResults& r = finished.DesignResults;
    PlanGeometry g;
    g.build = BuildDimensionsOf(finished);
    const BuildDimensions& build = g.build;

    Frame frame{.focal = v.PrimaryFocal,
                .focalPlaneY = v.DistanceA,
                .primaryRadius = r.PrimaryRadius,
                .focuserAxisX = build.vertexToFocuserAxis,
                .tubeHalfInner = v.TubeHalfInner};
    const double outer = frame.tubeHalfInner + v.TubeWall;

    // Drawn sizes that the design does not give: proportions of what it does.
    g.primaryThickness = v.PrimaryDiameter / 8;
    g.flatThickness = std::max(v.MinorAxis / 6, 2 * v.Chamfer + 1);
    g.focuserBore = drawtubeBore ? *drawtubeBore : 2 * r.BeamHalfAtC;
    const double bore = g.focuserBore;
    g.protrusion = DrawtubeProtrusion(v);
    if (drawtubeBore) g.drawtubeEnd = DrawtubeInnerEnd(v, 0);
    const double focuserWall = std::max(2.0, 0.12 * bore);
    const double focuserHalf = bore / 2 + focuserWall;
    g.focuserWall = focuserWall;
    g.focuserHalfWidth = focuserHalf;
    g.tubeOuterRadius = outer;

    const double tubeStart = -g.primaryThickness - std::max(10.0, 0.05 * v.PrimaryDiameter);
    g.tubeStartX = tubeStart;
    if (build.vertexToTubeEnd) {
        frame.tubeEndX = *build.vertexToTubeEnd;
    } else {
        g.baffleX = *build.vertexToBaffle;
        // Past the focuser the tube's length is free; it is drawn one tube radius on.
        frame.tubeEndX = frame.focuserAxisX + std::max(outer, focuserHalf + g.flatThickness);
    }
    g.tubeEndX = frame.tubeEndX;
    g.vertex = {0, 0};
    g.focuserAxisOnTubeAxis = {frame.focuserAxisX, 0};
    const FlatCentre flatCentre = FlatCentreOf(frame.focuserAxisX, r.SecondaryOffset);
    g.flatCentre = {flatCentre.alongTube, flatCentre.towardsFocuser};
    g.focalPlaneY = frame.focalPlaneY;

    PlanView& section = g.section;

    // The primary: its paraboloid face, sagitta R² / 4F at the rim.
    {
        PlanPolygon primary;
        primary.style = PlanStyle::Mirror;
        constexpr int kSteps = 32;
        for (int i = 0; i <= kSteps; ++i) {
            const double y = frame.primaryRadius - 2 * frame.primaryRadius * i / kSteps;
            primary.points.push_back({y * y / (4 * frame.focal), y});
        }
        primary.points.push_back({-g.primaryThickness, -frame.primaryRadius});
        primary.points.push_back({-g.primaryThickness, frame.primaryRadius});
        section.polygons.push_back(primary);
    }

    // Tube walls; the focuser's hole in the upper one.
    section.polygons.push_back(
        Rectangle(tubeStart, -outer, frame.tubeEndX, -frame.tubeHalfInner, PlanStyle::Tube));
    section.polygons.push_back(Rectangle(tubeStart, frame.tubeHalfInner,
                                         frame.focuserAxisX - bore / 2, outer, PlanStyle::Tube));
    // A tube that ends within the focuser's hole keeps only its end face there.
    section.polygons.push_back(Rectangle(std::min(frame.focuserAxisX + bore / 2, frame.tubeEndX),
                                         frame.tubeHalfInner, frame.tubeEndX, outer,
                                         PlanStyle::Tube));
    if (g.baffleX) {
        const double half = std::min(r.BaffleDiameter / 2, frame.tubeHalfInner);
        const double thick = std::max(1.0, v.TubeWall / 2);
        section.polygons.push_back(
            Rectangle(*g.baffleX - thick, half, *g.baffleX, frame.tubeHalfInner, PlanStyle::Tube));
        section.polygons.push_back(Rectangle(*g.baffleX - thick, -frame.tubeHalfInner, *g.baffleX,
                                             -half, PlanStyle::Tube));
    }

    // The focuser racked in: its body from the tube's outer face (or from C., when the
    // drawtube reaches into the tube) up to FocuserHeight above the tube. With the user's
    // drawtube, the drawtube apart: racked in from C. to the top, and in dashes where the
    // design's eyepiece puts it, its inner end 'x' further out.
    const double top = outer + v.FocuserHeight;
    g.focuserTopY = top;
    if (!drawtubeBore) {
        const double bottom = std::min(v.DistanceC, outer);
        section.polygons.push_back(Rectangle(frame.focuserAxisX - focuserHalf, bottom,
                                             frame.focuserAxisX - bore / 2, top,
                                             PlanStyle::Focuser));
        section.polygons.push_back(Rectangle(frame.focuserAxisX + bore / 2, bottom,
                                             frame.focuserAxisX + focuserHalf, top,
                                             PlanStyle::Focuser));
    } else {
        const double tubeWall = std::max(1.0, 0.4 * focuserWall);
        const double outside = bore / 2 + tubeWall;
        g.drawtubeOuterHalf = outside;
        for (const int side : {-1, 1}) {
            const double x = frame.focuserAxisX;
            section.polygons.push_back(Rectangle(x + side * outside, std::min(v.DistanceC, outer),
                                                 x + side * focuserHalf, top, PlanStyle::Focuser));
            section.polygons.push_back(Rectangle(x + side * bore / 2, v.DistanceC,
                                                 x + side * outside, top, PlanStyle::Focuser));
            const double out = *g.drawtubeEnd - v.DistanceC;
            section.polygons.push_back(Line({{x + side * bore / 2, top + out},
                                             {x + side * bore / 2, *g.drawtubeEnd},
                                             {x + side * outside, *g.drawtubeEnd},
                                             {x + side * outside, top + out}},
                                            PlanStyle::Hidden));
        }
        section.polygons.push_back(Line({{frame.focuserAxisX - bore / 2, *g.drawtubeEnd},
                                         {frame.focuserAxisX + bore / 2, *g.drawtubeEnd}},
                                        PlanStyle::Hidden));
    }
    {
        const double flange = focuserHalf + focuserWall * 2;
        const double flangeTop = outer + std::min(v.FocuserHeight, focuserWall * 1.5);
        section.polygons.push_back(Rectangle(frame.focuserAxisX - flange, outer,
                                             frame.focuserAxisX - focuserHalf, flangeTop,
                                             PlanStyle::Focuser));
        section.polygons.push_back(Rectangle(frame.focuserAxisX + focuserHalf, outer,
                                             frame.focuserAxisX + flange, flangeTop,
                                             PlanStyle::Focuser));
    }

    // The flat edge-on: its useful face, the chamfers, its back.
    {
        const PlanPoint u{kSqrt1_2, kSqrt1_2}, back{kSqrt1_2, -kSqrt1_2};
        const double useful = r.UsefulMajorAxis / 2, whole = r.MajorAxis / 2;
        const PlanPoint c = g.flatCentre;
        PlanPolygon flat;
        flat.style = PlanStyle::Mirror;
        flat.points = {Add(c, u, -useful),
                       Add(Add(c, u, -whole), back, v.Chamfer),
                       Add(Add(c, u, -whole), back, g.flatThickness),
                       Add(Add(c, u, whole), back, g.flatThickness),
                       Add(Add(c, u, whole), back, v.Chamfer),
                       Add(c, u, useful)};
        section.polygons.push_back(flat);
    }

    // Beams: on axis, the full-light field's edge, the eyepiece's field edge.
    const TraceDesign trace =
        WithDrawtube(TraceDesignOf(v, r), drawtubeBore, g.drawtubeEnd.value_or(0));
    const double fullLight = DegreesToRadians(r.FullLightAngle * 0.5L);
    const double eyepiece = DegreesToRadians(r.TrueField * 0.5L);
    section.beams.push_back(Beam(frame, trace, PlanStyle::OnAxisBeam, 0, 0));
    for (const int towards : {1, -1})
        section.beams.push_back(Beam(frame, trace, PlanStyle::FullLightBeam, fullLight, towards));
    for (const int towards : {1, -1})
        section.beams.push_back(Beam(frame, trace, PlanStyle::EyepieceBeam, eyepiece, towards));

    // With the drawtube: for each edge of the eyepiece's field, the outermost ray that the flat
    // and the tube pass, where it crosses the drawtube's inner end (on the image's side, which
    // the beam leans to), stopped there when that lies outside the bore.
    if (g.drawtubeEnd)
        for (PlanBeam& beam : section.beams) {
            if (beam.style != PlanStyle::EyepieceBeam) continue;
            const std::optional<double> farthest =
                FarthestRayMm(trace, beam.angleRadians, beam.towards < 0 ? std::numbers::pi : 0.0,
                              *g.drawtubeEnd);
            if (!farthest) continue;
            const PlanPoint at{frame.focuserAxisX + beam.towards * *farthest, *g.drawtubeEnd};
            // Back from the image through that point to the flat's plane.
            const double k = g.flatCentre.x - g.flatCentre.y;
            const double gImage = beam.image.x - beam.image.y, gAt = at.x - at.y;
            const PlanPoint onFlat = Lerp(beam.image, at, (k - gImage) / (gAt - gImage));
            PlanRay ray;
            if (*farthest > bore / 2) {
                ray.stop = RayStop::Drawtube;
                ray.stopAt = at;
                ray.path = {onFlat, at};
            } else {
                ray.stopAt = beam.image;
                ray.path = {onFlat, at, beam.image};
            }
            beam.rays.push_back(std::move(ray));
        }

    // Axes and the focal plane.
    const double reach =
        std::max({FieldRadiusMm(frame.focal, eyepiece), r.FullLightDiameter * 0.5, bore / 2, 5.0});
    g.fieldReach = reach;
    section.polygons.push_back(
        Line({{tubeStart - 0.03 * frame.focal, 0}, {frame.tubeEndX + 0.03 * frame.focal, 0}},
             PlanStyle::CentreLine));
    section.polygons.push_back(
        Line({{frame.focuserAxisX, -outer - 0.2 * outer},
              {frame.focuserAxisX, frame.focalPlaneY + 0.15 * frame.focalPlaneY}},
             PlanStyle::CentreLine));
    section.polygons.push_back(Line({{frame.focuserAxisX - 1.3 * reach, frame.focalPlaneY},
                                     {frame.focuserAxisX + 1.3 * reach, frame.focalPlaneY}},
                                    PlanStyle::FocalPlane));

    // Down the tube from its open end. Seen along the tube's axis the flat's outline (minor
    // axis s across, major axis s√2 at 45°) is a circle of diameter s, its centre shifted by
    // the offset away from the focuser.
    PlanView& end = g.endView;
    const PlanPoint flatSeen{0, flatCentre.towardsFocuser};
    end.circles.push_back({.centre = {0, 0}, .radius = outer, .style = PlanStyle::Tube});
    end.circles.push_back(  // the tube's bore
        {.centre = {0, 0}, .radius = frame.tubeHalfInner, .style = PlanStyle::Outline});
    end.circles.push_back(
        {.centre = {0, 0}, .radius = frame.primaryRadius, .style = PlanStyle::Hidden});
    end.circles.push_back(
        {.centre = flatSeen, .radius = v.MinorAxis / 2, .style = PlanStyle::Mirror});
    end.circles.push_back(
        {.centre = flatSeen, .radius = r.UsefulMinorAxis / 2, .style = PlanStyle::Hidden});
    end.polygons.push_back(
        Rectangle(-focuserHalf, outer, focuserHalf, outer + v.FocuserHeight, PlanStyle::Focuser));
    end.polygons.push_back(Line({{-bore / 2, outer + v.FocuserHeight},
                                 {-bore / 2, std::min(v.DistanceC, outer)},
                                 {bore / 2, std::min(v.DistanceC, outer)},
                                 {bore / 2, outer + v.FocuserHeight}},
                                PlanStyle::Hidden));
    end.polygons.push_back(Line({{-outer * 1.1, 0}, {outer * 1.1, 0}}, PlanStyle::CentreLine));
    end.polygons.push_back(Line({{0, -outer * 1.1}, {0, outer + v.FocuserHeight + 0.1 * outer}},
                                PlanStyle::CentreLine));
    return g;
}

}  // namespace zyk::analysis
