// SPDX-License-Identifier: GPL-3.0-or-later
// The eyepiece table: the panel's figures against runs with each eyepiece typed in, the traced
// figures against plain dense sampling, the focus, the losses.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "calculation.h"
#include "calculer_run.h"
#include "eyepiece_table.h"
#include "panel_figures.h"
#include "field_area.h"
#include "field_illumination.h"
#include "gauss_kronrod.h"
#include "golden_designs.h"
#include "number_text.h"
#include "trace_design.h"

namespace zyk::analysis {
namespace {

using test::CalculerRun;
using test::GoldenTexts;
using test::RunCalculer;

std::string Text(double value) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

// The panel's figures for an eyepiece that is not typed in are those of a run where it is.
TEST(EyepieceTable, PanelFiguresEqualRunsWithEachEyepieceTypedInOnGoldenDesigns) {
    const std::vector<std::string> designs = test::GoldenDesignLines();
    ASSERT_GT(designs.size(), 100u);
    const std::vector<std::pair<double, double>> set = {{4.7, 82}, {9, 52},  {12, 82}, {17.3, 68},
                                                        {25, 50},  {32, 52}, {40, 82}, {31, 100}};
    int compared = 0, vignetted = 0;
    for (std::size_t d = 0; d < designs.size(); d += 6) {
        SCOPED_TRACE("design " + std::to_string(d + 1) + ": " + designs[d]);
        const CalculerRun finished = RunCalculer(GoldenTexts(designs[d]));
        if (!finished.Completed()) continue;
        for (const auto& [focal, field] : set) {
            Eyepiece eyepiece;
            eyepiece.focal = focal;
            eyepiece.apparentField = field;
            const EyepieceFigures row = PanelFigures(finished.state, eyepiece, std::nullopt);

            std::map<Field, std::string> typed = GoldenTexts(designs[d]);
            typed[Field::EyepieceFocal] = Text(focal);
            typed[Field::EyepieceField] = Text(field);
            const CalculerRun reference = RunCalculer(typed);
            ASSERT_TRUE(reference.Completed());
            const TDesignResults& r = reference.state.DesignResults;
            EXPECT_EQ(row.magnification, r.Magnification) << focal;
            EXPECT_EQ(row.trueField, r.TrueField) << focal;
            ASSERT_TRUE(row.panelEdge) << focal;
            EXPECT_EQ(*row.panelEdge, r.EdgeIllumination) << focal;
            EXPECT_EQ(IlluminationText(*row.panelEdge, '.'), reference.Line(Caption::EdgeIllumination))
                << focal;
            const long double D = reference.state.DesignValues.PrimaryDiameter;
            EXPECT_EQ(row.exitPupil, static_cast<double>(D / r.Magnification)) << focal;
            ++compared;
            if (r.EdgeIllumination > 0 && r.EdgeIllumination < 100) ++vignetted;
        }
    }
    // The sample must reach the panel's partial lighting, not only 100 % and "< 50%".
    EXPECT_GT(compared, 100);
    EXPECT_GT(vignetted, 10);
}

// A field stop defines the true field, 2 atan(d / 2F), and the field's radius, d / 2.
TEST(EyepieceTable, FieldStopDefinesTheTrueFieldAndTheRadius) {
    const CalculerRun finished = RunCalculer();
    Eyepiece eyepiece;
    eyepiece.focal = 24;
    eyepiece.apparentField = 68;
    eyepiece.fieldStop = 25;
    const EyepieceFigures row = PanelFigures(finished.state, eyepiece, std::nullopt);
    EXPECT_EQ(row.fieldRadiusMm, 12.5);
    EXPECT_NEAR(row.trueField, 2 * std::atan(25.0 / 3000) * 180 / std::numbers::pi, 1e-13);
    // The stop's field is not the apparent field's: 68° / 62.5 = 1.088°.
    EXPECT_GT(std::fabs(row.trueField - 1.088), 0.05);
    // The panel's light at that field: a design whose eyepiece shows the same true field.
    // An apparent field whose quotient by the magnification (62.5) is that true field.
    double apparent = row.trueField * 62.5;
    for (int k = 0; k < 8 && static_cast<double>(apparent / 62.5L) != row.trueField; ++k)
        apparent = std::nextafter(
            apparent, static_cast<double>(apparent / 62.5L) < row.trueField ? 1e300 : 0.0);
    std::map<Field, std::string> typed = {{Field::EyepieceFocal, "24"},
                                          {Field::EyepieceField, Text(apparent)}};
    const CalculerRun reference = RunCalculer(typed);
    ASSERT_TRUE(reference.Completed());
    ASSERT_EQ(reference.state.DesignResults.TrueField, row.trueField);
    EXPECT_EQ(*row.panelEdge, reference.state.DesignResults.EdgeIllumination);
    EXPECT_EQ(IlluminationText(*row.panelEdge, '.'), reference.Line(Caption::EdgeIllumination));
}

struct FocusCase {
    const char* name;
    double y;
    std::optional<double> travel;
    double needed;
    FocusVerdict verdict;
};

// 'x' is 30 mm in the default design.
TEST(EyepieceTable, FocusAgainstTheRackedInFocuserAndItsTravel) {
    const CalculerRun finished = RunCalculer();
    const FocusCase cases[] = {
        {"y above x: below the racked-in focuser", 32.5, std::nullopt, -2.5,
         FocusVerdict::TooFarIn},
        {"y above x, travel known", 32.5, 50, -2.5, FocusVerdict::TooFarIn},
        {"y at x", 30, std::nullopt, 0, FocusVerdict::Unknown},
        {"y at x, no travel at all", 30, 0, 0, FocusVerdict::Ok},
        {"y below x", 10, std::nullopt, 20, FocusVerdict::Unknown},
        {"y below x, within the travel", 10, 20, 20, FocusVerdict::Ok},
        {"beyond the travel", 10, 19.9, 20, FocusVerdict::TooFarOut},
        {"negative y", -25, 50, 55, FocusVerdict::TooFarOut},
    };
    for (const FocusCase& c : cases) {
        SCOPED_TRACE(c.name);
        Eyepiece eyepiece{"", 12, 82, std::nullopt, c.y};
        const EyepieceFigures row = PanelFigures(finished.state, eyepiece, c.travel);
        EXPECT_EQ(row.travelNeeded, c.needed);
        EXPECT_EQ(row.focus, c.verdict);
    }
    EXPECT_EQ(FocusVerdictName(FocusVerdict::Unknown), std::nullopt);
    EXPECT_EQ(FocusVerdictName(FocusVerdict::TooFarIn), "too-far-in");
}

// For y = -25 mm the travel is the panel's "Distance (D.) de réglage maxi.", bit for bit.
TEST(EyepieceTable, TravelForYMinus25IsThePanelsMaximumDistance) {
    for (const char* x : {"30", "0", "17.3", "0.1", "55.5", "1e-7"}) {
        SCOPED_TRACE(x);
        const CalculerRun run = RunCalculer({{Field::FocusMargin, x}});
        ASSERT_EQ(run.outcome, RunOutcome::Shown);
        const CalculationState& state = run.state;
        Eyepiece eyepiece{"", 12, 82, std::nullopt, -25};
        const EyepieceFigures row = PanelFigures(state, eyepiece, std::nullopt);
        EXPECT_EQ(
            row.travelNeeded,
            static_cast<double>(static_cast<long double>(state.DesignValues.FocusMargin) + 25));
        EXPECT_EQ(Fixed(row.travelNeeded, 1, '.') + " mm", run.Line(Caption::FocusTravel));
    }
}

TEST(EyepieceTable, LossInMagnitudes) {
    EXPECT_EQ(LossMagnitudes(0), std::nullopt);
    ASSERT_TRUE(LossMagnitudes(100));
    EXPECT_EQ(*LossMagnitudes(100), 0.0);
    EXPECT_FALSE(std::signbit(*LossMagnitudes(100)));
    EXPECT_DOUBLE_EQ(*LossMagnitudes(10), 2.5);
    EXPECT_DOUBLE_EQ(*LossMagnitudes(1), 5);
    EXPECT_NEAR(*LossMagnitudes(50), 0.752574989, 1e-9);  // 2.5 log10 2
}

// Plain sampling of the same trace: the least by a fine scan of the azimuth, the means by the
// midpoint rule, over the azimuth and over the disk in rings.
struct Sampled {
    double least = 1e300, leastAzimuthDeg = 0, edgeMean = 0, areaMean = 0;
};

Sampled SampleField(const TraceDesign& design, double edgeDeg, double radiusMm) {
    Sampled s;
    const double theta = edgeDeg * std::numbers::pi / 180;
    constexpr int kAzimuths = 1440;
    for (int k = 0; k <= kAzimuths; ++k) {
        const double azimuth = std::numbers::pi * k / kAzimuths;
        const double light = TracedIllumination(design, theta, azimuth);
        if (light < s.least) s.least = light, s.leastAzimuthDeg = 180.0 * k / kAzimuths;
        // Trapezoid over [0, pi].
        s.edgeMean += (k == 0 || k == kAzimuths ? 0.5 : 1.0) * light / kAzimuths;
    }
    constexpr int kRings = 60, kRingAzimuths = 72;
    double sum = 0, weight = 0;
    for (int i = 0; i < kRings; ++i) {
        const double r = radiusMm * (i + 0.5) / kRings;
        const double t = std::atan(r / design.PrimaryFocal);
        for (int k = 0; k < kRingAzimuths; ++k) {
            const double azimuth = std::numbers::pi * (k + 0.5) / kRingAzimuths;
            sum += r * TracedIllumination(design, t, azimuth);
            weight += r;
        }
    }
    s.areaMean = sum / weight;
    return s;
}

TEST(EyepieceTable, TracedFiguresAgreeWithPlainSampling) {
    const CalculerRun finished = RunCalculer();
    std::vector<Eyepiece> set = {{"12", 12, 82, std::nullopt, 0},
                                 {"40", 40, 82, std::nullopt, 0},
                                 {"stop", 30, 70, 40.0, 0}};
    const EyepieceTable table = CalculateEyepieceTable(finished.state, set, std::nullopt);
    ASSERT_FALSE(table.cancelled);
    ASSERT_EQ(table.rows.size(), set.size());
    const TraceDesign design =
        TraceDesignOf(finished.state.DesignValues, finished.state.DesignResults);
    for (const EyepieceFigures& row : table.rows) {
        SCOPED_TRACE(row.eyepiece.name);
        const Sampled s = SampleField(design, row.trueField / 2, row.fieldRadiusMm);
        // The least is found by refinement: never above the scan's, and close to it.
        EXPECT_LE(row.edgeLeast, s.least + 1e-9);
        EXPECT_NEAR(row.edgeLeast, s.least, 0.01);
        if (s.least < 99.9) {
            // Both sides of the tube's axis light alike: compare the azimuth on [0, 180].
            EXPECT_NEAR(row.edgeLeastAzimuthDeg, s.leastAzimuthDeg, 1.0);
        }
        EXPECT_NEAR(row.edgeMean, s.edgeMean, 0.005);
        EXPECT_NEAR(row.fieldMean, s.areaMean, 0.02);
        EXPECT_GE(row.fieldMean, row.edgeMean - 1e-9);  // the light falls towards the edge
        ASSERT_TRUE(row.edgeLossMag);
        EXPECT_NEAR(*row.edgeLossMag, -2.5 * std::log10(row.edgeLeast / 100), 1e-12);
    }
    // The wide eyepieces reach the vignetted part of the field.
    EXPECT_LT(table.rows[1].edgeLeast, 99);
    EXPECT_LT(table.rows[1].fieldMean, 99.9);
}

// One integration split at several radii gives each disk's mean as its own integration does.
TEST(EyepieceTable, SharedIntegrationGivesEachDisksMean) {
    const CalculerRun finished = RunCalculer();
    const TraceDesign design =
        TraceDesignOf(finished.state.DesignValues, finished.state.DesignResults);
    const std::vector<double> radii = {24.0, 8.0, 0.0, 17.5, 24.0};
    const auto shared = TraceFieldAreaMeans(design, radii, {});
    ASSERT_TRUE(shared);
    ASSERT_EQ(shared->size(), radii.size());
    for (std::size_t i = 0; i < radii.size(); ++i) {
        SCOPED_TRACE(radii[i]);
        const auto alone = TraceFieldAreaMean(design, radii[i], {});
        ASSERT_TRUE(alone);
        EXPECT_NEAR((*shared)[i], *alone, 1e-6);
    }
    EXPECT_EQ((*shared)[0], (*shared)[4]);
    EXPECT_EQ((*shared)[2], 100.0);  // the centre of the field is fully lit
    EXPECT_LT((*shared)[0], 99.9);   // the widest disk reaches the dimmed edge
}

// The disk's mean by the nested integration the table once used, a separate path: adaptive
// Gauss-Kronrod over the radius (eighths to start) of 2 r times the azimuth's adaptive mean,
// with no light taken as 100 unless traced so. At 1e-4 points per piece it stays within about
// 1e-6 points of runs a hundred times tighter.
double NestedAreaMean(const TraceDesign& design, double radiusMm) {
    struct Piece {
        double a, b;
    };
    std::vector<Piece> open;
    for (int j = 0; j < 8; ++j) open.push_back({radiusMm * j / 8, radiusMm * (j + 1) / 8});
    double integral = 0;
    for (int round = 0; !open.empty(); ++round) {
        std::vector<Piece> refine;
        for (const Piece& p : open) {
            const KronrodSums sums = SumKronrod([&](int i) {
                const double r = KronrodNode(p.a, p.b, i);
                return 2 * r *
                       TraceAzimuthMean(design, FieldAngleRadians(design.PrimaryFocal, r), 1e-4);
            });
            const double half = 0.5 * (p.b - p.a);
            if (round >= 13 ||
                std::fabs(sums.kronrod - sums.gauss) * half <= 1e-4 * (p.b - p.a) * radiusMm) {
                integral += sums.kronrod * half;
            } else {
                refine.push_back({p.a, 0.5 * (p.a + p.b)});
                refine.push_back({0.5 * (p.a + p.b), p.b});
            }
        }
        open = std::move(refine);
    }
    return integral / (radiusMm * radiusMm);
}

// The area mean within 1e-4 percentage points of the nested integration, on designs of several
// sizes; on the default design the tube cuts too, beyond 20.7 mm from the centre.
TEST(EyepieceTable, AreaMeanAgreesWithNestedIntegration) {
    const std::vector<std::string> golden = test::GoldenDesignLines();
    struct Case {
        std::size_t line;  // in the golden designs
        std::vector<double> radiiMm;
    };
    const std::vector<Case> cases = {
        {0, {23.0, 17.17, 12.17, 8.6}},
        {2, {25.0, 14.0}},
        {10, {60.0, 30.0}},
        {11, {40.0, 20.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(golden.at(c.line));
        const CalculerRun finished = RunCalculer(GoldenTexts(golden.at(c.line)));
        ASSERT_TRUE(finished.Completed());
        const TraceDesign design =
            TraceDesignOf(finished.state.DesignValues, finished.state.DesignResults);
        const auto means = TraceFieldAreaMeans(design, c.radiiMm, {});
        ASSERT_TRUE(means);
        bool dimmed = false;
        for (std::size_t i = 0; i < c.radiiMm.size(); ++i) {
            SCOPED_TRACE(c.radiiMm[i]);
            const double nested = NestedAreaMean(design, c.radiiMm[i]);
            EXPECT_NEAR((*means)[i], nested, 1e-4);
            dimmed = dimmed || nested < 99;
        }
        EXPECT_TRUE(dimmed);  // each case reaches the dimmed part of its field
    }
}

// The table does not depend on the number of threads.
// With a drawtube the light along an azimuth bends where an obstacle leaves the region or two
// edges' corner crosses a third: on the default design the 40/68's 2-inch drawtube (47.5 mm at
// 180 mm) swallows the flat's cut near 22.9 mm from the centre, inside the field's last 0.1 mm.
// The mean, split at those places, agrees with the nested integration, which knows none of them.
TEST(EyepieceTable, AreaMeanWithADrawtubeAgreesWithNestedIntegration) {
    const CalculerRun finished = RunCalculer({});
    ASSERT_TRUE(finished.Completed());
    TraceDesign design = TraceDesignOf(finished.state.DesignValues, finished.state.DesignResults);
    design.Drawtube = DrawtubeOpening{47.5, 180};
    const auto mean = TraceFieldAreaMean(design, 23.0, {});
    ASSERT_TRUE(mean);
    EXPECT_NEAR(*mean, NestedAreaMean(design, 23.0), 1e-4);
    EXPECT_LT(*mean, 90);  // the drawtube takes light the flat and the tube leave (91.2 %)
}

TEST(EyepieceTable, SameFiguresOnOneThreadAndOnAll) {
    const CalculerRun finished = RunCalculer({{Field::EyepieceFocal, "40"}});
    const std::vector<Eyepiece> set = {{"40", 40, 82, std::nullopt, 0}};
    const EyepieceTable one = CalculateEyepieceTable(finished.state, set, 50, {.threads = 1});
    const EyepieceTable all = CalculateEyepieceTable(finished.state, set, 50, {.threads = 3});
    ASSERT_EQ(one.rows.size(), 1u);
    ASSERT_EQ(all.rows.size(), 1u);
    EXPECT_EQ(one.rows[0].fieldMean, all.rows[0].fieldMean);
    EXPECT_EQ(one.rows[0].edgeLeast, all.rows[0].edgeLeast);
    EXPECT_EQ(one.rows[0].edgeMean, all.rows[0].edgeMean);
}

// The traces follow stars under 90° from the axis: an eyepiece whose true field on the design
// reaches 180° is off the sky, and one whose figures overflow cannot be weighed (its words:
// tests/words/trace_words_test.cpp). On the default design (F = 1500 mm) a 1500 mm eyepiece
// magnifies once, so its true field is its apparent field.
TEST(EyepieceTable, AnEyepieceOffTheSkyIsToldFromOneBeyondANumber) {
    const CalculerRun finished = RunCalculer();
    ASSERT_EQ(finished.state.DesignValues.PrimaryFocal, 1500);
    const TDesignValues& v = finished.state.DesignValues;
    enum class Why { Traced, OffTheSky, Overflow };
    const struct {
        Eyepiece eyepiece;
        Why why;
    } cases[] = {
        {{"12/82", 12, 82, std::nullopt, 0}, Why::Traced},
        {{"2147483648/82", 2147483648.0, 82, std::nullopt, 0}, Why::OffTheSky},
        {{"x1 à 180°", 1500, 180, std::nullopt, 0}, Why::OffTheSky},
        {{"x1 à 179°", 1500, 179, std::nullopt, 0}, Why::Traced},
        {{"", 5000, 100, std::nullopt, 0}, Why::OffTheSky},
        // A stop gives 2 atan(d / 2F): under 180° for any size, until rounding makes it 180°.
        {{"grand diaphragme", 24, 68, 1e300, 0}, Why::OffTheSky},
        {{"diaphragme", 24, 68, 1e5, 0}, Why::Traced},
        // Figures beyond a double: said so, not thrown.
        {{"minuscule", 1e-310, 82, std::nullopt, 0}, Why::Overflow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.eyepiece.name);
        const std::optional<OffTheSky> why = FieldOffTheSky(v, c.eyepiece);
        if (c.why == Why::Traced) {
            EXPECT_FALSE(why);
            continue;
        }
        ASSERT_TRUE(why);
        EXPECT_EQ(why->mathError.has_value(), c.why == Why::Overflow);
        if (why->mathError)
            EXPECT_STREQ(why->mathError->what(), "Débordement en virgule flottante");
    }
}

// An eyepiece off the sky keeps its row, untraced, with its reason and its focus; the others'
// figures are those of the set without it.
TEST(EyepieceTable, AnEyepieceOffTheSkyIsLeftOutOfTheTraces) {
    const CalculerRun finished = RunCalculer();
    const Eyepiece wide{"24", 24, 68, std::nullopt, 0}, narrow{"9", 9, 52, 12.0, 5};
    const Eyepiece off{"2147483648/82", 2147483648.0, 82, std::nullopt, -25};
    const EyepieceTable with = CalculateEyepieceTable(finished.state, {wide, off, narrow}, 40);
    const EyepieceTable without = CalculateEyepieceTable(finished.state, {wide, narrow}, 40);
    ASSERT_EQ(with.rows.size(), 3u);
    ASSERT_EQ(without.rows.size(), 2u);
    const EyepieceFigures& refused = with.rows[1];
    ASSERT_TRUE(refused.offTheSky);
    ASSERT_TRUE(FieldOffTheSky(finished.state.DesignValues, off));
    EXPECT_FALSE(refused.offTheSky->mathError);
    EXPECT_EQ(refused.fieldMean, 0);
    EXPECT_EQ(refused.edgeLeast, 0);
    EXPECT_FALSE(refused.edgeLossMag);
    // 'x' is 30 mm: y = -25 needs 55 mm, beyond a 40 mm travel.
    EXPECT_EQ(refused.travelNeeded, 55);
    EXPECT_EQ(refused.focus, FocusVerdict::TooFarOut);
    for (std::size_t i = 0; i < 2; ++i) {
        const EyepieceFigures& a = with.rows[i == 0 ? 0 : 2];
        const EyepieceFigures& b = without.rows[i];
        SCOPED_TRACE(b.eyepiece.name);
        EXPECT_FALSE(a.offTheSky);
        EXPECT_EQ(a.fieldMean, b.fieldMean);
        EXPECT_EQ(a.edgeLeast, b.edgeLeast);
        EXPECT_EQ(a.edgeMean, b.edgeMean);
        EXPECT_EQ(a.panelEdge, b.panelEdge);
    }
    // Near the limit the traces still follow the field, to the edge of the sky.
    const EyepieceTable wideOpen = CalculateEyepieceTable(
        finished.state, {{"x1 à 179°", 1500, 179, std::nullopt, 0}}, std::nullopt);
    ASSERT_EQ(wideOpen.rows.size(), 1u);
    EXPECT_FALSE(wideOpen.rows[0].offTheSky);
    EXPECT_LT(wideOpen.rows[0].fieldMean, 1);
}

TEST(EyepieceTable, StopsWhenAsked) {
    const CalculerRun finished = RunCalculer({{Field::EyepieceFocal, "40"}});
    const std::atomic<bool> stop{true};
    const EyepieceTable table = CalculateEyepieceTable(
        finished.state, {{"40", 40, 82, std::nullopt, 0}}, std::nullopt, {.stop = &stop});
    EXPECT_TRUE(table.cancelled);
}

}  // namespace
}  // namespace zyk::analysis
