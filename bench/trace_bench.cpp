// SPDX-License-Identifier: GPL-3.0-or-later
// The ray trace of the field's illumination: profile (with contour radii and edge statistics)
// and a 101 x 101 map, on every core, for the default design and its 40 mm / 82° variant, with
// and without the focuser's drawtube; the report for a tube as wide as the primary and a little
// wider. Each with the stars walked along their edges (/edge, the program's) and integrated
// direction by direction (/per_direction, the earlier method, the reference): the ratio of the
// two in one run is the speed-up, whatever else the machine does.

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "calculation.h"
#include "calculation_state.h"
#include "drawtube.h"
#include "edge_statistics.h"
#include "field_illumination.h"
#include "field_map.h"
#include "field_profile.h"
#include "field_report.h"
#include "trace_design.h"

namespace {

using namespace zyk;
using namespace zyk::analysis;

// Times the field trace at several scales, from one star to a full report. Each benchmark runs the
// calculation on texts typed into form fields before its timed loop, and the loop then repeats
// only the tracing. Calculate prepares the traced design and its field edge for the single
// vignetted star, the profiles, the surveys and the maps, while the report benchmarks hand the
// calculation itself to TraceFieldReport. Apart from the axial star, the registrations at the end
// come in pairs that differ only in the TraceMethod; a changed input must be changed in both
// halves, or their ratio means nothing.
struct Calculated {
    TraceDesign design;
    double edgeDeg;
};

// The design with that eyepiece; with a bore, the drawtube racked out by 'x' for it.
Calculated Calculate(const std::string& eyepiece, TraceMethod method,
                     std::optional<double> bore = std::nullopt) {
    // Only the eyepiece's focal length is typed, so every other field keeps what a fresh
    // CalculationState holds. The '.' is the decimal separator the texts are read with.
    CalculationState calculation;
    CalculateTexts(calculation, {{Field::EyepieceFocal, eyepiece}}, '.');
    // The drawtube's inner end is worked out even without a bore; WithDrawtube receives the empty
    // optional and decides what to do with it.
    Calculated c{WithDrawtube(TraceDesignOf(calculation.DesignValues, calculation.DesignResults),
                              bore, DrawtubeInnerEnd(calculation.DesignValues, 0)),
                 calculation.DesignResults.TrueField / 2};
    // Set last, on the finished design, so the method asked for holds with and without a drawtube.
    c.design.Method = method;
    return c;
}

// One vignetted star at the 40 mm eyepiece's edge towards the primary, with the drawtube.
void VignettedStar(benchmark::State& state, TraceMethod method) {
    // The same design as the eyepiece_40mm_drawtube_47_5 benchmarks trace in full, so this is the
    // cost of one star out of that field.
    const Calculated c = Calculate("40", method, 47.5);
    // The edge is kept in degrees, as TraceProfile wants it, and has to be multiplied by kDegree
    // for TracedIllumination. DoNotOptimize keeps the compiler from dropping a trace whose result
    // nobody reads.
    for (auto _ : state)
        benchmark::DoNotOptimize(TracedIllumination(c.design, c.edgeDeg * kDegree, 2.9));
}

// The profile alone, with no bore passed to Calculate. WholeSurvey makes the same TraceProfile
// call, so the difference between the two is roughly the cost of the contours and the edge
// statistics.
void Profile(benchmark::State& state, const std::string& eyepiece, TraceMethod method) {
    const Calculated c = Calculate(eyepiece, method);
    for (auto _ : state) benchmark::DoNotOptimize(TraceProfile(c.design, c.edgeDeg, {}, 201));
}

// One iteration is the three traces together: profile, contours and edge statistics.
void WholeSurvey(benchmark::State& state, const std::string& eyepiece, TraceMethod method) {
    const Calculated c = Calculate(eyepiece, method);
    for (auto _ : state) {
        // The profile has to come first because TraceContours starts from it. That use also keeps
        // it from being optimised away, so it needs no DoNotOptimize of its own.
        const FieldProfile profile = TraceProfile(c.design, c.edgeDeg, {}, 201);
        benchmark::DoNotOptimize(TraceContours(c.design, profile, {}));
        // Takes the design and the edge only, not the profile, so its cost adds to the other two
        // without depending on them.
        benchmark::DoNotOptimize(TraceEdgeStatistics(c.design, c.edgeDeg, {}));
    }
}

// Profile with a third obstacle in the design. The bore comes before the method here and after it
// in Calculate; the captured arguments at the end follow this order.
void ProfileWithDrawtube(benchmark::State& state, const std::string& eyepiece, double bore,
                         TraceMethod method) {
    const Calculated c = Calculate(eyepiece, method, bore);
    for (auto _ : state) benchmark::DoNotOptimize(TraceProfile(c.design, c.edgeDeg, {}, 201));
}

// WholeSurvey's three steps on a design with a drawtube. Keep the trace arguments equal in both,
// so that their difference shows what the drawtube costs.
void WholeSurveyWithDrawtube(benchmark::State& state, const std::string& eyepiece, double bore,
                             TraceMethod method) {
    const Calculated c = Calculate(eyepiece, method, bore);
    for (auto _ : state) {
        const FieldProfile profile = TraceProfile(c.design, c.edgeDeg, {}, 201);
        benchmark::DoNotOptimize(TraceContours(c.design, profile, {}));
        benchmark::DoNotOptimize(TraceEdgeStatistics(c.design, c.edgeDeg, {}));
    }
}

// What zyk-calc --profile computes: the report with the panel's model at every point and,
// with a bore, the bore the design's eyepiece needs.
void ProfileReport(benchmark::State& state, const std::string& eyepiece, std::optional<double> bore,
                   TraceMethod method) {
    // The calculation runs once, before the loop. TraceFieldReport takes this state and not a
    // ready TraceDesign, so whatever it derives from the state is part of the measured time,
    // unlike in Profile.
    CalculationState calculation;
    CalculateTexts(calculation, {{Field::EyepieceFocal, eyepiece}}, '.');
    for (auto _ : state)
        benchmark::DoNotOptimize(
            TraceFieldReport(calculation, {}, 0, PanelCurve::With, bore, method));
}

// The tube's inner radius typed equal to the primary's (150 mm, the wall 30 mm so that the
// outer diameter stays), or a little off it: the rim's crossings of the open end run along the
// tube's edge near the axis. What zyk-calc --profile computes, and the star on the axis alone.
void ProfileReportTubeAtRim(benchmark::State& state, const std::string& innerRadius,
                            std::optional<double> bore, TraceMethod method) {
    // The eyepiece is not typed here, so it stays that of a fresh state.
    CalculationState calculation;
    // The wall's text is 30 for every radius registered below, so the runs differ only in the
    // inner radius, the bore and the method. The '.' separator is what lets a text such as
    // 150.0001 be read.
    CalculateTexts(calculation, {{Field::TubeHalfInner, innerRadius}, {Field::TubeWall, "30"}}, '.');
    for (auto _ : state)
        benchmark::DoNotOptimize(
            TraceFieldReport(calculation, {}, 0, PanelCurve::With, bore, method));
}

// Takes no method, and so sets none: the star is traced by whichever one TraceDesignOf leaves in
// the design. No drawtube is added either.
void AxialStarTubeAtRim(benchmark::State& state) {
    CalculationState calculation;
    CalculateTexts(calculation, {{Field::TubeHalfInner, "150"}, {Field::TubeWall, "30"}}, '.');
    const TraceDesign design = TraceDesignOf(calculation.DesignValues, calculation.DesignResults);
    // Both angles are zero, which puts the star on the axis, where the tube's edge and the
    // primary's rim have equal radii.
    for (auto _ : state) benchmark::DoNotOptimize(TracedIllumination(design, 0, 0.0));
}

// Only the map is timed. Its radius comes from a short profile traced before the loop.
void Map(benchmark::State& state, const std::string& eyepiece, TraceMethod method) {
    const Calculated c = Calculate(eyepiece, method);
    // The last point of the profile gives the field's radius in mm. A profile asked for with 2 in
    // place of 201 is enough, since only that last point is read.
    const double radius = TraceProfile(c.design, c.edgeDeg, {}, 2).points.back().radiusMm;
    for (auto _ : state) benchmark::DoNotOptimize(TraceFieldMap(c.design, 101, radius, {}));
}

// The arguments after the name are passed to the function behind the state, and the run is listed
// as Profile/default_12mm_edge. The trace uses several threads, so MeasureProcessCPUTime counts
// the CPU time of the whole process, and UseRealTime makes the elapsed time decide how many
// iterations are run.
BENCHMARK_CAPTURE(Profile, default_12mm_edge, std::string("12"), TraceMethod::AlongEdge)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
// The reference for the run above; dividing its real time by that of the edge run gives the
// speed-up.
BENCHMARK_CAPTURE(Profile, default_12mm_per_direction, std::string("12"), TraceMethod::PerDirection)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
// The eyepiece's text is the only change from the 12 mm pair, so the two pairs compare a narrow
// field with a wide one.
BENCHMARK_CAPTURE(Profile, eyepiece_40mm_edge, std::string("40"), TraceMethod::AlongEdge)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(Profile, eyepiece_40mm_per_direction, std::string("40"),
                  TraceMethod::PerDirection)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
// Same eyepiece and method as Profile/default_12mm_edge, with the contours and the edge statistics
// added to each iteration.
BENCHMARK_CAPTURE(WholeSurvey, default_12mm_edge, std::string("12"), TraceMethod::AlongEdge)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(WholeSurvey, default_12mm_per_direction, std::string("12"),
                  TraceMethod::PerDirection)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
// The wide-field survey without a drawtube, to set against the 47.5 mm drawtube survey of the same
// eyepiece.
BENCHMARK_CAPTURE(WholeSurvey, eyepiece_40mm_edge, std::string("40"), TraceMethod::AlongEdge)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(WholeSurvey, eyepiece_40mm_per_direction, std::string("40"),
                  TraceMethod::PerDirection)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
// A 2-inch focuser's drawtube of 47.5 mm clear, and a 1.25-inch one of 27 mm, racked out by
// 'x' for the design's eyepiece: the design's 12 mm eyepiece needs 28.6 mm there, the 40 mm
// one 60.9 mm.
BENCHMARK_CAPTURE(ProfileWithDrawtube, default_12mm_drawtube_27_edge, std::string("12"), 27.0,
                  TraceMethod::AlongEdge)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
// 27.0 is a plain double here and becomes the optional bore inside Calculate.
BENCHMARK_CAPTURE(ProfileWithDrawtube, default_12mm_drawtube_27_per_direction, std::string("12"),
                  27.0, TraceMethod::PerDirection)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
// The 40 mm eyepiece goes with the 47.5 mm bore and the 12 mm one with 27 mm, so these two pairs
// differ in both eyepiece and bore and do not isolate either.
BENCHMARK_CAPTURE(ProfileWithDrawtube, eyepiece_40mm_drawtube_47_5_edge, std::string("40"), 47.5,
                  TraceMethod::AlongEdge)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(ProfileWithDrawtube, eyepiece_40mm_drawtube_47_5_per_direction, std::string("40"),
                  47.5, TraceMethod::PerDirection)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
// To be read against WholeSurvey/default_12mm_edge, which differs only in having no drawtube.
BENCHMARK_CAPTURE(WholeSurveyWithDrawtube, default_12mm_drawtube_27_edge, std::string("12"), 27.0,
                  TraceMethod::AlongEdge)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(WholeSurveyWithDrawtube, default_12mm_drawtube_27_per_direction,
                  std::string("12"), 27.0, TraceMethod::PerDirection)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
// To be read against WholeSurvey/eyepiece_40mm_edge in the same way.
BENCHMARK_CAPTURE(WholeSurveyWithDrawtube, eyepiece_40mm_drawtube_47_5_edge, std::string("40"),
                  47.5, TraceMethod::AlongEdge)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(WholeSurveyWithDrawtube, eyepiece_40mm_drawtube_47_5_per_direction,
                  std::string("40"), 47.5, TraceMethod::PerDirection)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
// std::nullopt stands for no drawtube, so the report is asked for without a bore.
BENCHMARK_CAPTURE(ProfileReport, default_12mm_edge, std::string("12"), std::nullopt,
                  TraceMethod::AlongEdge)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(ProfileReport, default_12mm_per_direction, std::string("12"), std::nullopt,
                  TraceMethod::PerDirection)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
// With a bore the report also works out the bore the eyepiece needs, so the extra time over
// default_12mm_edge is more than the drawtube's share of the trace.
BENCHMARK_CAPTURE(ProfileReport, default_12mm_drawtube_27_edge, std::string("12"), 27.0,
                  TraceMethod::AlongEdge)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(ProfileReport, default_12mm_drawtube_27_per_direction, std::string("12"), 27.0,
                  TraceMethod::PerDirection)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
// The report for the same eyepiece and bore as ProfileWithDrawtube's 40 mm runs.
BENCHMARK_CAPTURE(ProfileReport, eyepiece_40mm_drawtube_47_5_edge, std::string("40"), 47.5,
                  TraceMethod::AlongEdge)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(ProfileReport, eyepiece_40mm_drawtube_47_5_per_direction, std::string("40"), 47.5,
                  TraceMethod::PerDirection)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
// One star is short work, hence microseconds. Without MeasureProcessCPUTime and UseRealTime, the
// CPU time of the benchmark's own thread is what sets the iterations.
BENCHMARK_CAPTURE(VignettedStar, edge, TraceMethod::AlongEdge)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(VignettedStar, per_direction, TraceMethod::PerDirection)
    ->Unit(benchmark::kMicrosecond);
// Plain BENCHMARK, as there is nothing to capture. Without UseRealTime, the CPU time of the whole
// process sets the number of iterations.
BENCHMARK(AxialStarTubeAtRim)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
// Inner radius exactly that of the primary, the case where the two edges coincide for the star on
// the axis.
BENCHMARK_CAPTURE(ProfileReportTubeAtRim, tube_150_edge, std::string("150"), std::nullopt,
                  TraceMethod::AlongEdge)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(ProfileReportTubeAtRim, tube_150_per_direction, std::string("150"), std::nullopt,
                  TraceMethod::PerDirection)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
// The coinciding edges again, now with a 30 mm drawtube as a further obstacle.
BENCHMARK_CAPTURE(ProfileReportTubeAtRim, tube_150_drawtube_30_edge, std::string("150"), 30.0,
                  TraceMethod::AlongEdge)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(ProfileReportTubeAtRim, tube_150_drawtube_30_per_direction, std::string("150"),
                  30.0, TraceMethod::PerDirection)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
// 0.0001 mm wider than the primary, a tenth of a micrometre: the edges no longer coincide but are
// still almost the same circle.
BENCHMARK_CAPTURE(ProfileReportTubeAtRim, tube_150_0001_edge, std::string("150.0001"), std::nullopt,
                  TraceMethod::AlongEdge)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(ProfileReportTubeAtRim, tube_150_0001_per_direction, std::string("150.0001"),
                  std::nullopt, TraceMethod::PerDirection)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
// 0.005 mm wider, fifty times the gap of the pair above.
BENCHMARK_CAPTURE(ProfileReportTubeAtRim, tube_150_005_edge, std::string("150.005"), std::nullopt,
                  TraceMethod::AlongEdge)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(ProfileReportTubeAtRim, tube_150_005_per_direction, std::string("150.005"),
                  std::nullopt, TraceMethod::PerDirection)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
// A whole millimetre wider, the largest gap of the series, to compare the near-coincident cases
// with.
BENCHMARK_CAPTURE(ProfileReportTubeAtRim, tube_151_edge, std::string("151"), std::nullopt,
                  TraceMethod::AlongEdge)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(ProfileReportTubeAtRim, tube_151_per_direction, std::string("151"), std::nullopt,
                  TraceMethod::PerDirection)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
// Milliseconds per complete map; the radius found before the loop is not counted.
BENCHMARK_CAPTURE(Map, default_12mm_edge, std::string("12"), TraceMethod::AlongEdge)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(Map, default_12mm_per_direction, std::string("12"), TraceMethod::PerDirection)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
// The wider field gives a larger radius for the same 101 passed to TraceFieldMap.
BENCHMARK_CAPTURE(Map, eyepiece_40mm_edge, std::string("40"), TraceMethod::AlongEdge)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(Map, eyepiece_40mm_per_direction, std::string("40"), TraceMethod::PerDirection)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace
