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
        case Caption::res10:
            return digits(v.PrimaryFocal / D, 2);
        case Caption::res1:
            return digits(r.SphereSagitta, 7) + " mm";
        case Caption::res7:
            return digits(r.ParaboloidSagitta, 7) + " mm";
        case Caption::res13:
            return digits(r.FocusTolerance, 3) + " mm";
        case Caption::res2:
            return digits(v.MinorAxis / D, 3);
        case Caption::res3:
            return digits(r.FullLightDiameter, 2) + " mm";
        case Caption::res4:
            return AngleText(r.FullLightAngle, separator);
        case Caption::res8:
            return digits(r.AiryDiameter, 2) + " microns";
        case Caption::res9:
            return digits(r.ComaLength * 1000.0L, 2) + " microns";
        case Caption::res5:
            return digits(r.SecondaryOffset, 3) + " mm";
        case Caption::res6:
            return digits(r.MajorAxis, 1) + " mm";
        case Caption::res11:
            return digits(r.BaffleDiameter, 1) + " mm";
        case Caption::res12:
            return digits(r.BeamHalfAtC * 2.0L, 1) + " mm";
        case Caption::res30:
            return AngleText(r.TrueField, separator);
        case Caption::res31:
            return IlluminationText(r.EdgeIllumination, separator);
        case Caption::res32:
            return digits(r.Magnification, 0) + "x , " +
                   digits(PanelExitPupil(v.PrimaryDiameter, r.Magnification), 1) + " mm";
        case Caption::res33:
            return digits(FocusTravel(v.FocusMargin, kPanelEyepieceY), 1) + " mm";
        case Caption::Label26:
            break;
    }
    return {};
}

std::string ResultText(const TDesignValues& v, const TDesignResults& r, Caption label) {
    return ResultText(v, r, label, DecimalSeparator());
}

const std::array<Caption, 17> kResultLabelsInWritingOrder{
    Caption::res10, Caption::res1,  Caption::res7,  Caption::res13, Caption::res2, Caption::res3,
    Caption::res4,  Caption::res8,  Caption::res9,  Caption::res5,  Caption::res6, Caption::res11,
    Caption::res12, Caption::res30, Caption::res31, Caption::res32, Caption::res33};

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

void Timer1Timer(const CalculationState& state, Form& form) {
    form.DisableTimer();
    ShowResults(state, form);
}

}  // namespace zyk
