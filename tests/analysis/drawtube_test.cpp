// SPDX-License-Identifier: GPL-3.0-or-later
// The focuser's drawtube as the trace's third obstacle: the traced light and the bore a field
// needs against a plain sampling of the rays, exactly 100 where nothing cuts, the drawtube's
// place for each eyepiece, the protrusion into the tube, and every figure without a bore as the
// trace gave it before the drawtube existed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "beam_model.h"
#include "beam_region.h"
#include "calculer_run.h"
#include "drawtube.h"
#include "drawtube_bore.h"
#include "drawtube_sampling.h"
#include "edge_statistics.h"
#include "eyepiece_table.h"
#include "field_area.h"
#include "field_illumination.h"
#include "field_map.h"
#include "field_profile.h"
#include "golden_designs.h"
#include "number_text.h"

namespace zyk::analysis {
namespace {

constexpr double kPi = std::numbers::pi;

// A design of the table: the default texts with changes, the drawtube racked out by 'x' (the
// design's eyepiece, y = 0), where it stands at C + 'x' = 190 mm unless C or 'x' change.
struct DrawtubeCase {
    const char* name;
    std::map<Field, std::string> changes;
    double bore;
};

struct Traced {
    TraceDesign plain, cut;
    double edgeDeg, fieldRadiusMm, drawtubeEnd;
};

Traced TraceCase(const DrawtubeCase& c) {
    const test::CalculerRun run = test::FinishedDesign(c.changes);
    Traced t;
    t.plain = TraceDesignOf(run.state.DesignValues, run.state.DesignResults);
    t.drawtubeEnd = DrawtubeInnerEnd(run.state.DesignValues, 0);
    t.cut = WithDrawtube(t.plain, c.bore, t.drawtubeEnd);
    t.edgeDeg = run.state.DesignResults.TrueField / 2;
    t.fieldRadiusMm = FieldRadiusMm(t.plain.PrimaryFocal, t.edgeDeg * kDegree);
    return t;
}

// The design's 12 mm eyepiece needs 28.6 mm at 190 mm, and the flat starts to cut only beyond
// its field (10.3 mm from the centre, its field's radius is 8.6): a drawtube of 27 mm cuts first.
const DrawtubeCase kDrawtubeFirst{"drawtube cuts before the flat", {}, 27};
// The same drawtube of 40 mm cuts nothing of that field.
const DrawtubeCase kNothingCut{"drawtube cuts nothing", {}, 40};
// A 30 mm eyepiece of 82°: its field of 21.5 mm reaches past where the flat (10.3 mm) and the
// tube (20.7 mm) start to cut; a 2-inch drawtube of 47.5 mm cuts its edge as well.
const DrawtubeCase kAllThree{"flat, tube and drawtube", {{Field::EyepieceFocal, "30"}}, 47.5};
// f/3 with a 100 mm flat, a 30 mm eyepiece: each obstacle cuts.
const DrawtubeCase kFast{
    "f/3", {{Field::PrimaryFocal, "900"}, {Field::MinorAxis, "100"}, {Field::EyepieceFocal, "30"}}, 40};

TEST(DrawtubeTrace, StarsAgreeWithSamplingThroughTheThreeObstacles) {
    for (const DrawtubeCase& c : {kDrawtubeFirst, kNothingCut, kAllThree, kFast}) {
        const Traced t = TraceCase(c);
        for (const double share : {0.5, 0.8, 1.0, 1.3})
            for (const double azimuthDeg : {0.0, 63.0, 180.0}) {
                SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(share) + " of the edge, " +
                             std::to_string(azimuthDeg) + "°");
                const double theta = share * t.edgeDeg * kDegree, azimuth = azimuthDeg * kDegree;
                const test::SampledLight sampled = test::SampleLight(t.cut, theta, azimuth, 500);
                const double traced = TracedIllumination(t.cut, theta, azimuth);
                EXPECT_NEAR(traced, sampled.percent, 5 * sampled.sigma + 1e-3)
                    << "sampling sigma " << sampled.sigma;
            }
    }
    // The table reaches what it is meant to: the drawtube alone dims kDrawtubeFirst's edge, and
    // cuts kAllThree's beyond what the flat and the tube leave.
    const Traced first = TraceCase(kDrawtubeFirst);
    const double edge = first.edgeDeg * kDegree;
    EXPECT_EQ(TracedIllumination(first.plain, edge, 0.0), 100);
    EXPECT_LT(TracedIllumination(first.cut, edge, 0.0), 99.9);
    const Traced all = TraceCase(kAllThree);
    EXPECT_LT(TracedIllumination(all.cut, all.edgeDeg * kDegree, kPi),
              TracedIllumination(all.plain, all.edgeDeg * kDegree, kPi) - 1);
}

// The mean over the half circle from `count` + 1 sampled stars, by the trapezoid rule (the
// light is even and periodic in the azimuth), and the least of them.
struct SampledEdge {
    double mean = 0, least = 100, leastSigma = 0;
};

SampledEdge SampleEdge(const TraceDesign& design, double theta, int count, int rays) {
    SampledEdge edge;
    for (int k = 0; k <= count; ++k) {
        const test::SampledLight s = test::SampleLight(design, theta, kPi * k / count, rays);
        edge.mean += (k == 0 || k == count ? 0.5 : 1.0) * s.percent / count;
        if (s.percent < edge.least) edge.least = s.percent, edge.leastSigma = s.sigma;
    }
    return edge;
}

// The disk's mean from stars at the middles of equal-area rings and of equal azimuth steps over
// the half disk (the other half mirrors it).
double SampleFieldMean(const TraceDesign& design, double radiusMm, int rings, int azimuths,
                       int rays) {
    double sum = 0;
    for (int i = 0; i < rings; ++i) {
        const double r = radiusMm * std::sqrt((i + 0.5) / rings);
        for (int k = 0; k < azimuths; ++k)
            sum += test::SampleLight(design, FieldAngleRadians(design.PrimaryFocal, r),
                                     kPi * (k + 0.5) / azimuths, rays)
                       .percent;
    }
    return sum / (rings * azimuths);
}

TEST(DrawtubeTrace, EdgeAndFieldFiguresAgreeWithSampling) {
    for (const DrawtubeCase& c : {kDrawtubeFirst, kAllThree, kFast}) {
        SCOPED_TRACE(c.name);
        const Traced t = TraceCase(c);
        const EdgeStatistics stats = TraceEdgeStatistics(t.cut, t.edgeDeg, {});
        ASSERT_FALSE(stats.cancelled);
        const SampledEdge sampled = SampleEdge(t.cut, t.edgeDeg * kDegree, 24, 400);
        EXPECT_NEAR(stats.mean, sampled.mean, 0.02);
        // The least is no more than any sampled star's, and the light there is what sampling
        // finds at that azimuth.
        EXPECT_LE(stats.least, sampled.least + 5 * sampled.leastSigma + 1e-3);
        const test::SampledLight there =
            test::SampleLight(t.cut, t.edgeDeg * kDegree, stats.leastAzimuthDeg * kDegree, 600);
        EXPECT_NEAR(stats.least, there.percent, 5 * there.sigma + 1e-3);
        EXPECT_LT(stats.least, 99.5);  // each case is dimmed at the edge

        const std::optional<double> mean = TraceFieldAreaMean(t.cut, t.fieldRadiusMm, {});
        ASSERT_TRUE(mean);
        EXPECT_NEAR(*mean, SampleFieldMean(t.cut, t.fieldRadiusMm, 16, 12, 180), 0.05);
        EXPECT_GT(*mean, stats.mean);  // the light falls towards the edge
    }
}

TEST(DrawtubeTrace, ExactlyFullWhereNothingCuts) {
    // A drawtube wider than the field needs: every figure of the field is exactly 100.
    const Traced wide = TraceCase(kNothingCut);
    for (const double share : {0.0, 0.5, 1.0})
        for (const double azimuthDeg : {0.0, 90.0, 180.0})
            EXPECT_EQ(
                TracedIllumination(wide.cut, share * wide.edgeDeg * kDegree, azimuthDeg * kDegree),
                100);
    const EdgeStatistics stats = TraceEdgeStatistics(wide.cut, wide.edgeDeg, {});
    EXPECT_EQ(stats.least, 100);
    EXPECT_EQ(stats.mean, 100);
    EXPECT_EQ(*TraceFieldAreaMean(wide.cut, wide.fieldRadiusMm, {}), 100);
    EXPECT_TRUE(ProvedUncut(wide.cut, wide.edgeDeg * kDegree, 0.0, Obstacle::Drawtube));

    // One that cuts the edge still leaves the middle of the field whole.
    const Traced narrow = TraceCase(kDrawtubeFirst);
    EXPECT_EQ(TracedIllumination(narrow.cut, 0.0, 0.0), 100);
    EXPECT_EQ(TracedIllumination(narrow.cut, 0.3 * narrow.edgeDeg * kDegree, 2.0), 100);
    EXPECT_FALSE(ProvedUncut(narrow.cut, narrow.edgeDeg * kDegree, 0.0, Obstacle::Drawtube));
    // A bore of nothing passes nothing.
    EXPECT_EQ(TracedIllumination(WithDrawtube(narrow.plain, 0.0, 190), 0.0, 0.0), 0);
}

// The widest ray over the field: the edge circle, then finer around its widest star, and the
// inside of the field; the largest of them, and that of the inside alone.
struct SampledWidest {
    double overField = 0, inside = 0;
};

SampledWidest SampleFieldWidest(const TraceDesign& design, double end, double fieldRadiusMm) {
    SampledWidest widest;
    const double edge = FieldAngleRadians(design.PrimaryFocal, fieldRadiusMm);
    const auto at = [&](double theta, double azimuth) {
        return test::SampleWidestRay(design, theta, azimuth, end, 160).value_or(0);
    };
    double bestAzimuth = 0, step = kPi / 36;
    for (int k = 0; k <= 36; ++k) {
        const double w = at(edge, step * k);
        if (w > widest.overField) widest.overField = w, bestAzimuth = step * k;
    }
    for (int round = 0; round < 2; ++round) {
        const double centre = bestAzimuth;
        step /= 8;
        for (int k = -8; k <= 8; ++k) {
            const double azimuth = std::clamp(centre + step * k, 0.0, kPi);
            const double w = at(edge, azimuth);
            if (w > widest.overField) widest.overField = w, bestAzimuth = azimuth;
        }
    }
    for (const double share : {0.0, 0.4, 0.7, 0.9})
        for (int k = 0; k <= 8; ++k)
            widest.inside = std::max(
                widest.inside,
                at(FieldAngleRadians(design.PrimaryFocal, share * fieldRadiusMm), kPi * k / 8));
    widest.overField = std::max(widest.overField, widest.inside);
    return widest;
}

// The order of the obstacles around a star's region, read by a sweep of 20 000 directions
// from a point inside it (each direction's limit found on its own), as ObstacleOrder names it.
std::string SweptBounds(const TraceDesign& design, double theta, double azimuth) {
    const BeamModel m(design, theta, azimuth);
    Point inside;
    if (!FindInside(m, inside)) return "none";
    const Region region(m, inside);
    std::string order;
    for (int i = 0; i < 20000; ++i) {
        const char letter = "RFTD"[static_cast<int>(region.LimitAt(2 * kPi * i / 20000))];
        if (order.empty() || order.back() != letter) order.push_back(letter);
    }
    if (order.size() > 1 && order.front() == order.back()) order.pop_back();
    std::string smallest = order;
    for (std::size_t k = 1; k < order.size(); ++k)
        smallest = std::min(smallest, order.substr(k) + order.substr(0, k));
    return smallest;
}

// The default design's 40/68 with a 2-inch drawtube (47.5 mm at 180 mm): along the azimuth 0 the
// drawtube starts to take light near 20.4 mm, the tube near 20.75, and near 22.9 the flat's cut
// lies wholly inside the drawtube's, so that the flat no longer bounds the region.
TEST(DrawtubeTrace, StarsNameTheObstaclesAroundTheirRegionInOrder) {
    const test::CalculerRun run = test::FinishedDesign();
    TraceDesign design = TraceDesignOf(run.state.DesignValues, run.state.DesignResults);
    design.Drawtube = DrawtubeOpening{47.5, 180};
    const auto theta = [&](double r) { return FieldAngleRadians(design.PrimaryFocal, r); };
    std::vector<std::string> seen;
    for (const double r : {15.0, 20.5, 21.0, 22.85, 22.95, 23.0})
        for (const double azimuth : {0.0, 1.0, 2.5}) {
            SCOPED_TRACE(std::to_string(r) + " mm, azimuth " + std::to_string(azimuth));
            const TracedStar star = TraceStar(design, theta(r), azimuth);
            EXPECT_EQ(star.percent, TracedIllumination(design, theta(r), azimuth));
            const std::string order = ObstacleOrder(star.edge);
            EXPECT_EQ(order, SweptBounds(design, theta(r), azimuth));
            if (azimuth == 0) seen.push_back(order);
        }
    // Along the azimuth 0: the flat alone, then the drawtube and the tube join it, then the
    // flat leaves.
    EXPECT_EQ(seen.front(), "FR");
    EXPECT_NE(seen.at(2).find('F'), std::string::npos);
    EXPECT_NE(seen.at(2).find('T'), std::string::npos);
    EXPECT_EQ(seen.back().find('F'), std::string::npos);
    // A star that every ray passes is proved so: no edge to name.
    const TracedStar whole = TraceStar(design, theta(5), 0);
    EXPECT_EQ(whole.percent, 100);
    EXPECT_TRUE(whole.edge.empty());
}

TEST(DrawtubeBore, NeededBoreIsTheWidestSampledRayRoundedUp) {
    struct Case {
        const char* name;
        std::map<Field, std::string> changes;
        double y;  // the eyepiece's focus from its shoulder
    };
    const std::vector<Case> cases{
        {"default, 12 mm, racked out by 'x'", {}, 0},
        {"default, 12 mm, racked out by 'x' + 25", {}, -25},
        {"30 mm: the flat and the tube cut", {{Field::EyepieceFocal, "30"}}, 0},
        {"f/3", {{Field::PrimaryFocal, "900"}, {Field::MinorAxis, "100"}, {Field::EyepieceFocal, "30"}}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const test::CalculerRun run = test::FinishedDesign(c.changes);
        const TraceDesign plain = TraceDesignOf(run.state.DesignValues, run.state.DesignResults);
        const double end = DrawtubeInnerEnd(run.state.DesignValues, c.y);
        const double radius =
            FieldRadiusMm(plain.PrimaryFocal, run.state.DesignResults.TrueField / 2 * kDegree);
        const std::optional<double> needed = TraceBoreNeeded(plain, end, radius, {});
        ASSERT_TRUE(needed);
        const SampledWidest sampled = SampleFieldWidest(plain, end, radius);
        // Rounded up to 0.01 mm: never below the widest sampled ray, at most 0.01 mm above the
        // traced one, which the sampling approaches to about a micrometre.
        EXPECT_GE(*needed, 2 * sampled.overField);
        EXPECT_LE(*needed, 2 * sampled.overField + 0.01 + 2e-3);
        EXPECT_EQ(*needed, std::round(*needed * 100) / 100);
        // The widest ray lies on the field's edge, not inside.
        EXPECT_LT(sampled.inside, sampled.overField);
        // A drawtube of that bore cuts none of the field's light; 0.1 mm less cuts some.
        const double edgeDeg = FieldAngleRadians(plain.PrimaryFocal, radius) / kDegree;
        const double uncut = TraceEdgeStatistics(plain, edgeDeg, {}).mean;
        EXPECT_NEAR(TraceEdgeStatistics(WithDrawtube(plain, *needed, end), edgeDeg, {}).mean, uncut,
                    1e-6);
        EXPECT_LT(TraceEdgeStatistics(WithDrawtube(plain, *needed - 0.1, end), edgeDeg, {}).mean,
                  uncut - 1e-6);
    }
}

TEST(Drawtube, RackedOutByTheTravelEachEyepieceNeeds) {
    // 'x' is 30 mm and C 160 mm in the default design.
    const test::CalculerRun run = test::FinishedDesign();
    const TDesignValues& v = run.state.DesignValues;
    EXPECT_EQ(DrawtubeInnerEnd(v, 40), 160);  // focus out of reach: racked in
    EXPECT_EQ(DrawtubeInnerEnd(v, 30), 160);  // at 'x': racked in
    EXPECT_EQ(DrawtubeInnerEnd(v, 30.5), 160);
    EXPECT_EQ(DrawtubeInnerEnd(v, 10), 180);  // racked out by 20 mm
    EXPECT_EQ(DrawtubeInnerEnd(v, 0), 190);   // the design's own eyepiece
    EXPECT_EQ(DrawtubeInnerEnd(v, -21), 211);

    // Each row of the table is traced with its own drawtube: a wide field, racked out less,
    // meets a wider beam and loses more.
    const std::vector<Eyepiece> set = {{"y above x", 30, 82, std::nullopt, 40},
                                       {"y at x", 30, 82, std::nullopt, 30},
                                       {"y below x", 30, 82, std::nullopt, 10}};
    const EyepieceTable table = CalculateEyepieceTable(run.state, set, std::nullopt, 47.5);
    ASSERT_EQ(table.rows.size(), 3u);
    const double expected[] = {160, 160, 180};
    const TraceDesign plain = TraceDesignOf(v, run.state.DesignResults);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(set[i].name);
        const EyepieceFigures& row = table.rows[i];
        ASSERT_TRUE(row.drawtubeEnd);
        EXPECT_EQ(*row.drawtubeEnd, expected[i]);
        const TraceDesign design = WithDrawtube(plain, 47.5, expected[i]);
        const EdgeStatistics edge = TraceEdgeStatistics(design, row.trueField / 2, {});
        EXPECT_EQ(row.edgeMean, edge.mean);
        EXPECT_EQ(row.edgeLeast, edge.least);
        EXPECT_EQ(row.fieldMean, *TraceFieldAreaMean(design, row.fieldRadiusMm, {}));
        ASSERT_TRUE(row.boreNeeded);
        EXPECT_EQ(*row.boreNeeded, *TraceBoreNeeded(plain, expected[i], row.fieldRadiusMm, {}));
    }
    EXPECT_EQ(table.rows[0].focus, FocusVerdict::TooFarIn);  // still impossible to focus
    EXPECT_GT(*table.rows[0].boreNeeded, *table.rows[2].boreNeeded);
    EXPECT_LT(table.rows[0].fieldMean, table.rows[2].fieldMean);
    // Without a bore the rows carry no drawtube.
    const EyepieceTable without = CalculateEyepieceTable(run.state, set, std::nullopt);
    EXPECT_FALSE(without.rows[0].drawtubeEnd);
    EXPECT_FALSE(without.rows[0].boreNeeded);
}

// (Its sentence: tests/drawing and tests/cli.)
TEST(Drawtube, ProtrusionIntoTheTube) {
    struct Case {
        const char* halfInner;
        const char* c;
        double protrusion;
    };
    const Case cases[] = {
        {"170", "160", 10},
        {"150.25", "150", 0.25},
        {"170", "170", 0},
        {"170", "180", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.halfInner) + " / " + c.c);
        TDesignValues v;
        v.TubeHalfInner = std::strtod(c.halfInner, nullptr);
        v.DistanceC = std::strtod(c.c, nullptr);
        EXPECT_EQ(DrawtubeProtrusion(v), c.protrusion);
    }
}

