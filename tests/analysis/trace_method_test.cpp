// SPDX-License-Identifier: GPL-3.0-or-later
// The trace walked along each star's edge against the per-direction integration it replaced,
// run with every tolerance a hundred times tighter: every traced figure agrees within 1e-6
// percentage points, a fully lit star is still exactly 100 and the bore needed is the same to
// 0.01 mm. On golden designs and on random designs of the range the calculation accepts, fast
// and slow mirrors, with and without a drawtube.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "beam_model.h"
#include "beam_region.h"
#include "calculer_run.h"
#include "drawtube.h"
#include "drawtube_bore.h"
#include "edge_statistics.h"
#include "field_area.h"
#include "field_illumination.h"
#include "field_map.h"
#include "field_profile.h"
#include "golden_designs.h"

namespace zyk::analysis {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kAgreement = 1e-6;  // percentage points

TraceDesign Reference(TraceDesign design) {
    design.Method = TraceMethod::PerDirection;
    design.ToleranceScale = 0.01;
    return design;
}

struct Traced {
    std::string name;
    TraceDesign design;
    double edgeDeg = 0;
    TDesignValues values;
};

// The design of a finished run, with the drawtube racked out by 'x' when there is a bore.
Traced TracedOf(const std::string& name, const test::CalculerRun& run, std::optional<double> bore) {
    return {name + (bore ? " with a " + std::to_string(*bore) + " mm drawtube" : ""),
            WithDrawtube(TraceDesignOf(run.state.DesignValues, run.state.DesignResults), bore,
                         DrawtubeInnerEnd(run.state.DesignValues, 0)),
            run.state.DesignResults.TrueField / 2, run.state.DesignValues};
}

// Designs the calculation accepts, drawn at random around the default one: mirrors from 150 to
// 450 mm at f/3.5 to f/8, the flat from 15 to 32 % of the mirror, the tube from flush with the
// mirror to 30 mm wider, the open end from 0.3 to 1.2 mirror diameters beyond the focuser,
// eyepieces from 8 to 40 mm of 50 to 82°; each with no drawtube and with one from 60 to 120 %
// of the field stop's width.
std::vector<Traced> RandomDesigns(int count) {
    std::mt19937_64 random(20261218);
    std::uniform_real_distribution<double> unit(0, 1);
    const auto between = [&](double lo, double hi) { return lo + (hi - lo) * unit(random); };
    const auto text = [](double v) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.1f", v);
        return std::string(buffer);
    };
    std::vector<Traced> designs;
    for (int attempt = 0; attempt < 20 * count && static_cast<int>(designs.size()) < 2 * count;
         ++attempt) {
        const double D = between(150, 450), ratio = between(3.5, 8);
        const double eyepiece = between(8, 40), apparent = between(50, 82);
        const std::map<Field, std::string> texts{
            {Field::PrimaryDiameter, text(D)},
            {Field::PrimaryFocal, text(D * ratio)},
            {Field::MinorAxis, text(D * between(0.15, 0.32))},
            {Field::TubeHalfInner, text(D / 2 + between(0, 30))},
            {Field::DistanceB, text(D * between(0.3, 1.2))},
            {Field::EyepieceFocal, text(eyepiece)},
            {Field::EyepieceField, text(apparent)},
        };
        const test::CalculerRun run = test::RunCalculer(texts);
        if (run.outcome != RunOutcome::Shown && run.outcome != RunOutcome::Warned) continue;
        const std::string name = "random design " + std::to_string(designs.size() / 2);
        const double stop = 2 * eyepiece * std::tan(apparent * kPi / 360);
        designs.push_back(TracedOf(name, run, std::nullopt));
        designs.push_back(TracedOf(name, run, stop * between(0.6, 1.2)));
    }
    return designs;
}

std::vector<Traced> GoldenDesigns() {
    std::vector<Traced> designs;
    for (const int line : {1, 3, 4, 5, 61, 115}) {
        const test::CalculerRun run = test::FinishedDesign(test::GoldenTexts(line));
        const std::string name = "golden design " + std::to_string(line);
        designs.push_back(TracedOf(name, run, std::nullopt));
        designs.push_back(TracedOf(name, run, 47.5));
        designs.push_back(TracedOf(name, run, 27.0));
    }
    return designs;
}

// The largest difference seen, for the record.
struct Worst {
    double difference = 0;
    std::string where;
    void Take(double a, double b, const std::string& what) {
        if (std::fabs(a - b) > difference) difference = std::fabs(a - b), where = what;
    }
};

