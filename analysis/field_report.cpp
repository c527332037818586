// SPDX-License-Identifier: GPL-3.0-or-later
#include "field_report.h"

#include <cmath>

#include "drawtube.h"
#include "drawtube_bore.h"
#include "errors.h"
#include "field_illumination.h"
#include "illumination.h"
#include "numbers.h"

namespace zyk::analysis {

// Sets the ray trace of a finished calculation beside the panel's own edge-illumination model,
// which is rerun on a private copy of the state for each angle. A report works in a fixed order:
// the profile comes first, because the contours search along its spacing and the map takes its
// radius from its last point. A stop in one stage ends the report there, with the earlier stages
// kept. The model can be left out of that run and filled in afterwards, in place, on worker
// threads.
double PanelModel(const CalculationState& finished, double angleDeg) {
    CalculationState copy = finished;
    copy.DesignResults.TrueField = Store(2.0L * angleDeg);
    ComputeEdgeIllumination(copy);
    return copy.DesignResults.EdgeIllumination;
}

namespace {

// The traced design of a finished calculation, with the drawtube racked out for its own eyepiece
// when a bore is given.
TraceDesign DesignWithDrawtube(const CalculationState& finished, std::optional<double> bore) {
    return WithDrawtube(TraceDesignOf(finished.DesignValues, finished.DesignResults), bore,
                        DrawtubeInnerEnd(finished.DesignValues, 0));
}

}  // namespace

ProfilePoint TraceAngle(const CalculationState& finished, double angleDeg,
                        std::optional<double> bore) {
    const TraceDesign design = DesignWithDrawtube(finished, bore);
    const double theta = angleDeg * kDegree;
    ProfilePoint point;
    point.angleDeg = angleDeg;
    point.radiusMm = FieldRadiusMm(design.PrimaryFocal, theta);
    point.openEnd = TracedIllumination(design, theta, Direction::OpenEnd);
    point.primary = TracedIllumination(design, theta, Direction::Primary);
    point.across = TracedIllumination(design, theta, Direction::Across);
    point.panelModel = PanelModel(finished, angleDeg);
    return point;
}

double EyepieceEdgeDeg(const CalculationState& finished) {
    return finished.DesignResults.TrueField / 2;
}

FieldReport TraceFieldReport(const CalculationState& finished, const RunControl& control,
                             int mapSize, PanelCurve panel, std::optional<double> bore,
                             TraceMethod method) {
    FieldReport report;
    TraceDesign design = DesignWithDrawtube(finished, bore);
    design.Method = method;
    const double edge = EyepieceEdgeDeg(finished);
    std::function<double(double)> model;
    // Left empty for Later, so the points keep their NaN. The lambda holds `finished` by
    // reference, and is called only while TraceProfile runs.
    if (panel == PanelCurve::With)
        model = [&](double angleDeg) { return PanelModel(finished, angleDeg); };
    report.profile = TraceProfile(design, edge, control, 201, model);
    // The comma sets the flag before `report` is returned, so the caller also gets what was traced
    // so far.
    if (report.profile.cancelled) return report.cancelled = true, report;
    report.contours = TraceContours(design, report.profile, control);
    if (report.contours.cancelled) return report.cancelled = true, report;
    report.edge = TraceEdgeStatistics(design, edge, control);
    if (report.edge.cancelled) return report.cancelled = true, report;
    if (bore) {
        report.drawtubeEnd = design.Drawtube->fromTubeAxis;
        // Built afresh without the drawtube, so the given bore does not limit the bore being
        // sought; the method must therefore be set again.
        TraceDesign plain = TraceDesignOf(finished.DesignValues, finished.DesignResults);
        plain.Method = method;
        report.boreNeeded =
            TraceBoreNeeded(plain, *report.drawtubeEnd,
                            FieldRadiusMm(design.PrimaryFocal, edge * kDegree), control);
        // An empty result here means the search was stopped.
        if (!report.boreNeeded) return report.cancelled = true, report;
    }
    if (mapSize > 0) {
        // The profile's range holds the eyepiece's field (1.5 times its edge at least).
        const double radius = report.profile.points.back().radiusMm;
        report.map = TraceFieldMap(design, mapSize, radius, control);
        if (report.map->cancelled) report.cancelled = true;
    }
    return report;
}

bool AddPanelModel(const CalculationState& finished, FieldProfile& profile,
                   const RunControl& control, const std::function<void(std::size_t)>& done) {
    CalculationState stoppable = finished;
    // PanelModel copies this state for each point, so the stop request reaches the edge search
    // inside it, which can then end by throwing.
    stoppable.Control.stop = control.stop;
    try {
        const ItemsOutcome run = RunItems(
            static_cast<std::int64_t>(profile.points.size()),
            [&](std::int64_t item) {
                // Each item writes only its own point, so the threads need no lock.
                ProfilePoint& point = profile.points[static_cast<std::size_t>(item)];
                point.panelModel = PanelModel(stoppable, point.angleDeg);
                if (done) done(static_cast<std::size_t>(item));
                return true;
            },
            control);
        // A stop requested while the last items were ending counts as stopped too, even if every
        // point has its model.
        return !run.stopped && !control.StopRequested();
    } catch (const ECalculationStopped&) {
        return false;
    }
}

}  // namespace zyk::analysis
