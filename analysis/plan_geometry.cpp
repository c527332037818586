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
#include "field_illumination.h"
#include "number_text.h"
#include "numbers.h"
#include "results_text.h"
#include "trace_design.h"

namespace zyk::analysis {

namespace {

constexpr double kSqrt1_2 = std::numbers::sqrt2 / 2;

PlanPoint Add(PlanPoint p, PlanPoint q, double k = 1) {
    return {p.x + k * q.x, p.y + k * q.y};
}

// A dimension whose text stands on its line.
PlanDimension Dimension(PlanPoint from, PlanPoint to, int side, double offsetMm, int tier,
                        std::string text) {
    PlanDimension d;
    d.from = from;
    d.to = to;
    d.side = side;
    d.offsetMm = offsetMm;
    d.tier = tier;
    d.text = std::move(text);
    return d;
}

PlanPoint Lerp(PlanPoint p, PlanPoint q, double t) {
    return {p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)};
}

std::string PanelText(const CalculationState& s, Caption c) {
    return ResultText(s.DesignValues, s.DesignResults, c);
}

PlanPolygon Rectangle(double x0, double y0, double x1, double y1, PlanStyle style) {
    return {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, style, true};
}

struct Section {
    double F, A, B, R, xa, t1, w, o, tubeEnd;
};

// The first parameter in (0, 1] at which the segment p→q reaches the tube's inner wall or the
// plane x = xEnd; 1 when it reaches neither.
double FirstObstacle(PlanPoint p, PlanPoint q, double t1, double xEnd) {
    double t = 1;
    const double dy = q.y - p.y, dx = q.x - p.x;
    if (dy > 0 && p.y < t1) t = std::min(t, (t1 - p.y) / dy);
    if (dy < 0 && p.y > -t1) t = std::min(t, (-t1 - p.y) / dy);
    if (dx > 0 && p.x < xEnd) t = std::min(t, (xEnd - p.x) / dx);
    return t;
}

PlanBeam Beam(const Section& k, const TraceDesign& trace, std::string name, PlanStyle style,
              double theta, int towards) {
    PlanBeam beam;
    beam.name = std::move(name);
    beam.style = style;
    beam.angleRadians = theta;
    beam.towards = towards;
    const double U = towards * FieldRadiusMm(k.F, theta);
    beam.image = {k.xa + U, k.A};
    const PlanPoint unfolded{k.F, U};
    const BeamModel model(trace, theta, towards < 0 ? std::numbers::pi : 0.0);
    for (const double rim : {k.R, -k.R}) {
        PlanRay ray;
        const PlanPoint start{rim * rim / (4 * k.F), rim};
        // Where the line to the unfolded image crosses the flat's plane x - y = xa.
        const double g0 = start.x - start.y - k.xa, g1 = unfolded.x - unfolded.y - k.xa;
        const PlanPoint crossing = Lerp(start, unfolded, g0 / (g0 - g1));
        const PlanPoint folded{crossing.y + k.xa, crossing.x - k.xa};
        const bool shaded = model.TubeClips() && model.TubeGaugeSquared(rim, 0) > 1;
        const bool misses = model.FlatGaugeSquared(rim, 0) > 1;
        if (shaded) {
            ray.stop = RayStop::TubeMouth;
            ray.path = {start, folded, beam.image};
            // Back along the incoming light, up to the wall that shades this point.
            const double st = std::sin(theta), ct = std::cos(theta);
            const PlanPoint far{start.x + 2 * k.tubeEnd * ct,
                                start.y - 2 * k.tubeEnd * towards * st};
            ray.stopAt = Lerp(start, far, FirstObstacle(start, far, k.t1, k.tubeEnd));
            ray.incoming = {start, ray.stopAt};
        } else if (misses) {
            ray.stop = RayStop::MissesFlat;
            ray.stopAt = Lerp(start, unfolded, FirstObstacle(start, unfolded, k.t1, k.tubeEnd));
            ray.path = {start, ray.stopAt};
        } else {
            ray.path = {start, folded, beam.image};
            ray.stopAt = beam.image;
        }
        beam.rays.push_back(std::move(ray));
    }
    return beam;
}

}  // namespace