// ---- without a bore, as before ----------------------------------------------------------------

double Hex(const std::string& word) {
    return std::strtod(word.c_str(), nullptr);
}

// tests/fixtures/trace_without_drawtube.txt holds what the trace gave for some golden designs
// before the drawtube was added (its header says which figures); without a bore, integrated
// direction by direction as then (the trace's reference method), every one of them is the same
// to the bit.
TEST(Drawtube, WithoutABoreEveryFigureIsAsBefore) {
    std::ifstream in(ZYK_FIXTURES_DIR "/trace_without_drawtube.txt");
    ASSERT_TRUE(in);
    TraceDesign design;
    int line = 0, designs = 0, checked = 0;
    std::vector<std::string> words;
    FieldProfile profile;
    for (std::string text; std::getline(in, text);) {
        if (text.empty() || text[0] == '#') continue;
        std::istringstream split(text);
        words.assign(std::istream_iterator<std::string>(split), {});
        const std::string& kind = words[0];
        if (kind == "design") {
            line = std::stoi(words[1]);
            const test::CalculerRun run = test::FinishedDesign(test::GoldenTexts(line));
            design = TraceDesignOf(run.state.DesignValues, run.state.DesignResults);
            design.Method = TraceMethod::PerDirection;
            ++designs;
            continue;
        }
        SCOPED_TRACE("golden design " + std::to_string(line) + ", " + kind);
        if (kind == "star") {
            const double theta = Hex(words[1]), azimuth = Hex(words[2]);
            EXPECT_EQ(TracedIllumination(design, theta, azimuth), Hex(words[3]));
            EXPECT_EQ(ProvedUncut(design, theta, azimuth, Obstacle::Flat), words[4] == "1");
            EXPECT_EQ(ProvedUncut(design, theta, azimuth, Obstacle::Tube), words[5] == "1");
            checked += 3;
        } else if (kind == "profile") {
            profile = TraceProfile(design, Hex(words[1]), {}, 21);
            ASSERT_EQ(words.size(), 2 + 4 * profile.points.size());
            for (std::size_t k = 0; k < profile.points.size(); ++k) {
                const ProfilePoint& p = profile.points[k];
                EXPECT_EQ(p.angleDeg, Hex(words[2 + 4 * k]));
                EXPECT_EQ(p.openEnd, Hex(words[3 + 4 * k]));
                EXPECT_EQ(p.primary, Hex(words[4 + 4 * k]));
                EXPECT_EQ(p.across, Hex(words[5 + 4 * k]));
                checked += 4;
            }
        } else if (kind == "contours") {
            const FieldContours contours = TraceContours(design, profile, {});
            ASSERT_EQ(words.size(), 1 + 2 * contours.radii.size());
            for (std::size_t k = 0; k < contours.radii.size(); ++k) {
                EXPECT_EQ(contours.radii[k].found, words[1 + 2 * k] == "1");
                EXPECT_EQ(contours.radii[k].angleDeg, Hex(words[2 + 2 * k]));
                checked += 2;
            }
        } else if (kind == "map") {
            const FieldMap map = TraceFieldMap(design, std::stoi(words[1]), Hex(words[2]), {});
            ASSERT_EQ(words.size(), 3 + map.percent.size());
            for (std::size_t k = 0; k < map.percent.size(); ++k, ++checked)
                EXPECT_EQ(map.percent[k], Hex(words[3 + k]));
        } else if (kind == "area") {
            EXPECT_EQ(*TraceFieldAreaMean(design, Hex(words[1]), {}), Hex(words[2]));
            ++checked;
        }
    }
    EXPECT_EQ(designs, 10);
    EXPECT_GT(checked, 1000);
}

}  // namespace
}  // namespace zyk::analysis
