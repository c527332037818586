// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's eyepieces against a finished calculation: for each, the panel's figures as the
// panel would show them with that eyepiece typed in, the traced light across its field, and
// the focuser travel it needs.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calculation_state.h"
#include "errors.h"
#include "parallel_items.h"
#include "trace_design.h"

namespace zyk::analysis {

struct Eyepiece {
    std::string name;
    double focal = 0;                 // mm
    double apparentField = 0;         // degrees
    std::optional<double> fieldStop;  // mm, the stop's diameter
    double y = 0;                     // mm, its focus from its shoulder ("Foyer Oculaires")
};

// Where the eyepiece's focus lies against the focuser's reach.
enum class FocusVerdict {
    Unknown,    // within reach of a racked-in focuser; the travel is not known
    Ok,         // within the focuser's travel
    TooFarIn,   // below the racked-in focuser: impossible
    TooFarOut,  // beyond the focuser's travel
};

// "ok", "too-far-in", "too-far-out", or nothing for Unknown.
std::optional<std::string> FocusVerdictName(FocusVerdict verdict);

// The field an eyepiece shows on a design: the panel's magnification, and its true field (or
// the stop's, 2·atan(stop / 2F)) with the field's radius in the focal plane.
struct EyepieceField {
    double magnification = 0;  // times
    double trueField = 0;      // degrees on the sky
    double radiusMm = 0;       // F·tan(trueField / 2), or half the field stop
};
EyepieceField FieldOf(const TDesignValues& values, const Eyepiece& eyepiece);

// The traces follow only stars less than 90° from the axis: on a design, an eyepiece's true
// field must stay under this (a long focal length or a wide apparent field on a short primary
// puts the field's edge off the sky).
inline constexpr double kTracedTrueFieldLimitDeg = 180;

// Why the traces cannot follow an eyepiece's field on a design: its edge at or beyond the traced
// limit, or (mathError) figures beyond a number.
struct OffTheSky {
    std::optional<EMathError> mathError;
};

// Why the traces cannot follow the eyepiece's field on the design; nothing when they can. Every
// list of eyepieces weighed on a design leaves such an eyepiece out (its words are written
// where it is shown: words::OffTheSkyText).
std::optional<OffTheSky> FieldOffTheSky(const TDesignValues& values, const Eyepiece& eyepiece);

struct EyepieceFigures {
    Eyepiece eyepiece;
    // Why the traces leave this eyepiece out (FieldOffTheSky); it then has no field figures,
    // panel's or traced, only its focus.
    std::optional<OffTheSky> offTheSky;
    double magnification = 0;  // times
    double exitPupil = 0;      // mm
    double trueField = 0;      // degrees
    double fieldRadiusMm = 0;  // mm
    // The panel's light at the field's edge; nothing when the panel's calculation ended in an
    // error (its line then shows "x").
    std::optional<double> panelEdge;
    double edgeLeast = 0;                // percent, the traced least around the edge
    double edgeLeastAzimuthDeg = 0;      // 0 towards the tube's open end, 180 towards the primary
    double edgeMean = 0;                 // percent, around the edge
    double fieldMean = 0;                // percent, over the field's area
    std::optional<double> edgeLossMag;   // -2.5 log10(edgeLeast / 100); nothing for no light
    std::optional<double> fieldLossMag;  // -2.5 log10(fieldMean / 100)
    double travelNeeded = 0;             // mm, 'x' - y
    FocusVerdict focus = FocusVerdict::Unknown;
    // With a drawtube bore: where its inner end lies from the tube's axis for this eyepiece
    // (DrawtubeInnerEnd), at which the traced figures above are cut by it, and the clear
    // diameter that would cut none of this eyepiece's light there (TraceBoreNeeded, mm rounded
    // up to 0.01). Nothing without a bore.
    std::optional<double> drawtubeEnd;
    std::optional<double> boreNeeded;
};

struct EyepieceTable {
    std::vector<EyepieceFigures> rows;  // in the set's order
    bool cancelled = false;
};

// The panel's light at the edge of a true field (degrees), its model run on a copy of a
// finished calculation; the core's IlluminationText writes it as the panel's line does.
double PanelEdge(const CalculationState& finished, double trueFieldDeg);

// -2.5 log10(percent / 100) in magnitudes; nothing when there is no light.
std::optional<double> LossMagnitudes(double percent);

// The travel needed and its verdict against the focuser's travel (mm; nothing: unknown).
FocusVerdict Focus(double travelNeeded, std::optional<double> focuserTravel);

// Everything but the traced figures, at once: the panel's figures (on a copy of the finished
// calculation) and the focus; for an eyepiece off the sky, the reason and the focus only.
// Throws ECalculationStopped when the state's stop request ends the panel's model.
EyepieceFigures PanelFigures(const CalculationState& finished, const Eyepiece& eyepiece,
                             std::optional<double> focuserTravel);

// Every eyepiece of the set on a finished calculation (its records are only read): the panel's
// figures, then the traces on the control's threads, the field means of all the eyepieces in
// one integration. `panelDone`, when given, is called with each row as soon as its panel's
// figures are in (its traced ones not yet). An eyepiece off the sky keeps its row, untraced,
// with its reason. Throws ETraceError for a design the trace cannot hold, ECalculationStopped
// when the state's stop request ends the panel's model.
EyepieceTable CalculateEyepieceTable(
    const CalculationState& finished, const std::vector<Eyepiece>& set,
    std::optional<double> focuserTravel, const RunControl& control = {},
    const std::function<void(std::size_t, const EyepieceFigures&)>& panelDone = {});

// The same with the focuser's drawtube of clear diameter `bore` (mm) as a third obstacle, each
// eyepiece traced with the drawtube racked out to its own focus (DrawtubeInnerEnd), the field
// means of the eyepieces whose drawtube stands at the same place in one integration, and each
// row's drawtubeEnd and boreNeeded filled in; no bore: the table above, exactly. Every star
// integrated by `method`.
EyepieceTable CalculateEyepieceTable(
    const CalculationState& finished, const std::vector<Eyepiece>& set,
    std::optional<double> focuserTravel, std::optional<double> bore, const RunControl& control = {},
    const std::function<void(std::size_t, const EyepieceFigures&)>& panelDone = {},
    TraceMethod method = TraceMethod::AlongEdge);

// The design's own eyepiece, as typed: what stands for the set when the user has none.
Eyepiece DesignEyepiece(const TDesignValues& values);

}  // namespace zyk::analysis
