// SPDX-License-Identifier: GPL-3.0-or-later
// Each label hangs on the geometry's landmarks; its paper offsets keep it clear of the drawing at
// any scale (the painter then moves any text that still falls on a line, see plan_labels.h).

#include "drawing/plan_annotations.h"

#include <algorithm>
#include <numbers>
#include <utility>

#include "figure_format.h"
#include "translate.h"

namespace zyk::ui {

namespace {

using namespace zyk::analysis;

constexpr double kSqrt1_2 = std::numbers::sqrt2 / 2;

PlanLabels SectionLabels(const CalculationState& finished, const PlanGeometry& g,
                         const FigureFormat& figures) {
    const TDesignValues& v = finished.DesignValues;
    const TDesignResults& r = finished.DesignResults;
    const BuildDimensions& build = g.build;
    // A dimension to build to: the millimetres' digits alone, as drawings write them; in inches
    // the unit and the tape measure's sixteenth.
    const auto digits = [&](double mm) {
        return figures.presentation().unit == LengthUnit::Inch
                   ? TapeText(figures.presentation(), mm, 1)
                   : figures.Digits(Quantity::Length, mm, 1);
    };
    const auto length = [&](Ext mm, int decimals) {
        return figures.Text(Quantity::Length, mm, decimals);
    };
    const double axisX = g.focuserAxisOnTubeAxis.x;
    const double outer = g.tubeOuterRadius, bore = g.focuserBore;
    const double focuserHalf = g.focuserHalfWidth, top = g.focuserTopY;

    PlanLabels section;
    section.title = Tr("Coupe par l'axe du tube et l'axe du porte-oculaire");
    if (const std::optional<std::string> protrusion =
            ProtrusionText(g.protrusion, figures.presentation(), true))
        section.notes.push_back({.at = {axisX - bore / 2, v.DistanceC},
                                 .textAt = {axisX - focuserHalf, v.DistanceC},
                                 .dx = -8,
                                 .dy = -6,
                                 .align = -1,
                                 .text = *protrusion});

    // Dimensions below the tube, in rows: a chain from the vertex, then the overall length.
    const auto below = [&](double from, double to, int tier, std::string text) {
        return PlanDimension{.from = {from, -outer},
                             .to = {to, -outer},
                             .side = -1,
                             .tier = tier,
                             .text = std::move(text)};
    };
    const double tubeEndX = g.tubeEndX;
    if (build.vertexToTubeEnd) {
        section.dimensions.push_back(
            below(0, axisX, 1,
                  Format(Tr("%s (sommet → axe P.oc.)"), {digits(build.vertexToFocuserAxis)})));
        if (*build.focuserAxisToTubeEnd > 0)
            section.dimensions.push_back(
                below(axisX, tubeEndX, 1, "B. " + digits(*build.focuserAxisToTubeEnd)));
        section.dimensions.push_back(
            below(g.flatCentre.x, tubeEndX, 2,
                  Format(Tr("%s (centre du secondaire)"), {digits(*build.flatCentreToTubeEnd)})));
        section.dimensions.push_back(
            below(0, tubeEndX, 3,
                  Format(Tr("%s (sommet → ouverture du tube)"), {digits(*build.vertexToTubeEnd)})));
    } else {
        section.dimensions.push_back(below(
            0, *g.baffleX, 1, Format(Tr("%s (sommet → baffle)"), {digits(*build.vertexToBaffle)})));
        section.dimensions.push_back(
            below(*g.baffleX, axisX, 1, "-B. " + digits(*build.focuserAxisToBaffle)));
        section.dimensions.push_back(
            below(0, axisX, 2,
                  Format(Tr("%s (sommet → axe P.oc.)"), {digits(build.vertexToFocuserAxis)})));
    }
    // A: from the tube's axis to the focal plane, beside the focuser on the primary's side.
    section.dimensions.push_back(
        {.from = {axisX, 0},
         .to = {axisX, g.focalPlaneY},
         .side = -1,
         .offsetMm = std::max(focuserHalf + 3 * g.focuserWall, 1.3 * g.fieldReach),
         .tier = 1,
         .text = "A. " + digits(build.focalPlaneFromTubeAxis)});
    // The tube's outer diameter at its lower end.
    section.dimensions.push_back(
        {.from = {g.tubeStartX, -outer},
         .to = {g.tubeStartX, outer},
         .side = 1,
         .tier = 1,
         .text = Format(Tr("Ø ext. %s"), {digits(build.tubeOuterDiameter)})});
    // (B.) across the open end or the baffle.
    {
        const double x = g.baffleX ? *g.baffleX : tubeEndX;
        const double half = r.BaffleDiameter / 2;
        // Clear of the flat when the tube ends beside it.
        const double flatReach = g.flatCentre.x + (r.MajorAxis / 2 + g.flatThickness) * kSqrt1_2;
        const double clear = g.baffleX ? 0 : std::max(0.0, flatReach - x);
        // A tube ending near the focuser: one row further, past the dimension A.
        const int tier = g.baffleX ? 0 : (x - axisX < outer ? 2 : 1);
        section.dimensions.push_back(
            {.from = {x, -half},
             .to = {x, half},
             .side = -1,
             .offsetMm = clear,
             .tier = tier,
             .text = Format(Tr("(B.) Ø int. mini %s"), {length(r.BaffleDiameter, 1)})});
    }
    // (C.) across the beam at distance C. from the tube's axis.
    section.dimensions.push_back(
        {.from = {axisX + r.BeamHalfAtC, v.DistanceC},
         .to = {axisX - r.BeamHalfAtC, v.DistanceC},
         .side = -1,
         .tier = 0,
         .text = Format(Tr("(C.) Ø mini %s"), {length(r.BeamHalfAtC * 2.0L, 1)}),
         .textAt = PlanPoint{axisX - focuserHalf, top},
         .textDx = -8,
         .textDy = 13});
    // The flat's major axis, behind it.
    {
        const PlanPoint u{kSqrt1_2, kSqrt1_2};
        const PlanPoint lo{g.flatCentre.x - u.x * r.MajorAxis / 2,
                           g.flatCentre.y - u.y * r.MajorAxis / 2};
        const PlanPoint hi{g.flatCentre.x + u.x * r.MajorAxis / 2,
                           g.flatCentre.y + u.y * r.MajorAxis / 2};
        // Along the flat its text would lie across the beams reflected to the focuser and
        // those that miss the flat: it stands level instead, just above the tube's lower wall
        // on the primary's side of the flat, where the cone has narrowed towards the flat.
        section.dimensions.push_back({.from = lo,
                                      .to = hi,
                                      .side = -1,
                                      .offsetMm = g.flatThickness,
                                      .tier = 1,
                                      .text = Format(Tr("grand axe %s"), {length(r.MajorAxis, 1)}),
                                      .textAt = PlanPoint{lo.x, -v.TubeHalfInner},
                                      .textDx = -6,
                                      .textDy = 1.2});
    }
    section.notes.push_back({.at = g.flatCentre,
                             .textAt = {axisX - focuserHalf, top},
                             .dx = -14,
                             .dy = 7.5,
                             .align = -1,
                             .text = Format(Tr("Centre du secondaire, décalé de %s\nvers le "
                                               "primaire et à l'opposé du P.oc."),
                                            {length(r.SecondaryOffset, 3)})});
    section.notes.push_back(
        {.at = {r.ParaboloidSagitta, -r.PrimaryRadius},
         .textAt = {g.tubeStartX, -outer},
         .dx = -3,
         .dy = -8,
         .align = -1,
         .text = Format(Tr("Flèche (paraboloïde)\n%s"), {length(r.ParaboloidSagitta, 7)})});
    // Notes written beside the point they name, no leader to speak of.
    const auto label = [](PlanPoint at, double dx, double dy, std::string text) {
        return PlanNote{
            .at = at, .textAt = at, .dx = dx, .dy = dy, .align = 1, .text = std::move(text)};
    };
    section.notes.push_back(
        label({axisX + 1.3 * g.fieldReach, g.focalPlaneY}, 3, 4, Tr("plan focal")));
    if (g.baffleX) {
        section.notes.push_back(label({*g.baffleX, -v.TubeHalfInner}, 6, 5, Tr("baffle")));
        section.notes.push_back(label({tubeEndX, -outer}, 3, -6,
                                      Tr("longueur du tube libre\nau-delà du porte-oculaire")));
    }
    // The user's drawtube last: its words take what room the others leave, so that a plan with
    // it reads as one without it, the drawtube added.
    if (g.drawtubeEnd) {
        // Its text, wider than the bore at most scales, level beside the focuser's top.
        section.dimensions.push_back({.from = {axisX - bore / 2, top},
                                      .to = {axisX + bore / 2, top},
                                      .side = 1,
                                      .tier = 1,
                                      .text = Format(Tr("Ø int. tirage %s"), {digits(bore)}),
                                      .textAt = PlanPoint{axisX + focuserHalf, top},
                                      .textDx = 4,
                                      .textDy = 6});
        section.notes.push_back({.at = {axisX + g.drawtubeOuterHalf, *g.drawtubeEnd},
                                 .textAt = {axisX + focuserHalf, *g.drawtubeEnd},
                                 .dx = 8,
                                 .dy = 2,
                                 .align = 1,
                                 .text = Format(Tr("tube de tirage sorti pour l'oculaire\nde la "
                                                   "conception : extrémité à %s de l'axe"),
                                                {digits(*g.drawtubeEnd)})});
    }
    return section;
}

PlanLabels EndViewLabels(const CalculationState& finished, const PlanGeometry& g,
                         const FigureFormat& figures) {
    const TDesignValues& v = finished.DesignValues;
    const TDesignResults& r = finished.DesignResults;
    const double outer = g.tubeOuterRadius;
    const PlanPoint flatSeen{0, g.flatCentre.y};
    PlanLabels end;
    end.title = Tr("Vue depuis l'ouverture du tube");
    end.dimensions.push_back(
        {.from = {-outer, -outer},
         .to = {outer, -outer},
         .side = -1,
         .tier = 1,
         .text = Format(Tr("Ø ext. %s"),
                        {figures.Figure(Quantity::Length, g.build.tubeOuterDiameter, 1)})});
    // The flat's minor axis just above it; its text, wider than the flat at most scales, stands
    // outside the tube on the right, with a leader, between the focuser's note and the flat's.
    end.dimensions.push_back(
        {.from = {-v.MinorAxis / 2, flatSeen.y},
         .to = {v.MinorAxis / 2, flatSeen.y},
         .side = 1,
         .offsetMm = v.MinorAxis / 2 + 0.25 * v.TubeHalfInner,
         .tier = 0,
         .text = Format(Tr("petit axe %s"), {figures.Figure(Quantity::Length, v.MinorAxis, 1)}),
         .textAt = PlanPoint{outer, 0.3 * outer},
         .textDx = 3,
         .textDy = 0});
    end.notes.push_back({.at = flatSeen,
                         .textAt = {0.7 * outer, -0.7 * outer},
                         .dx = 3,
                         .dy = -4,
                         .align = 1,
                         .text = Format(Tr("centre du secondaire,\n%s à l'opposé du P.oc."),
                                        {figures.Text(Quantity::Length, r.SecondaryOffset, 3)})});
    end.notes.push_back({.at = {g.focuserHalfWidth, outer + 0.5 * v.FocuserHeight},
                         .textAt = {g.focuserHalfWidth, outer + 0.5 * v.FocuserHeight},
                         .dx = 5,
                         .dy = 0,
                         .align = 1,
                         .text = Tr("porte-oculaire")});
    return end;
}

}  // namespace

PlanDrawing PlanDrawingOf(const CalculationState& finished, const std::string& designation,
                          std::optional<double> bore, const Presentation& presentation) {
    return LabelledPlan(PlanGeometryOf(finished, bore), finished, designation, presentation);
}

PlanDrawing LabelledPlan(analysis::PlanGeometry geometry, const CalculationState& finished,
                         const std::string& designation, const Presentation& presentation) {
    PlanDrawing plan;
    plan.designation = designation;
    plan.geometry = std::move(geometry);
    const FigureFormat figures(presentation);
    plan.section = SectionLabels(finished, plan.geometry, figures);
    plan.endView = EndViewLabels(finished, plan.geometry, figures);
    return plan;
}

std::optional<std::string> ProtrusionText(double protrusion, const Presentation& presentation,
                                          bool lineBreak) {
    if (!(protrusion > 0)) return std::nullopt;
    // Two whole texts, so that a language breaks the line where its own words allow.
    return Format(lineBreak ? Tr("Le porte-oculaire rentré dépasse\nde %s mm dans le tube")
                            : Tr("Le porte-oculaire rentré dépasse de %s mm dans le tube"),
                  {FigureFormat(presentation).Digits(Quantity::Length, protrusion, 1)});
}

}  // namespace zyk::ui
