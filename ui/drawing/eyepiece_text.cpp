// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/eyepiece_text.h"

#include <cmath>

#include "direction_words.h"
#include "drawing/texts.h"
#include "errors.h"
#include "eyepiece_words.h"
#include "field_illumination.h"

namespace zyk::ui {

namespace {

using analysis::EyepieceFigures;

// Turns an eyepiece's computed figures into display texts. The functions take the figures with a
// Presentation and fix the decimals and the kind of quantity: the exit pupil and the field radius
// are written as eyepiece lengths, the focuser travel as a design length. TracedTexts joins
// several of them for the traced illumination, with DirectionNear naming the darkest direction. A
// loss without a value is written as a dash.
QString Loss(const std::optional<double>& magnitudes, const Presentation& p) {
    return magnitudes ? Number(*magnitudes, 2, p) : QStringLiteral("—");
}

}  // namespace

QString EyepieceName(const analysis::Eyepiece& eyepiece, const Presentation& p) {
    return Utf8(words::EyepieceLabel(eyepiece, p));
}

QString PercentText(double percent, const Presentation& p) {
    return Number(percent, 1, p) + QStringLiteral(" %");
}

QString MagnificationText(const EyepieceFigures& row, const Presentation& p) {
    return Number(row.magnification, 0, p) + QStringLiteral("x");
}

QString ExitPupilText(const EyepieceFigures& row, const Presentation& p) {
    return Figure(Quantity::EyeLength, row.exitPupil, 1, p);
}

// The same angle in degrees, then in arcminutes: 1.25 gives 1.25° and 75.0'.
QString TrueFieldText(const EyepieceFigures& row, const Presentation& p) {
    return Number(row.trueField, 2, p) + QStringLiteral("° (") +
           Number(static_cast<Ext>(row.trueField) * 60, 1, p) + QStringLiteral("')");
}

QString FieldRadiusText(const EyepieceFigures& row, const Presentation& p) {
    // The field's radius in the focal plane is the eyepiece's field stop: millimetres.
    return Figure(Quantity::EyeLength, row.fieldRadiusMm, 2, p);
}

QString TravelNeededText(const EyepieceFigures& row, const Presentation& p) {
    return Figure(Quantity::Length, row.travelNeeded, 1, p);
}

QString FocusVerdictText(const EyepieceFigures& row, const Presentation& p) {
    switch (row.focus) {
        case analysis::FocusVerdict::TooFarIn:
            // The travel is negated so that the missing length reads as a positive figure: -3.2 is
            // written as 3.2 missing.
            return QTr("impossible (il manque %1)")
                .arg(Figure(Quantity::Length, -static_cast<Ext>(row.travelNeeded), 1, p));
        case analysis::FocusVerdict::TooFarOut:
            return QTr("course insuffisante");
        case analysis::FocusVerdict::Ok:
            return QTr("ok");
        case analysis::FocusVerdict::Unknown:
            // An unknown verdict gives an empty text, not a word.
            break;
    }
    return QString();
}

QString OffTheSkyWord() {
    return QTr("refusé");
}

QString OffTheSkyText(const EyepieceFigures& row, const Presentation& p) {
    // An eyepiece that was not refused gives an empty text.
    return row.offTheSky ? OffTheSkyText(row.eyepiece, *row.offTheSky, p) : QString();
}

QString OffTheSkyText(const analysis::Eyepiece& eyepiece, const analysis::OffTheSky& why,
                      const Presentation& p) {
    return Utf8(ErrorBoxText(words::OffTheSkyText(eyepiece, why, p)));
}

QString PanelEdgeText(const EyepieceFigures& row, const Presentation& p) {
    return Utf8(words::PanelEdgeText(row, p));
}

// Finds the named direction closest to an azimuth in degrees, which may lie outside one turn. The
// remainder brings it to -180..180 and the absolute value folds it: 350 becomes -10, then 10, and
// 200 becomes -160, then 160. On a tie the earlier entry of the table stays.
QString DirectionNear(double azimuthDeg) {
    const analysis::DirectionEntry* nearest = &analysis::kDirections.front();
    double best = 1e9;
    for (const analysis::DirectionEntry& entry : analysis::kDirections) {
        // Azimuth and -azimuth light alike: compare on 0..180.
        const double a = std::fabs(std::remainder(azimuthDeg, 360.0));
        // The table's azimuths are in radians, so they are brought to degrees before comparing.
        const double d = std::fabs(a - entry.azimuthRadians / analysis::kDegree);
        if (d < best) best = d, nearest = &entry;
    }
    return Utf8(words::DirectionName(nearest->direction));
}

// Returns four texts in a fixed order: the edge's least light, the edge's mean, the field's mean,
// and the two losses in magnitudes. The test for a fully lit edge uses the unrounded figure, so
// 99.97 prints as 100.0 % and still names its direction.
QStringList TracedTexts(const EyepieceFigures& row, const Presentation& p) {
    // A fully lit edge has no darkest direction.
    const QString least = row.edgeLeast >= 100
                              ? PercentText(row.edgeLeast, p)
                              : PercentText(row.edgeLeast, p) + QStringLiteral(" (") +
                                    DirectionNear(row.edgeLeastAzimuthDeg) + QStringLiteral(")");
    return {least, PercentText(row.edgeMean, p), PercentText(row.fieldMean, p),
            Loss(row.edgeLossMag, p) + QStringLiteral(" / ") + Loss(row.fieldLossMag, p) +
                QStringLiteral(" mag")};
}

}  // namespace zyk::ui