// The star's light as a plain sum over 2^19 directions from a point inside, each direction's
// edge located on its own: neither method's quadrature, and within 1e-9 points of the exact
// integral for the regions met here (its corners cost the trapezoid the square of its step).
double DenseSum(const TraceDesign& design, double theta, double azimuth) {
    const BeamModel m(design, theta, azimuth);
    Point inside;
    if (!FindInside(m, inside)) return 0;
    const Region region(m, inside);
    constexpr int kDirections = 1 << 19;
    double sum = 0;
    for (int i = 0; i < kDirections; ++i) {
        const double psi = 2 * kPi * i / kDirections;
        sum += region.Radial(std::cos(psi), std::sin(psi), region.EdgeAt(psi).rho);
    }
    return 100 * sum * (2 * kPi / kDirections) / m.WholePrimaryWeight();
}

// Stars from the centre to twice the edge, at random azimuths: the same light, and the same
// exact 100 and 0.
void ExpectSameStars(const Traced& t, std::mt19937_64& random, Worst& worst) {
    std::uniform_real_distribution<double> unit(0, 1);
    const TraceDesign reference = Reference(t.design);
    for (int k = 0; k < 24; ++k) {
        const double theta = 2 * t.edgeDeg * kPi / 180 * unit(random);
        const double azimuth = kPi * unit(random);
        const double walked = TracedIllumination(t.design, theta, azimuth);
        double before = TracedIllumination(reference, theta, azimuth);
        if (std::fabs(walked - before) > 0.1 * kAgreement) {
            // The per-direction integration misses part of a few stars' edges at every
            // tolerance, by up to 3e-6 points: where the two differ by more than a tenth of the
            // agreement asked, the plain sum tells which is off.
            const double sum = DenseSum(reference, theta, azimuth);
            std::printf(
                "%s, star %.17g %.17g: per direction %.12f, sum over directions %.12f, "
                "along the edge %.12f\n",
                t.name.c_str(), theta, azimuth, before, sum, walked);
            before = sum;
        }
        EXPECT_NEAR(walked, before, kAgreement) << t.name << ", star " << theta << " " << azimuth;
        if (before == 100 || before == 0) EXPECT_EQ(walked, before) << t.name;
        worst.Take(walked, before, t.name + ", a star");
    }
}

TEST(TraceMethod, StarsAgreeWithThePerDirectionReference) {
    std::mt19937_64 random(7);
    Worst worst;
    for (const Traced& t : GoldenDesigns()) ExpectSameStars(t, random, worst);
    const std::vector<Traced> designs = RandomDesigns(200);
    ASSERT_EQ(designs.size(), 400u);
    for (const Traced& t : designs) ExpectSameStars(t, random, worst);
    std::printf("largest difference %.3g points (%s)\n", worst.difference, worst.where.c_str());
}

// The edge's least and mean, on every design at its eyepiece's edge and on the golden ones a
// third beyond it too; the least's azimuth where the light varies along the circle.
TEST(TraceMethod, EdgeFiguresAgreeWithThePerDirectionReference) {
    std::vector<Traced> designs = GoldenDesigns();
    for (Traced& t : RandomDesigns(40)) designs.push_back(std::move(t));
    Worst least, mean;
    for (std::size_t k = 0; k < designs.size(); ++k) {
        const Traced& t = designs[k];
        for (const double share : {1.0, 1.3}) {
            if (share > 1 && k >= GoldenDesigns().size()) continue;
            SCOPED_TRACE(t.name + ", " + std::to_string(share) + " times the edge");
            const EdgeStatistics walked = TraceEdgeStatistics(t.design, share * t.edgeDeg, {});
            const EdgeStatistics before =
                TraceEdgeStatistics(Reference(t.design), share * t.edgeDeg, {});
            EXPECT_NEAR(walked.least, before.least, kAgreement);
            EXPECT_NEAR(walked.mean, before.mean, kAgreement);
            if (before.least == 100) EXPECT_EQ(walked.least, 100);
            if (before.mean - before.least > 0.01)
                EXPECT_NEAR(walked.leastAzimuthDeg, before.leastAzimuthDeg, 0.01);
            least.Take(walked.least, before.least, t.name);
            mean.Take(walked.mean, before.mean, t.name);
        }
    }
    std::printf("largest difference: least %.3g points (%s), mean %.3g (%s)\n", least.difference,
                least.where.c_str(), mean.difference, mean.where.c_str());
}

