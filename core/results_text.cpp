// SPDX-License-Identifier: GPL-3.0-or-later
#include "results_text.h"

#include "number_text.h"
#include "numbers.h"
#include "panel_figures.h"

namespace zyk {

namespace {

// Degrees with two decimals, then the whole angle in minutes; both from the unrounded angle.
std::string AngleText(double degrees) {
    return Fixed(degrees, 2) + "°  (" + Fixed(degrees * 60.0L, 1) + "')";
}

}  // namespace

std::string ResultText(const TDesignValues& v, const TDesignResults& r, Caption label) {
    const Ext D = v.PrimaryDiameter;
    switch (label) {
        case Caption::res10:
            return Fixed(v.PrimaryFocal / D, 2);
        case Caption::res1:
            return Fixed(r.SphereSagitta, 7) + " mm";
        case Caption::res7:
            return Fixed(r.ParaboloidSagitta, 7) + " mm";
        case Caption::res13:
            return Fixed(r.FocusTolerance, 3) + " mm";
        case Caption::res2:
            return Fixed(v.MinorAxis / D, 3);
        case Caption::res3:
            return Fixed(r.FullLightDiameter, 2) + " mm";
        case Caption::res4:
            return AngleText(r.FullLightAngle);
        case Caption::res8:
            return Fixed(r.AiryDiameter, 2) + " microns";
        case Caption::res9:
            return Fixed(r.ComaLength * 1000.0L, 2) + " microns";
        case Caption::res5:
            return Fixed(r.SecondaryOffset, 3) + " mm";
        case Caption::res6:
            return Fixed(r.MajorAxis, 1) + " mm";
        case Caption::res11:
            return Fixed(r.BaffleDiameter, 1) + " mm";
        case Caption::res12:
            return Fixed(r.BeamHalfAtC * 2.0L, 1) + " mm";
        case Caption::res30:
            return AngleText(r.TrueField);
        case Caption::res31:
            return IlluminationText(r.EdgeIllumination);
        case Caption::res32:
            return Fixed(r.Magnification, 0) + "x , " +
                   Fixed(PanelExitPupil(v.PrimaryDiameter, r.Magnification), 1) + " mm";
        case Caption::res33:
            return Fixed(FocusTravel(v.FocusMargin, kPanelEyepieceY), 1) + " mm";
        case Caption::Label26:
            break;
    }
    return {};
}

void ShowResults(const CalculationState& state, Form& form) {
    for (Caption label : {Caption::res10, Caption::res1, Caption::res7, Caption::res13,
                          Caption::res2, Caption::res3, Caption::res4, Caption::res8, Caption::res9,
                          Caption::res5, Caption::res6, Caption::res11, Caption::res12,
                          Caption::res30, Caption::res31, Caption::res32, Caption::res33})
        form.SetCaption(label, ResultText(state.DesignValues, state.DesignResults, label));
}

void Timer1Timer(const CalculationState& state, Form& form) {
    form.DisableTimer();
    ShowResults(state, form);
}

}  // namespace zyk
