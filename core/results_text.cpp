// SPDX-License-Identifier: GPL-3.0-or-later
#include "results_text.h"

#include "number_text.h"
#include "numbers.h"
#include "panel_figures.h"

namespace zyk {

namespace {

// Degrees with two decimals, then the whole angle in minutes; both from the unrounded angle.
std::string AngleText(double degrees, char separator) {
    return Fixed(degrees, 2, separator) + "°  (" + Fixed(degrees * 60.0L, 1, separator) + "')";
}

}  // namespace

std::string ResultText(const TDesignValues& v, const TDesignResults& r, Caption label,
                       char separator) {
    const auto digits = [separator](Ext value, int decimals) {
        return Fixed(value, decimals, separator);
    };
    const Ext D = v.PrimaryDiameter;
    switch (label) {
        case Caption::FocalRatio:
            return digits(v.PrimaryFocal / D, 2);
        case Caption::SphereSagitta:
            return digits(r.SphereSagitta, 7) + " mm";
        case Caption::ParaboloidSagitta:
            return digits(r.ParaboloidSagitta, 7) + " mm";
        case Caption::FocusTolerance:
            return digits(r.FocusTolerance, 3) + " mm";
        case Caption::Obstruction:
            return digits(v.MinorAxis / D, 3);
        case Caption::FullLightDiameter:
            return digits(r.FullLightDiameter, 2) + " mm";
        case Caption::FullLightAngle:
            return AngleText(r.FullLightAngle, separator);
        case Caption::AiryDiameter:
            return digits(r.AiryDiameter, 2) + " microns";
        case Caption::ComaLength:
            return digits(r.ComaLength * 1000.0L, 2) + " microns";
        case Caption::SecondaryOffset:
            return digits(r.SecondaryOffset, 3) + " mm";
        case Caption::MajorAxis:
            return digits(r.MajorAxis, 1) + " mm";
        case Caption::BaffleDiameter:
            return digits(r.BaffleDiameter, 1) + " mm";
        case Caption::FocuserDiameter:
            return digits(r.BeamHalfAtC * 2.0L, 1) + " mm";
        case Caption::TrueField:
            return AngleText(r.TrueField, separator);
        case Caption::EdgeIllumination:
            return IlluminationText(r.EdgeIllumination, separator);
        case Caption::MagnificationAndPupil:
            return digits(r.Magnification, 0) + "x , " +
                   digits(PanelExitPupil(v.PrimaryDiameter, r.Magnification), 1) + " mm";
        case Caption::FocusTravel:
            return digits(FocusTravel(v.FocusMargin, kPanelEyepieceY), 1) + " mm";
        case Caption::DistanceA:
            break;
    }
    return {};
}

std::string ResultText(const TDesignValues& v, const TDesignResults& r, Caption label) {
    return ResultText(v, r, label, DecimalSeparator());
}

const std::array<Caption, 17> kResultLabelsInWritingOrder{
    Caption::FocalRatio, Caption::SphereSagitta,  Caption::ParaboloidSagitta,  Caption::FocusTolerance, Caption::Obstruction, Caption::FullLightDiameter,
    Caption::FullLightAngle,  Caption::AiryDiameter,  Caption::ComaLength,  Caption::SecondaryOffset,  Caption::MajorAxis, Caption::BaffleDiameter,
    Caption::FocuserDiameter, Caption::TrueField, Caption::EdgeIllumination, Caption::MagnificationAndPupil, Caption::FocusTravel};

std::map<Caption, std::string> ResultLines(const TDesignValues& v, const TDesignResults& r,
                                           char separator) {
    std::map<Caption, std::string> lines;
    for (Caption label : kResultLabelsInWritingOrder)
        lines[label] = ResultText(v, r, label, separator);
    return lines;
}

void ShowResults(const TDesignValues& v, const TDesignResults& r, char separator, Form& form) {
    for (Caption label : kResultLabelsInWritingOrder)
        form.SetCaption(label, ResultText(v, r, label, separator));
}

void ShowResults(const CalculationState& state, Form& form) {
    ShowResults(state.DesignValues, state.DesignResults, DecimalSeparator(), form);
}

void ShowDelayedResults(const CalculationState& state, Form& form) {
    form.DisableTimer();
    ShowResults(state, form);
}

}  // namespace zyk