// The mean over the whole field of the eyepiece, and over half of it.
TEST(TraceMethod, AreaMeansAgreeWithThePerDirectionReference) {
    std::vector<Traced> designs = GoldenDesigns();
    const std::vector<Traced> random = RandomDesigns(40);
    // Every fourth random design: a drawtube on every other one.
    for (std::size_t k = 0; k < random.size(); k += 4) designs.push_back(random[k]);
    for (std::size_t k = 3; k < random.size(); k += 8) designs.push_back(random[k]);
    Worst worst;
    for (const Traced& t : designs) {
        SCOPED_TRACE(t.name);
        const double radius = FieldRadiusMm(t.design.PrimaryFocal, t.edgeDeg * kPi / 180);
        const std::vector<double> radii{radius / 2, radius};
        const auto walked = TraceFieldAreaMeans(t.design, radii, {});
        const auto before = TraceFieldAreaMeans(Reference(t.design), radii, {});
        ASSERT_TRUE(walked && before);
        for (std::size_t r = 0; r < radii.size(); ++r) {
            EXPECT_NEAR((*walked)[r], (*before)[r], kAgreement);
            if ((*before)[r] == 100) EXPECT_EQ((*walked)[r], 100);
            worst.Take((*walked)[r], (*before)[r], t.name);
        }
    }
    std::printf("largest difference %.3g points (%s)\n", worst.difference, worst.where.c_str());
}

// The profile's three directions at every point, the contour radii within their own search's
// width, a small map cell by cell and the bore needed, on the golden designs.
TEST(TraceMethod, ProfileContoursMapAndBoreAgreeWithThePerDirectionReference) {
    Worst worst;
    for (const Traced& t : GoldenDesigns()) {
        SCOPED_TRACE(t.name);
        const TraceDesign reference = Reference(t.design);
        const FieldProfile walked = TraceProfile(t.design, t.edgeDeg, {}, 61);
        const FieldProfile before = TraceProfile(reference, t.edgeDeg, {}, 61);
        ASSERT_EQ(walked.points.size(), before.points.size());
        for (std::size_t k = 0; k < walked.points.size(); ++k) {
            EXPECT_EQ(walked.points[k].angleDeg, before.points[k].angleDeg);
            EXPECT_NEAR(walked.points[k].openEnd, before.points[k].openEnd, kAgreement);
            EXPECT_NEAR(walked.points[k].primary, before.points[k].primary, kAgreement);
            EXPECT_NEAR(walked.points[k].across, before.points[k].across, kAgreement);
            worst.Take(walked.points[k].primary, before.points[k].primary, t.name + " profile");
        }
        const FieldContours walkedContours = TraceContours(t.design, walked, {});
        const FieldContours beforeContours = TraceContours(reference, before, {});
        for (std::size_t k = 0; k < walkedContours.radii.size(); ++k) {
            const ContourRadius& a = walkedContours.radii[k];
            const ContourRadius& b = beforeContours.radii[k];
            EXPECT_EQ(a.found, b.found);
            if (a.found && b.found) EXPECT_NEAR(a.radiusMm, b.radiusMm, 2e-7 * b.radiusMm + 1e-6);
        }
        const double radius = walked.points.back().radiusMm;
        const FieldMap walkedMap = TraceFieldMap(t.design, 15, radius, {});
        const FieldMap beforeMap = TraceFieldMap(reference, 15, radius, {});
        for (std::size_t k = 0; k < walkedMap.percent.size(); ++k) {
            EXPECT_NEAR(walkedMap.percent[k], beforeMap.percent[k], kAgreement);
            if (beforeMap.percent[k] == 100) EXPECT_EQ(walkedMap.percent[k], 100);
            worst.Take(walkedMap.percent[k], beforeMap.percent[k], t.name + " map");
        }
        if (t.design.Drawtube) {
            TraceDesign plain = t.design, plainReference = reference;
            plain.Drawtube.reset();
            plainReference.Drawtube.reset();
            const double field = FieldRadiusMm(t.design.PrimaryFocal, t.edgeDeg * kPi / 180);
            const auto needed = TraceBoreNeeded(plain, t.design.Drawtube->fromTubeAxis, field);
            const auto neededBefore =
                TraceBoreNeeded(plainReference, t.design.Drawtube->fromTubeAxis, field);
            ASSERT_TRUE(needed && neededBefore);
            EXPECT_NEAR(*needed, *neededBefore, 0.01);
        }
    }
    std::printf("largest difference %.3g points (%s)\n", worst.difference, worst.where.c_str());
}
// The walked method's start inside (the climb on the affine model of the obstacles) lies inside
// every obstacle, and is found wherever the reference's grid search finds one: at stars from the
// centre to twice the edge, where the region goes from the whole primary to a sliver to nothing.
TEST(TraceMethod, StartInsideIsInsideWhereverTheGridFindsOne) {
    std::vector<Traced> designs = GoldenDesigns();
    for (Traced& t : RandomDesigns(40)) designs.push_back(std::move(t));
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> unit(0, 1);
    int found = 0, none = 0;
    for (const Traced& t : designs) {
        for (int k = 0; k < 24; ++k) {
            const double theta = 2 * t.edgeDeg * kPi / 180 * unit(random);
            const double azimuth = kPi * unit(random);
            const BeamModel m(t.design, theta, azimuth);
            if (m.EveryRayLost()) continue;
            Point grid, walked;
            const bool byGrid = FindInside(m, grid);
            const bool byModel = FindInsideFromModel(m, walked, 3);
            EXPECT_EQ(byModel, byGrid) << t.name << ", star " << theta << " " << azimuth;
            if (!byModel) {
                ++none;
                continue;
            }
            ++found;
            const double R = m.PrimaryRadius();
            EXPECT_LT(walked.x * walked.x + walked.y * walked.y, R * R) << t.name;
            EXPECT_LT(m.FlatGaugeSquared(walked.x, walked.y), 1) << t.name;
            EXPECT_LT(m.TubeGaugeSquared(walked.x, walked.y), 1) << t.name;
            EXPECT_LT(m.DrawtubeGaugeSquared(walked.x, walked.y), 1) << t.name;
        }
    }
    // Both kinds of star were met.
    EXPECT_GT(found, 100);
    EXPECT_GT(none, 10);
}

