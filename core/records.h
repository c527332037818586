// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The design as typed and everything a calculation derives from it. Each step of a run
// overwrites what it computes and nothing is ever reset, so a run can depend on the one before;
// the records live in a CalculationState (calculation_state.h).

namespace zyk {

struct TDesignValues {
    double PrimaryDiameter = 0;  // mm
    double PrimaryFocal = 0;     // mm
    double MinorAxis = 0;        // mm, outer minor axis of the 45-degree flat
    double DistanceA =
        0;  // mm, flat to focus: TubeHalfInner + TubeWall + FocuserHeight + FocusMargin
    double TubeHalfInner = 0;  // mm, inner diameter of the tube / 2
    double TubeWall = 0;       // mm
    double FocuserHeight = 0;  // mm, racked in
    double FocusMargin = 0;    // mm, 'x': top of the racked-in focuser to the focus
    double DistanceB = 0;      // mm, focuser axis to tube end; negative for a baffle
    double Chamfer = 0;        // mm
    double DistanceC = 0;      // mm, flat to focuser end (or first lens)
    double EyepieceFocal = 0;  // mm
    double EyepieceField = 0;  // degrees, apparent field
};

struct TDesignResults {
    double PrimaryRadius = 0;        // mm
    double CurvatureRadius = 0;      // mm
    double MajorAxis = 0;            // mm
    double UsefulMinorAxis = 0;      // mm, inside the chamfer
    double UsefulMajorAxis = 0;      // mm
    double SearchDistance = 0;       // mm, search state: flat's axis point to the cone's apex
    double ConeLength = 0;           // mm, search state: base plane to the apex
    double ExtraDistance = 0;        // mm, apex beyond the focal plane
    double SecondaryOffset = 0;      // mm
    double BaffleDiameter = 0;       // mm
    double DistanceCToFocus = 0;     // mm
    double BeamHalfAtSecondary = 0;  // mm
    double BeamHalfAtC = 0;          // mm
    double FocusTolerance = 0;       // mm
    double Magnification = 0;        // times
    double TrueField = 0;            // degrees
    double EdgeIllumination = 0;     // percent; exactly 0 and 100 have their own texts
    double SphereSagitta = 0;        // mm
    double HalfAngle = 0;            // radians
    double EdgeAngle = 0;            // radians
    double NearEndAngle = 0;         // radians
    double FarEndAngle = 0;          // radians
    double ComaFactor = 0;           // pure coefficient
    double ConeRadius = 0;           // mm
    double NearHalf = 0;             // mm
    double FarHalf = 0;              // mm
    double RequiredMajorAxis = 0;    // mm
    double ComaLength = 0;           // mm
    double FullLightDiameter = 0;    // mm
    double FullLightAngle = 0;       // degrees
    double ParaboloidSagitta = 0;    // mm
    double AiryDiameter = 0;         // microns
};

// Every field by name, in declared order, for printing and comparing whole records.
template <typename Visit>
void ForEachField(const TDesignValues& v, Visit&& visit) {
    visit("PrimaryDiameter", v.PrimaryDiameter);
    visit("PrimaryFocal", v.PrimaryFocal);
    visit("MinorAxis", v.MinorAxis);
    visit("DistanceA", v.DistanceA);
    visit("TubeHalfInner", v.TubeHalfInner);
    visit("TubeWall", v.TubeWall);
    visit("FocuserHeight", v.FocuserHeight);
    visit("FocusMargin", v.FocusMargin);
    visit("DistanceB", v.DistanceB);
    visit("Chamfer", v.Chamfer);
    visit("DistanceC", v.DistanceC);
    visit("EyepieceFocal", v.EyepieceFocal);
    visit("EyepieceField", v.EyepieceField);
}

template <typename Visit>
void ForEachField(const TDesignResults& r, Visit&& visit) {
    visit("PrimaryRadius", r.PrimaryRadius);
    visit("CurvatureRadius", r.CurvatureRadius);
    visit("MajorAxis", r.MajorAxis);
    visit("UsefulMinorAxis", r.UsefulMinorAxis);
    visit("UsefulMajorAxis", r.UsefulMajorAxis);
    visit("SearchDistance", r.SearchDistance);
    visit("ConeLength", r.ConeLength);
    visit("ExtraDistance", r.ExtraDistance);
    visit("SecondaryOffset", r.SecondaryOffset);
    visit("BaffleDiameter", r.BaffleDiameter);
    visit("DistanceCToFocus", r.DistanceCToFocus);
    visit("BeamHalfAtSecondary", r.BeamHalfAtSecondary);
    visit("BeamHalfAtC", r.BeamHalfAtC);
    visit("FocusTolerance", r.FocusTolerance);
    visit("Magnification", r.Magnification);
    visit("TrueField", r.TrueField);
    visit("EdgeIllumination", r.EdgeIllumination);
    visit("SphereSagitta", r.SphereSagitta);
    visit("HalfAngle", r.HalfAngle);
    visit("EdgeAngle", r.EdgeAngle);
    visit("NearEndAngle", r.NearEndAngle);
    visit("FarEndAngle", r.FarEndAngle);
    visit("ComaFactor", r.ComaFactor);
    visit("ConeRadius", r.ConeRadius);
    visit("NearHalf", r.NearHalf);
    visit("FarHalf", r.FarHalf);
    visit("RequiredMajorAxis", r.RequiredMajorAxis);
    visit("ComaLength", r.ComaLength);
    visit("FullLightDiameter", r.FullLightDiameter);
    visit("FullLightAngle", r.FullLightAngle);
    visit("ParaboloidSagitta", r.ParaboloidSagitta);
    visit("AiryDiameter", r.AiryDiameter);
}

}  // namespace zyk