PlanGeometry PlanGeometryOf(const CalculationState& finished, const std::string& designation) {
    const TDesignValues& v = finished.DesignValues;
    const TDesignResults& r = finished.DesignResults;
    PlanGeometry g;
    g.designation = designation;
    g.build = BuildDimensionsOf(finished);
    const BuildDimensions& b = g.build;

    Section k;
    k.F = v.PrimaryFocal;
    k.A = v.DistanceA;
    k.B = v.DistanceB;
    k.R = r.PrimaryRadius;
    k.xa = b.vertexToFocuserAxis;
    k.t1 = v.TubeHalfInner;
    k.w = v.TubeWall;
    k.o = r.SecondaryOffset;
    const double outer = k.t1 + k.w;

    // Drawn sizes that the design does not give: proportions of what it does.
    g.primaryThickness = v.PrimaryDiameter / 8;
    g.flatThickness = std::max(v.MinorAxis / 6, 2 * v.Chamfer + 1);
    g.focuserBore = 2 * r.BeamHalfAtC;  // the panel's minimum (C.)
    const double bore = g.focuserBore;
    const double focuserWall = std::max(2.0, 0.12 * bore);
    const double focuserHalf = bore / 2 + focuserWall;

    const double tubeStart = -g.primaryThickness - std::max(10.0, 0.05 * v.PrimaryDiameter);
    if (b.vertexToTubeEnd) {
        k.tubeEnd = *b.vertexToTubeEnd;
    } else {
        g.baffleX = *b.vertexToBaffle;
        // Past the focuser the tube's length is free; it is drawn one tube radius on.
        k.tubeEnd = k.xa + std::max(outer, focuserHalf + g.flatThickness);
    }
    g.tubeEndX = k.tubeEnd;
    g.vertex = {0, 0};
    g.focuserAxisOnTubeAxis = {k.xa, 0};
    g.flatCentre = {k.xa - k.o, -k.o};
    g.focalPlaneY = k.A;

    PlanView& s = g.section;
    s.title = "Coupe par l'axe du tube et l'axe du porte-oculaire";

    // The primary: its paraboloid face, sagitta R² / 4F at the rim.
    {
        PlanPolygon primary;
        primary.style = PlanStyle::Mirror;
        constexpr int kSteps = 32;
        for (int i = 0; i <= kSteps; ++i) {
            const double y = k.R - 2 * k.R * i / kSteps;
            primary.points.push_back({y * y / (4 * k.F), y});
        }
        primary.points.push_back({-g.primaryThickness, -k.R});
        primary.points.push_back({-g.primaryThickness, k.R});
        s.polygons.push_back(primary);
    }

    // Tube walls; the focuser's hole in the upper one.
    s.polygons.push_back(Rectangle(tubeStart, -outer, k.tubeEnd, -k.t1, PlanStyle::Tube));
    s.polygons.push_back(Rectangle(tubeStart, k.t1, k.xa - bore / 2, outer, PlanStyle::Tube));
    // A tube that ends within the focuser's hole keeps only its end face there.
    s.polygons.push_back(
        Rectangle(std::min(k.xa + bore / 2, k.tubeEnd), k.t1, k.tubeEnd, outer, PlanStyle::Tube));
    if (g.baffleX) {
        const double half = std::min(r.BaffleDiameter / 2, k.t1);
        const double thick = std::max(1.0, k.w / 2);
        s.polygons.push_back(
            Rectangle(*g.baffleX - thick, half, *g.baffleX, k.t1, PlanStyle::Tube));
        s.polygons.push_back(
            Rectangle(*g.baffleX - thick, -k.t1, *g.baffleX, -half, PlanStyle::Tube));
    }

    // The focuser racked in: its body from the tube's outer face (or from C., when the
    // drawtube reaches into the tube) up to FocuserHeight above the tube.
    {
        const double top = outer + v.FocuserHeight;
        const double bottom = std::min(v.DistanceC, outer);
        s.polygons.push_back(
            Rectangle(k.xa - focuserHalf, bottom, k.xa - bore / 2, top, PlanStyle::Focuser));
        s.polygons.push_back(
            Rectangle(k.xa + bore / 2, bottom, k.xa + focuserHalf, top, PlanStyle::Focuser));
        const double flange = focuserHalf + focuserWall * 2;
        const double flangeTop = outer + std::min(v.FocuserHeight, focuserWall * 1.5);
        s.polygons.push_back(
            Rectangle(k.xa - flange, outer, k.xa - focuserHalf, flangeTop, PlanStyle::Focuser));
        s.polygons.push_back(
            Rectangle(k.xa + focuserHalf, outer, k.xa + flange, flangeTop, PlanStyle::Focuser));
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
        s.polygons.push_back(flat);
    }

    // Beams: on axis, the full-light field's edge, the eyepiece's field edge.
    const TraceDesign trace = TraceDesignOf(v, r);
    const double fullLight = DegreesToRadians(r.FullLightAngle * 0.5L);
    const double eyepiece = DegreesToRadians(r.TrueField * 0.5L);
    s.beams.push_back(Beam(k, trace, "Cône sur l'axe", PlanStyle::OnAxisBeam, 0, 0));
    for (const int towards : {1, -1}) {
        const char* where = towards > 0 ? "vers l'ouverture" : "vers le primaire";
        s.beams.push_back(Beam(k, trace, std::string("Bord du champ de pleine lumière, ") + where,
                               PlanStyle::FullLightBeam, fullLight, towards));
    }
    for (const int towards : {1, -1}) {
        const char* where = towards > 0 ? "vers l'ouverture" : "vers le primaire";
        s.beams.push_back(Beam(k, trace, std::string("Bord du champ de l'oculaire, ") + where,
                               PlanStyle::EyepieceBeam, eyepiece, towards));
    }

    // Axes and the focal plane.
    const double reach =
        std::max({FieldRadiusMm(k.F, eyepiece), r.FullLightDiameter * 0.5, bore / 2, 5.0});
    s.polygons.push_back(
        {{{tubeStart - 0.03 * k.F, 0}, {k.tubeEnd + 0.03 * k.F, 0}}, PlanStyle::CentreLine, false});
    s.polygons.push_back(
        {{{k.xa, -outer - 0.2 * outer}, {k.xa, k.A + 0.15 * k.A}}, PlanStyle::CentreLine, false});
    s.polygons.push_back(
        {{{k.xa - 1.3 * reach, k.A}, {k.xa + 1.3 * reach, k.A}}, PlanStyle::FocalPlane, false});

    // Dimensions below the tube: a chain from the vertex, then the overall length.
    const double below = -outer;
    if (b.vertexToTubeEnd) {
        s.dimensions.push_back(
            Dimension({0, below}, {k.xa, below}, -1, 0, 1,
                      Fixed(b.vertexToFocuserAxis, 1) + " (sommet → axe P.oc.)"));
        if (*b.focuserAxisToTubeEnd > 0)
            s.dimensions.push_back(Dimension({k.xa, below}, {k.tubeEnd, below}, -1, 0, 1,
                                             "B. " + Fixed(*b.focuserAxisToTubeEnd, 1)));
        s.dimensions.push_back(
            Dimension({g.flatCentre.x, below}, {k.tubeEnd, below}, -1, 0, 2,
                      Fixed(*b.flatCentreToTubeEnd, 1) + " (centre du secondaire)"));
        s.dimensions.push_back(
            Dimension({0, below}, {k.tubeEnd, below}, -1, 0, 3,
                      Fixed(*b.vertexToTubeEnd, 1) + " (sommet → ouverture du tube)"));
    } else {
        s.dimensions.push_back(Dimension({0, below}, {*g.baffleX, below}, -1, 0, 1,
                                         Fixed(*b.vertexToBaffle, 1) + " (sommet → baffle)"));
        s.dimensions.push_back(Dimension({*g.baffleX, below}, {k.xa, below}, -1, 0, 1,
                                         "-B. " + Fixed(*b.focuserAxisToBaffle, 1)));
        s.dimensions.push_back(
            Dimension({0, below}, {k.xa, below}, -1, 0, 2,
                      Fixed(b.vertexToFocuserAxis, 1) + " (sommet → axe P.oc.)"));
    }
    // A: from the tube's axis to the focal plane, beside the focuser on the primary's side.
    s.dimensions.push_back(Dimension({k.xa, 0}, {k.xa, k.A}, -1,
                                     std::max(focuserHalf + 3 * focuserWall, 1.3 * reach), 1,
                                     "A. " + Fixed(b.focalPlaneFromTubeAxis, 1)));
    // The tube's outer diameter at its lower end.
    s.dimensions.push_back(Dimension({tubeStart, -outer}, {tubeStart, outer}, 1, 0, 1,
                                     "Ø ext. " + Fixed(b.tubeOuterDiameter, 1)));
    // (B.) across the open end or the baffle.
    {
        const double x = g.baffleX ? *g.baffleX : k.tubeEnd;
        const double half = r.BaffleDiameter / 2;
        // Clear of the flat when the tube ends beside it.
        const double flatReach = g.flatCentre.x + (r.MajorAxis / 2 + g.flatThickness) * kSqrt1_2;
        const double clear = g.baffleX ? 0 : std::max(0.0, flatReach - x);
        // A tube ending near the focuser: one row further, past the dimension A.
        const int tier = g.baffleX ? 0 : (x - k.xa < outer ? 2 : 1);
        s.dimensions.push_back(
            Dimension({x, -half}, {x, half}, -1, clear, tier,
                      "(B.) Ø int. mini " + PanelText(finished, Caption::res11)));
    }
    // (C.) across the beam at distance C. from the tube's axis.
    s.dimensions.push_back({{k.xa + r.BeamHalfAtC, v.DistanceC},
                            {k.xa - r.BeamHalfAtC, v.DistanceC},
                            -1,
                            0,
                            0,
                            "(C.) Ø mini " + PanelText(finished, Caption::res12),
                            PlanPoint{k.xa - focuserHalf, outer + v.FocuserHeight},
                            -8,
                            13});
    // The flat's major axis, behind it.
    {
        const PlanPoint u{kSqrt1_2, kSqrt1_2};
        const PlanPoint lo = Add(g.flatCentre, u, -r.MajorAxis / 2);
        const PlanPoint hi = Add(g.flatCentre, u, r.MajorAxis / 2);
        PlanDimension major = Dimension(lo, hi, -1, g.flatThickness, 1,
                                        "grand axe " + PanelText(finished, Caption::res6));
        // Along the flat its text would lie across the beams reflected to the focuser and
        // those that miss the flat: it stands level instead, just above the tube's lower wall
        // on the primary's side of the flat, where the cone has narrowed towards the flat.
        major.textAt = PlanPoint{lo.x, -k.t1};
        major.textDx = -6;
        major.textDy = 1.2;
        s.dimensions.push_back(major);
    }
    s.notes.push_back({g.flatCentre,
                       {k.xa - focuserHalf, outer + v.FocuserHeight},
                       -14,
                       7.5,
                       -1,
                       "Centre du secondaire, décalé de " + PanelText(finished, Caption::res5) +
                           "\nvers le primaire et à l'opposé du P.oc."});
    s.notes.push_back({{r.ParaboloidSagitta, -k.R},
                       {tubeStart, -outer},
                       -3,
                       -8,
                       -1,
                       "Flèche (paraboloïde)\n" + PanelText(finished, Caption::res7)});
    s.notes.push_back(
        {{k.xa + 1.3 * reach, k.A}, {k.xa + 1.3 * reach, k.A}, 3, 4, 1, "plan focal"});
    if (g.baffleX) {
        s.notes.push_back({{*g.baffleX, -k.t1}, {*g.baffleX, -k.t1}, 6, 5, 1, "baffle"});
        s.notes.push_back({{k.tubeEnd, -outer},
                           {k.tubeEnd, -outer},
                           3,
                           -6,
                           1,
                           "longueur du tube libre\nau-delà du porte-oculaire"});
    }

    // Down the tube from its open end. Seen along the tube's axis the flat's outline (minor
    // axis s across, major axis s√2 at 45°) is a circle of diameter s, its centre shifted by
    // the offset away from the focuser.
    PlanView& e = g.endView;
    e.title = "Vue depuis l'ouverture du tube";
    e.circles.push_back({{0, 0}, outer, PlanStyle::Tube});
    e.circles.push_back({{0, 0}, k.t1, PlanStyle::Outline});  // the tube's bore
    e.circles.push_back({{0, 0}, k.R, PlanStyle::Hidden});
    e.circles.push_back({{0, -k.o}, v.MinorAxis / 2, PlanStyle::Mirror});
    e.circles.push_back({{0, -k.o}, r.UsefulMinorAxis / 2, PlanStyle::Hidden});
    e.polygons.push_back(
        Rectangle(-focuserHalf, outer, focuserHalf, outer + v.FocuserHeight, PlanStyle::Focuser));
    e.polygons.push_back({{{-bore / 2, outer + v.FocuserHeight},
                           {-bore / 2, std::min(v.DistanceC, outer)},
                           {bore / 2, std::min(v.DistanceC, outer)},
                           {bore / 2, outer + v.FocuserHeight}},
                          PlanStyle::Hidden,
                          false});
    e.polygons.push_back({{{-outer * 1.1, 0}, {outer * 1.1, 0}}, PlanStyle::CentreLine, false});
    e.polygons.push_back({{{0, -outer * 1.1}, {0, outer + v.FocuserHeight + 0.1 * outer}},
                          PlanStyle::CentreLine,
                          false});
    e.dimensions.push_back(Dimension({-outer, -outer}, {outer, -outer}, -1, 0, 1,
                                     "Ø ext. " + Fixed(b.tubeOuterDiameter, 1)));
    e.dimensions.push_back(Dimension({-v.MinorAxis / 2, -k.o}, {v.MinorAxis / 2, -k.o}, 1,
                                     v.MinorAxis / 2 + 0.25 * k.t1, 0,
                                     "petit axe " + Fixed(v.MinorAxis, 1)));
    e.notes.push_back(
        {{0, -k.o},
         {0.7 * outer, -0.7 * outer},
         3,
         -4,
         1,
         "centre du secondaire,\n" + PanelText(finished, Caption::res5) + " à l'opposé du P.oc."});
    e.notes.push_back({{focuserHalf, outer + 0.5 * v.FocuserHeight},
                       {focuserHalf, outer + 0.5 * v.FocuserHeight},
                       5,
                       0,
                       1,
                       "porte-oculaire"});
    return g;
}

}  // namespace zyk::analysis
