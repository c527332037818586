// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation.h"

#include <cmath>

#include "errors.h"
#include "figure_format.h"
#include "full_light_search.h"
#include "illumination.h"
#include "number_text.h"
#include "numbers.h"
#include "panel_figures.h"
#include "solver.h"
#include "translate.h"
#include "validation.h"

namespace zyk {

namespace {

// Carries one design from the input checks to its figures and messages, working in place on the
// state's two records. Run sets the order: the rules, the primary figures, the diagonal, its size
// check, the full-light search, the figures derived from it, then the tube check and the edge
// illumination. Later stages read fields that earlier ones stored, so they cannot be reordered,
// and a refusal returns before the stages after it. CalculateDesignInto wraps Run, turns a stop
// into an outcome and copies the records out; RunMessageText words the messages separately.
void ComputePrimaryFigures(CalculationState& state) {
    const TDesignValues& v = state.DesignValues;
    TDesignResults& r = state.DesignResults;
    const Ext F = v.PrimaryFocal, D = v.PrimaryDiameter, s = v.MinorAxis, c = v.Chamfer;
    r.PrimaryRadius = Store(D * 0.5L);
    r.CurvatureRadius = Store(F * 2);
    r.MajorAxis = Store(Sqrt2() * s);
    r.UsefulMinorAxis = Store((s - c) - c);  // one chamfer at a time: s - 2c can round otherwise
    r.UsefulMajorAxis = Store(Sqrt2() * r.UsefulMinorAxis);
    r.Magnification = PanelMagnification(v.PrimaryFocal, v.EyepieceFocal);
    r.TrueField = PanelTrueField(v.EyepieceField, r.Magnification);
    // With D = 200 and F = 1000, r/R = 100/2000 = 0.05 and the sphere's depth is about 2.5016,
    // against exactly 2.5 for the paraboloid below.
    r.SphereSagitta = Store((1 - static_cast<Ext>(SqrtOneMinusSquare(Store(
                                     static_cast<Ext>(r.PrimaryRadius) / r.CurvatureRadius)))) *
                            r.CurvatureRadius);
    r.ParaboloidSagitta = Store((static_cast<Ext>(r.PrimaryRadius) * r.PrimaryRadius) /
                                (2 * static_cast<Ext>(r.CurvatureRadius)));
    // In microns: F/D = 5 gives 6.832. ComputeSearchResults multiplies it by 0.001 before
    // comparing it with a length in millimetres.
    r.AiryDiameter = Store(((0.6832L * F) / D) * 2);
}

// Needs SearchDistance, HalfAngle and NearHalf as the solver and the search left them. Several
// fields also serve as scratch for their own next step, so the statements must keep their order.
void ComputeSearchResults(CalculationState& state) {
    const TDesignValues& v = state.DesignValues;
    TDesignResults& r = state.DesignResults;
    const Ext F = v.PrimaryFocal, D = v.PrimaryDiameter, A = v.DistanceA;
    r.FocusTolerance = Store((((F / D) * (F / D)) * 0.55L * 2) / 1000);
    // Run starts SearchDistance at A, so a search that does not move gives 0 here and a full-light
    // diameter of 0.
    r.ExtraDistance = Store(static_cast<Ext>(r.SearchDistance) - A);
    r.FullLightDiameter = Store((static_cast<Ext>(Tangent(r.HalfAngle)) * r.ExtraDistance) * 2);
    r.FullLightAngle = RadiansToDegrees(Store(atanl((r.FullLightDiameter * 0.5L) / F) * 2));

    // ComaFactor holds three things in turn: the distance F minus sagitta, the sine of the edge
    // ray's angle, then the relative excess of r/F over that sine. For r = 100, F = 1000 and
    // sagitta 2.5: 997.5, then 0.09975, then 0.0025.
    r.ComaFactor = Store(F - r.ParaboloidSagitta);
    r.ComaFactor = Store(sinl(atanl(static_cast<Ext>(r.PrimaryRadius) / r.ComaFactor)));
    r.ComaFactor = Store(((r.PrimaryRadius / F) / r.ComaFactor) - 1);
    r.ComaLength =
        Store((static_cast<Ext>(Tangent(Store(DegreesToRadians(r.FullLightAngle) * 0.5L))) *
               (r.ComaFactor * 3.0L)) *
              F);
    // Keeps the coma from being given as smaller than the Airy disc, notably when the full-light
    // angle is 0.
    if (0.001L * r.AiryDiameter > r.ComaLength) r.ComaLength = Store(0.001L * r.AiryDiameter);

    // Dividing by the square root of 2 brings NearHalf from the scale of the major axis to that of
    // the minor axis.
    r.SecondaryOffset = Store(r.UsefulMinorAxis * 0.5L - r.NearHalf / Sqrt2());
    // Also built in steps: a length, the widening on one side over that length, then D plus twice
    // the widening. A length of 897.5 and a half-angle tangent of 0.005 give 4.4875, hence D +
    // 8.975.
    r.BaffleDiameter = Store(((F - A) + v.DistanceB) - r.SphereSagitta);
    r.BaffleDiameter =
        Store(static_cast<Ext>(Tangent(DegreesToRadians(Store(r.FullLightAngle * 0.5L)))) *
              r.BaffleDiameter);
    r.BaffleDiameter = Store((static_cast<Ext>(r.BaffleDiameter) + r.BaffleDiameter) + D);
    if (r.BaffleDiameter < D) r.BaffleDiameter = Store(D);

    r.DistanceCToFocus = Store(A - v.DistanceC);
    r.BeamHalfAtSecondary = Store(r.UsefulMinorAxis * 0.5L - r.SecondaryOffset);
    // Straight line from the full-light radius at the focus up to the beam's half-width at the
    // secondary. With half-width 27, A = 250, full-light diameter 10 and 150 left to the focus:
    // 22/223 * 150 + 5, about 19.8.
    r.BeamHalfAtC =
        Store(((r.BeamHalfAtSecondary - r.FullLightDiameter * 0.5L) / (A - r.BeamHalfAtSecondary)) *
                  r.DistanceCToFocus +
              r.FullLightDiameter * 0.5L);
}

}  // namespace

std::string_view RunOutcomeName(RunOutcome outcome) {
    switch (outcome) {
        case RunOutcome::Shown:
            return "shown";
        case RunOutcome::Warned:
            return "warned";
        case RunOutcome::Invalid:
            return "invalid";
        case RunOutcome::TooSmall:
            return "too-small";
        case RunOutcome::TooOpen:
            return "too-open";
        case RunOutcome::Stopped:
            return "stopped";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

namespace {

RunOutcome Run(CalculationState& state, std::vector<RunMessage>& messages) {
    const TDesignValues& v = state.DesignValues;
    TDesignResults& r = state.DesignResults;
    // Only the first broken rule is reported, and no figure is computed from values that break
    // one.
    if (const std::optional<InputRule> broken = FirstBrokenRule(v)) {
        messages.push_back({.kind = RunMessage::Kind::BrokenRule, .rule = *broken, .figures = {}});
        return RunOutcome::Invalid;
    }
    ComputePrimaryFigures(state);

    // The first solve is made at the design's own distance A; its result decides the two refusals
    // before any search starts.
    r.SearchDistance = v.DistanceA;
    r.ConeLength = Store(static_cast<Ext>(v.PrimaryFocal) - r.SphereSagitta);
    SolveDiagonalAngles(r, r.PrimaryRadius);
    // Written as a negated comparison so that a NaN angle is refused too.
    if (!(r.FarEndAngle > 0)) {
        // At 45 degrees the far edge of the cone runs parallel to the flat: no flat, however
        // large, can intercept it, and the construction divides by zero.
        messages.push_back({.kind = RunMessage::Kind::TooOpen, .figures = {}});
        return RunOutcome::TooOpen;
    }
    SolveDiagonalLengths(r);
    if (r.RequiredMajorAxis > r.UsefulMajorAxis) {
        // Reverses the primary figures: back to the minor axis, then both chamfers added. A
        // required major axis of 60 with a 0.5 chamfer gives 42.43 + 1 = 43.43.
        messages.push_back({.kind = RunMessage::Kind::TooSmall,
                            .figures = {(r.RequiredMajorAxis / Sqrt2() + v.Chamfer) + v.Chamfer}});
        return RunOutcome::TooSmall;
    }

    FullLightSearch(state);
    ComputeSearchResults(state);

    // A warning, not a refusal: the run goes on to the illumination. A tube exactly as wide as
    // diameter B. passes.
    const bool tubeTooSmall = v.TubeHalfInner * 2.0L < r.BaffleDiameter;
    if (tubeTooSmall)
        messages.push_back({.kind = RunMessage::Kind::TubeTooSmall,
                            .figures = {v.TubeHalfInner * 2.0L, r.BaffleDiameter}});

    ComputeEdgeIllumination(state);
    return tubeTooSmall ? RunOutcome::Warned : RunOutcome::Shown;
}

}  // namespace

void CalculateDesignInto(CalculationState& state, const TDesignValues& values,
                         Calculation& calculation) {
    // Clears messages and `ended` from an earlier use. `values` must not refer to
    // calculation.values, which this line wipes before it is read.
    calculation = Calculation{};
    state.DesignValues = values;
    try {
        calculation.outcome = Run(state, calculation.messages);
    } catch (const ECalculationStopped&) {
        calculation.messages.push_back({.kind = RunMessage::Kind::Stopped, .figures = {}});
        calculation.outcome = RunOutcome::Stopped;
    } catch (...) {
        // Here `ended` stays false and `outcome` keeps its default, Stopped, so a caller must look
        // at `ended` to tell an error from a real stop.
        calculation.values = state.DesignValues;
        calculation.results = state.DesignResults;
        throw;
    }
    calculation.values = state.DesignValues;
    calculation.results = state.DesignResults;
    calculation.ended = true;
}

// If the run throws, the local result is lost with its messages; a caller that wants them uses
// CalculateDesignInto.
Calculation CalculateDesign(CalculationState& state, const TDesignValues& values) {
    Calculation calculation;
    CalculateDesignInto(state, values, calculation);
    return calculation;
}

Calculation CalculateTexts(CalculationState& state, const std::map<Field, std::string>& texts,
                           char separator) {
    ReadDesignValues(texts, separator, state.DesignValues);
    return CalculateDesign(state, state.DesignValues);
}

std::string RunMessageText(const RunMessage& message, const Presentation& presentation) {
    // A figure the message does not carry reads as 0 instead of indexing past the end.
    const auto value = [&](std::size_t i) -> Ext {
        return i < message.figures.size() ? message.figures[i] : 0;
    };
    const auto figure = [&](std::size_t i) { return LengthFigure(presentation, value(i), 1); };
    switch (message.kind) {
        case RunMessage::Kind::BrokenRule:
            return InputRuleText(message.rule);
        case RunMessage::Kind::TooOpen:
            return Tr(
                "Cône de lumière trop ouvert (demi-angle de 45° ou plus) : calcul impossible ! "
                "Allongez la focale ou réduisez le diamètre du miroir primaire (F/D plus grand).");
        case RunMessage::Kind::TooSmall:
            return Format(Tr("Miroir secondaire trop petit ! (mini. > %s)"), {figure(0)});
        case RunMessage::Kind::TubeTooSmall:
            // In millimetres the pattern itself holds "mm"; in inches LengthFigure adds " in" to
            // each figure, so the other pattern has no unit.
            if (presentation.unit == LengthUnit::Millimetre)
                return Format(Tr("Le diamètre intérieur du tube (%smm) est trop petit / au "
                                 "diamètre B. (%smm) !"),
                              {figure(0), figure(1)});
            return Format(
                Tr("Le diamètre intérieur du tube (%s) est trop petit / au diamètre B. (%s) !"),
                {figure(0), figure(1)});
        case RunMessage::Kind::Stopped:
            return ECalculationStopped().Text();
    }
    return {};
}

}  // namespace zyk
