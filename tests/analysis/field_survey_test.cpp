// SPDX-License-Identifier: GPL-3.0-or-later
// Profile, contour radii, edge statistics and map: their ranges, their consistency with single
// traces, and their independence from the number of threads.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <numbers>
#include <thread>
#include <vector>

#include "core_design.h"
#include "edge_statistics.h"
#include "field_illumination.h"
#include "field_map.h"
#include "field_profile.h"

namespace zyk::analysis {
namespace {

// Checks each survey of the field against TracedIllumination called for one direction at a time,
// on the same traced design. Contours are searched from a profile, so those tests trace the
// profile first and hand it on. The tests of single results pass an empty RunControl; the last
// three fill it in to vary the thread count, watch the shared progress counters and raise the stop
// flag.
constexpr double kDegree = std::numbers::pi / 180;

// The 40 mm eyepiece widens the field until its edge loses light. The unchanged design is lit at
// 100 % all round its edge, which would leave the strict comparisons below nothing to find.
test::CoreDesign Vignetting() { return test::CalculatedDesign({{Field::EyepieceFocal, "40"}}); }

TEST(FieldProfile, ReachesPastTheEdgeAndBelowFortyPercent) {
    const test::CoreDesign design = Vignetting();
    const double edge = design.trueFieldDeg / 2;
    const FieldProfile profile =
        TraceProfile(design.trace, edge, {}, 201, [](double deg) { return 2 * deg; });
    ASSERT_FALSE(profile.cancelled);
    ASSERT_EQ(profile.points.size(), 201u);
    const ProfilePoint& last = profile.points.back();
    // Even the brightest of the three directions has to be under 40 % at the last point, so a
    // profile that follows only one of them down is not enough.
    EXPECT_GE(last.angleDeg, 1.5 * edge);
    EXPECT_LT(std::max({last.openEnd, last.primary, last.across}), 40);
    for (const ProfilePoint& p : profile.points) {
        // The angle went through degrees: equal up to its rounding.
        EXPECT_NEAR(p.openEnd, TracedIllumination(design.trace, p.angleDeg * kDegree,
                                                  Direction::OpenEnd), 1e-9);
        EXPECT_NEAR(p.radiusMm, design.trace.PrimaryFocal * std::tan(p.angleDeg * kDegree), 1e-9);
        // Doubling a double is exact, so a difference here means the model was called with another
        // angle than the one stored.
        EXPECT_EQ(p.panelModel, 2 * p.angleDeg);
    }
    // Without a model function the points carry NaN, not a zero that could pass for a value.
    EXPECT_TRUE(std::isnan(TraceProfile(design.trace, edge, {}, 3).points[1].panelModel));
}

TEST(FieldContours, LightCrossesEachLevelAtItsRadius) {
    const test::CoreDesign design = Vignetting();
    const FieldProfile profile = TraceProfile(design.trace, design.trueFieldDeg / 2, {});
    const FieldContours contours = TraceContours(design.trace, profile, {});
    ASSERT_FALSE(contours.cancelled);
    ASSERT_EQ(contours.radii.size(), 3 * kContourLevels.size());
    for (const ContourRadius& c : contours.radii) {
        ASSERT_TRUE(c.found) << c.level;
        const double theta = c.angleDeg * kDegree;
        // A relative step of 1e-6 to either side brackets the crossing: just inside, the light is
        // still at or above the level, just outside it is below.
        EXPECT_GE(TracedIllumination(design.trace, theta * (1 - 1e-6), c.direction), c.level);
        EXPECT_LT(TracedIllumination(design.trace, theta * (1 + 1e-6), c.direction), c.level);
        EXPECT_NEAR(c.arcMinutes, 60 * c.angleDeg, 1e-12);
        EXPECT_NEAR(c.radiusMm, design.trace.PrimaryFocal * std::tan(theta), 1e-9);
    }
}

TEST(FieldContours, LevelNeverReachedIsReportedSo) {
    // A flat and a tube far larger than the beam: the light stays above half up to the limit.
    const TraceDesign big{300, 1500, 250, 900, 0, 0, -10, 170};
    const FieldProfile profile = TraceProfile(big, 0.5, {}, 21);
    const FieldContours contours = TraceContours(big, profile, {});
    for (const ContourRadius& c : contours.radii) EXPECT_FALSE(c.found) << c.level;
}

TEST(EdgeStatistics, LeastAndMeanHoldTheSamples) {
    const test::CoreDesign design = Vignetting();
    const double edge = design.trueFieldDeg / 2;
    const EdgeStatistics stats = TraceEdgeStatistics(design.trace, edge, {});
    ASSERT_FALSE(stats.cancelled);
    double sum = 0, least = 100;
    constexpr int kSamples = 2000;  // midpoint rule over the half circle
    for (int k = 0; k < kSamples; ++k) {
        const double percent =
            TracedIllumination(design.trace, edge * kDegree, std::numbers::pi * (k + 0.5) / kSamples);
        sum += percent;
        least = std::min(least, percent);
    }
    EXPECT_NEAR(stats.mean, sum / kSamples, 2e-4);
    // The samples lie 0.09° apart and can straddle the true minimum, so the traced least may be
    // lower than theirs but not higher.
    EXPECT_LE(stats.least, least);
    // Tracing again at the reported azimuth ties the two fields together; the tolerance covers the
    // azimuth's passage through degrees.
    EXPECT_NEAR(stats.least, TracedIllumination(design.trace, edge * kDegree,
                                                stats.leastAzimuthDeg * kDegree), 1e-12);
    EXPECT_LT(stats.least, stats.mean);

    const test::CoreDesign narrow = test::CalculatedDesign();
    const EdgeStatistics full = TraceEdgeStatistics(narrow.trace, narrow.trueFieldDeg / 2, {});
    // Exact on purpose: averaging a fully lit edge must not leave something like 99.9999.
    EXPECT_EQ(full.least, 100);
    EXPECT_EQ(full.mean, 100);
}

TEST(FieldMap, CellsHoldTheTraceAtTheirCentres) {
    const test::CoreDesign design = Vignetting();
    const FieldMap map = TraceFieldMap(design.trace, 9, 40, {});
    ASSERT_FALSE(map.cancelled);
    // With nine cells a side, index 4 is the middle one and falls exactly on the axis.
    EXPECT_EQ(map.Centre(4), 0);
    EXPECT_EQ(map.Centre(0), -map.Centre(8));
    for (int j = 0; j < 9; ++j)
        for (int i = 0; i < 9; ++i) {
            const double x = map.Centre(i), y = map.Centre(j);
            // Equality without tolerance holds only while the map forms its angles by the same
            // operations. The 1500 is the focal length in r = f tan(theta), and has to follow the
            // design's.
            EXPECT_EQ(map.At(i, j), TracedIllumination(design.trace,
                                                       std::atan(std::hypot(x, y) / 1500),
                                                       std::atan2(y, x)))
                << i << "," << j;
        }
    // Row 4 has y = 0, so the two cells are mirror images across the axis.
    EXPECT_GT(map.At(0, 4), map.At(8, 4));  // less light towards the open end, at this radius
}

// Comparing bytes lets a NaN match the same NaN, which == would refuse, and tells 0.0 from -0.0.
// The sizes are compared first so that memcmp stays within both arrays.
bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

std::vector<double> Flatten(const FieldProfile& p) {
    std::vector<double> v;
    for (const ProfilePoint& q : p.points) v.insert(v.end(), {q.angleDeg, q.openEnd, q.primary, q.across});
    return v;
}

TEST(FieldSurvey, ResultsDoNotDependOnTheThreads) {
    const test::CoreDesign design = Vignetting();
    const double edge = design.trueFieldDeg / 2;
    std::vector<std::vector<double>> runs;
    // The single-threaded run is the reference. A mean summed in the order threads finish could
    // differ in its last bits, which SameBits would show.
    for (unsigned threads : {1u, 2u, 8u}) {
        RunControl control;
        control.threads = threads;
        const FieldProfile profile = TraceProfile(design.trace, edge, control, 41);
        std::vector<double> all = Flatten(profile);
        for (const ContourRadius& c : TraceContours(design.trace, profile, control).radii)
            all.push_back(c.angleDeg);
        const EdgeStatistics stats = TraceEdgeStatistics(design.trace, edge, control);
        all.insert(all.end(), {stats.least, stats.leastAzimuthDeg, stats.mean});
        const FieldMap map = TraceFieldMap(design.trace, 15, 30, control);
        all.insert(all.end(), map.percent.begin(), map.percent.end());
        runs.push_back(all);
    }
    EXPECT_TRUE(SameBits(runs[0], runs[1]));
    EXPECT_TRUE(SameBits(runs[0], runs[2]));
}

TEST(FieldSurvey, ProgressCountsEveryItem) {
    const test::CoreDesign design = Vignetting();
    std::atomic<int> done{0}, total{0};
    RunControl control;
    control.done = &done;
    control.total = &total;
    const FieldMap map = TraceFieldMap(design.trace, 11, 30, control);
    // Row 5 of 11 is the centre, so rows 5 to 10 count: 66 items.
    EXPECT_EQ(total.load(), 6 * 11);  // the rows with y >= 0
    EXPECT_EQ(done.load(), total.load());
    TraceProfile(design.trace, 1, control, 11);
    EXPECT_EQ(done.load(), total.load());
}

TEST(FieldSurvey, StopFlagEndsTheWork) {
    const test::CoreDesign design = Vignetting();
    std::atomic<bool> stop{true};
    std::atomic<int> done{0}, total{0};
    RunControl control{.stop = &stop, .threads = 2, .done = &done, .total = &total};
    // The flag is up before the calls, so each must report cancelled without counting an item,
    // even the contours given an empty profile.
    EXPECT_TRUE(TraceProfile(design.trace, 1, control).cancelled);
    EXPECT_TRUE(TraceEdgeStatistics(design.trace, 1, control).cancelled);
    EXPECT_TRUE(TraceContours(design.trace, FieldProfile{}, control).cancelled);
    EXPECT_EQ(done.load(), 0);

    // Stopped while running: a large map ends early, its remaining cells left empty.
    stop = false;
    done = 0;
    total = 0;
    // Of the 151 x 301 = 45451 cells to count, 50 are done long before the end. The thread is
    // declared after the flag and counters it uses, so its destructor joins it while they still
    // exist.
    std::jthread stopper([&] {
        while (done.load() < 50) std::this_thread::yield();
        stop = true;
    });
    const FieldMap map = TraceFieldMap(design.trace, 301, 45, control);
    EXPECT_TRUE(map.cancelled);
    EXPECT_LT(done.load(), total.load());
    EXPECT_TRUE(std::any_of(map.percent.begin(), map.percent.end(),
                            [](double v) { return std::isnan(v); }));
}

}  // namespace
}  // namespace zyk::analysis