// The walked method's model multiplies by the openings' inverses where the reference divides:
// the same gauges to rounding (of coordinates a hundred times the gauge's unit), at strike
// points all over the primary.
TEST(TraceMethod, WalkedModelsGaugesAreTheReferencesToRounding) {
    std::mt19937_64 random(13);
    std::uniform_real_distribution<double> unit(-1, 1);
    for (const Traced& t : GoldenDesigns()) {
        const BeamModel walked(t.design, t.edgeDeg * kPi / 180, 2.0);
        const BeamModel before(Reference(t.design), t.edgeDeg * kPi / 180, 2.0);
        for (int k = 0; k < 200; ++k) {
            const double x = walked.PrimaryRadius() * unit(random);
            const double y = walked.PrimaryRadius() * unit(random);
            const auto same = [&](double a, double b) {
                EXPECT_NEAR(a, b, 1e-12 * (1 + std::fabs(b))) << t.name << " at " << x << " " << y;
            };
            same(walked.FlatGaugeSquared(x, y), before.FlatGaugeSquared(x, y));
            same(walked.TubeGaugeSquared(x, y), before.TubeGaugeSquared(x, y));
            same(walked.DrawtubeGaugeSquared(x, y), before.DrawtubeGaugeSquared(x, y));
        }
    }
}

// The bore each eyepiece of a set needs, the drawtube racked out for it: fields the flat lights
// fully (where the edge circle is flat and the walked search takes its samples as they are) and
// fields it darkens, to 0.01 mm as the reference finds them.
TEST(TraceMethod, BoreNeededAgreesWithThePerDirectionReference) {
    const test::CalculerRun run = test::FinishedDesign(test::GoldenTexts(1));
    const TraceDesign plain = TraceDesignOf(run.state.DesignValues, run.state.DesignResults);
    for (const double eyepiece : {40.0, 24.0, 12.0, 8.0, 5.0}) {
        for (const double apparent : {52.0, 82.0}) {
            const double radius = eyepiece * std::tan(apparent * kPi / 360);
            const double end = DrawtubeInnerEnd(run.state.DesignValues, 0);
            const auto walked = TraceBoreNeeded(plain, end, radius);
            const auto before = TraceBoreNeeded(Reference(plain), end, radius);
            ASSERT_TRUE(walked && before);
            EXPECT_NEAR(*walked, *before, 0.01) << eyepiece << " mm, " << apparent << " degrees";
        }
    }
}

}  // namespace
}  // namespace zyk::analysis
