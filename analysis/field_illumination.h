// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The share of a star's light that reaches the eyepiece, by an exact ray trace of the model in
// beam_model.h, in percent of the light of the whole unobstructed primary.

#include <array>
#include <cstddef>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "trace_design.h"

namespace zyk::analysis {

// Where the star's image moves in the focal plane, from the field's centre (named in
// words/direction_words.h).
enum class Direction {
    OpenEnd,  // along the tube's axis towards its open end
    Primary,  // along the tube's axis towards the primary
    Across,   // across the tube; both sides alike
};

// The three directions in the order of Direction, each with its azimuth in the unfolded focal
// plane, as the trace, the window, the map and zyk-calc use them.
struct DirectionEntry {
    Direction direction;
    double azimuthRadians;
};
inline constexpr std::array<DirectionEntry, 3> kDirections{{
    {Direction::OpenEnd, 0},
    {Direction::Primary, std::numbers::pi},
    {Direction::Across, std::numbers::pi / 2},
}};

constexpr const DirectionEntry& EntryOf(Direction direction) {
    return kDirections[static_cast<std::size_t>(direction)];
}
constexpr double AzimuthOf(Direction direction) {
    return EntryOf(direction).azimuthRadians;
}

inline constexpr double kDegree = 3.14159265358979323846 / 180;  // radians

// The field radius in the focal plane of a star thetaRadians from the axis, F tan theta, and
// the angle of a field radius.
double FieldRadiusMm(double focal, double thetaRadians);
double FieldAngleRadians(double focal, double radiusMm);

// Exactly 100 when every counted ray is proved to pass, exactly 0 when none is proved or found
// to pass; otherwise within about 1e-7 percentage points of the model's exact value. The azimuth is
// that of the unfolded image: F tan theta (cos azimuth, sin azimuth), with +x towards the tube's
// open end. Results for azimuth and -azimuth are identical. Throws ETraceError for a design the
// trace cannot hold.
double TracedIllumination(const TraceDesign& design, double thetaRadians, double azimuthRadians);
double TracedIllumination(const TraceDesign& design, double thetaRadians, Direction direction);

// TracedIllumination's figure (the same to the bit) and the obstacle that bounds the star's
// surviving region in every direction the trace walked around it, from a point inside: 'R' the
// primary's rim, 'F' the flat, 'T' the tube, 'D' the drawtube. No directions for a star that is
// not integrated (proved fully lit or dark, or with no passing ray found).
struct TracedStar {
    double percent = 0;
    std::vector<std::pair<double, char>> edge;  // direction (radians), obstacle
};
TracedStar TraceStar(const TraceDesign& design, double thetaRadians, double azimuthRadians);

// The order in which the obstacles bound the region around its edge, each run as one letter, the
// round closed and read from its alphabetically smallest rotation (so that it does not depend on
// where the walk started); empty for no directions. Where this order changes as the star moves,
// an edge leaves the region or two edges' corner crosses a third: the light bends there.
std::string ObstacleOrder(std::vector<std::pair<double, char>> edge);

// Whether the trace proves that this obstacle alone stops no counted ray of that star (the
// primary's own rim always bounds the beam), as it proves full light for TracedIllumination.
// Where an obstacle starts to cut, the light bends.
enum class Obstacle { Flat, Tube, Drawtube };
// Whether the trace proves every counted ray of that star to pass: TracedIllumination is then
// exactly 100. (A star it does not prove may still integrate to 100 within its accuracy.)
bool ProvedFullyLit(const TraceDesign& design, double thetaRadians, double azimuthRadians);

// How far the star stays from being cut by that obstacle (by any, for nothing), in shares of
// the opening's size (RimClearance in beam_proofs.h): positive where it cuts nothing, through 0
// smoothly where it starts to; -1 where every ray is lost.
double UncutClearance(const TraceDesign& design, double thetaRadians, double azimuthRadians,
                      std::optional<Obstacle> obstacle = std::nullopt);
bool ProvedUncut(const TraceDesign& design, double thetaRadians, double azimuthRadians,
                 Obstacle obstacle);

}  // namespace zyk::analysis
