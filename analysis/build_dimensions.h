// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lengths a maker measures to build the design, from a finished calculation: where the
// focuser's hole goes, where the flat's centre sits, how long the tube is. Millimetres, each
// worked out in extended precision from the records and stored as a double.

#include <optional>
#include <vector>

#include "calculation_state.h"

namespace zyk::analysis {

struct BuildDimensions {
    double vertexToFocuserAxis = 0;              // F - A
    std::optional<double> focuserAxisToTubeEnd;  // B, when B >= 0
    std::optional<double> focuserAxisToBaffle;   // -B, when B < 0 (the baffle is on the
                                                 // primary's side of the focuser's axis)
    std::optional<double> vertexToTubeEnd;       // (F - A) + B, when B >= 0
    std::optional<double> vertexToBaffle;        // (F - A) + B, when B < 0
    double flatCentreTowardsPrimary = 0;         // the panel's offset
    double flatCentreAwayFromFocuser = 0;        // the same offset, across
    std::optional<double> flatCentreToTubeEnd;   // B + offset, when B >= 0
    double focalPlaneFromTubeAxis = 0;           // A
    double tubeOuterDiameter = 0;                // (inner half + wall) x 2
    double flatMajorAxis = 0;                    // the panel's major axis
};

// From the records of a run that completed (shown, or shown with the tube warning).
BuildDimensions BuildDimensionsOf(const CalculationState& finished);

// The eleven dimensions a maker measures, in the order the sheet and zyk-calc list them.
enum class BuildDimension {
    VertexToFocuserAxis,
    FocuserAxisToTubeEnd,
    FocuserAxisToBaffle,
    VertexToTubeEnd,
    VertexToBaffle,
    FlatCentreTowardsPrimary,
    FlatCentreAwayFromFocuser,
    FlatCentreToTubeEnd,
    FocalPlaneFromTubeAxis,
    TubeOuterDiameter,
    FlatMajorAxis,
};

// One dimension as the sheet and zyk-calc list it (their words: words/build_words.h).
struct BuildLine {
    BuildDimension dimension;
    const char* key;  // the JSON member
    std::optional<double> value;
};

// The eleven dimensions in a fixed order; a dimension that does not apply has no value.
std::vector<BuildLine> BuildLines(const BuildDimensions& dimensions);

}  // namespace zyk::analysis
