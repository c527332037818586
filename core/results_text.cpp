// SPDX-License-Identifier: GPL-3.0-or-later
#include "results_text.h"

#include "figure_format.h"
#include "number_text.h"
#include "numbers.h"
#include "panel_figures.h"

namespace zyk {

namespace {

// Degrees with two decimals, then the whole angle in minutes; both from the unrounded angle.
std::string AngleText(double degrees, const FigureFormat& format) {
    // Rounding the degrees first would spoil the minutes: 0.756 degrees is written with 0.76 and
    // 45.4 minutes, whereas 0.76 times 60 would give 45.6.
    return format.Text(Quantity::Degrees, degrees, 2) + "  (" +
           format.Text(Quantity::ArcMinutes, degrees * 60.0L, 1) + ")";
}

}  // namespace

// Each case picks the field, its quantity and its number of decimals; nothing is solved here, so
// the records must already hold a finished calculation. Only the text is rounded, the records stay
// as they are.
std::string ResultText(const TDesignValues& v, const TDesignResults& r, Caption label,
                       const Presentation& presentation) {
    const FigureFormat format(presentation);
    const auto length = [&](Ext value, int decimals) {
        return format.Text(Quantity::Length, value, decimals);
    };
    // For ratios and the magnification, which must not follow the length unit; a suffix such as
    // the x is added by the case itself.
    const auto plain = [&](Ext value, int decimals) {
        return format.Digits(Quantity::Plain, value, decimals);
    };
    // Held as Ext so that both quotients below are formed at extended precision and rounded only
    // when written.
    const Ext D = v.PrimaryDiameter;
    switch (label) {
        case Caption::FocalRatio:
            return plain(v.PrimaryFocal / D, 2);
        case Caption::SphereSagitta:
            return length(r.SphereSagitta, 7);
        case Caption::ParaboloidSagitta:
            return length(r.ParaboloidSagitta, 7);
        case Caption::FocusTolerance:
            return length(r.FocusTolerance, 3);
        case Caption::Obstruction:
            return plain(v.MinorAxis / D, 3);
        case Caption::FullLightDiameter:
            return length(r.FullLightDiameter, 2);
        case Caption::FullLightAngle:
            return AngleText(r.FullLightAngle, format);
        case Caption::AiryDiameter:
            return format.Text(Quantity::Microns, r.AiryDiameter, 2);
        case Caption::ComaLength:
            // The record keeps the coma in millimetres, unlike the Airy diameter, which is already
            // in microns: 0.0123 becomes 12.3.
            return format.Text(Quantity::Microns, r.ComaLength * 1000.0L, 2);
        case Caption::SecondaryOffset:
            return length(r.SecondaryOffset, 3);
        case Caption::MajorAxis:
            return length(r.MajorAxis, 1);
        case Caption::BaffleDiameter:
            return length(r.BaffleDiameter, 1);
        case Caption::FocuserDiameter:
            // The record holds half the beam's width at distance C, so it is doubled to give a
            // diameter.
            return length(r.BeamHalfAtC * 2.0L, 1);
        case Caption::TrueField:
            return AngleText(r.TrueField, format);
        case Caption::EdgeIllumination:
            // Takes the unrounded percentage, since exactly 0 and exactly 100 have their own
            // texts. A percentage has no length unit, so the decimal separator is all it needs.
            return IlluminationText(r.EdgeIllumination, presentation.decimal);
        case Caption::MagnificationAndPupil:
            // The exit pupil is the eye's: millimetres in every unit.
            return plain(r.Magnification, 0) + "x , " +
                   format.Text(Quantity::EyeLength,
                               PanelExitPupil(v.PrimaryDiameter, r.Magnification), 1);
        case Caption::FocusTravel:
            return length(FocusTravel(v.FocusMargin, kPanelEyepieceY), 1);
        // Not a result label: it yields an empty text and is absent from the writing order. With
        // no default label, a compiler that checks enum switches can report a Caption added
        // without a case.
        case Caption::DistanceA:
            break;
    }
    return {};
}

// Drives both ResultLines and ShowResults, so a new result needs an entry here, a larger array
// size and a case in ResultText.
const std::array<Caption, 17> kResultLabelsInWritingOrder{
    Caption::FocalRatio,        Caption::SphereSagitta,
    Caption::ParaboloidSagitta, Caption::FocusTolerance,
    Caption::Obstruction,       Caption::FullLightDiameter,
    Caption::FullLightAngle,    Caption::AiryDiameter,
    Caption::ComaLength,        Caption::SecondaryOffset,
    Caption::MajorAxis,         Caption::BaffleDiameter,
    Caption::FocuserDiameter,   Caption::TrueField,
    Caption::EdgeIllumination,  Caption::MagnificationAndPupil,
    Caption::FocusTravel};

// The map sorts by Caption value, so a caller that needs the writing order must walk
// kResultLabelsInWritingOrder and look each line up.
std::map<Caption, std::string> ResultLines(const TDesignValues& v, const TDesignResults& r,
                                           const Presentation& presentation) {
    std::map<Caption, std::string> lines;
    for (Caption label : kResultLabelsInWritingOrder)
        lines[label] = ResultText(v, r, label, presentation);
    return lines;
}

void ShowResults(const TDesignValues& v, const TDesignResults& r, const Presentation& presentation,
                 Form& form) {
    for (Caption label : kResultLabelsInWritingOrder)
        form.SetCaption(label, ResultText(v, r, label, presentation));
}

void ShowResults(const CalculationState& state, const Presentation& presentation, Form& form) {
    ShowResults(state.DesignValues, state.DesignResults, presentation, form);
}

void ShowDelayedResults(const CalculationState& state, const Presentation& presentation,
                        Form& form) {
    // Comes before the writing, so an exception while the texts are made does not skip it.
    form.DisableTimer();
    ShowResults(state, presentation, form);
}

}  // namespace zyk
