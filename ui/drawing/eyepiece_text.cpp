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

QString Loss(const std::optional<double>& magnitudes) {
    return magnitudes ? Number(*magnitudes, 2) : QStringLiteral("—");
}

}  // namespace

QString EyepieceName(const analysis::Eyepiece& eyepiece) {
    return Utf8(words::EyepieceLabel(eyepiece, ProgramPresentation()));
}

QString PercentText(double percent) {
    return Number(percent, 1) + QStringLiteral(" %");
}

QString MagnificationText(const EyepieceFigures& row) {
    return Number(row.magnification, 0) + QStringLiteral("x");
}

QString ExitPupilText(const EyepieceFigures& row) {
    return Number(row.exitPupil, 1) + QStringLiteral(" mm");
}

QString TrueFieldText(const EyepieceFigures& row) {
    return Number(row.trueField, 2) + QStringLiteral("° (") +
           Number(static_cast<Ext>(row.trueField) * 60, 1) + QStringLiteral("')");
}

QString FieldRadiusText(const EyepieceFigures& row) {
    return Number(row.fieldRadiusMm, 2) + QStringLiteral(" mm");
}

QString TravelNeededText(const EyepieceFigures& row) {
    return Number(row.travelNeeded, 1) + QStringLiteral(" mm");
}

QString FocusVerdictText(const EyepieceFigures& row) {
    switch (row.focus) {
        case analysis::FocusVerdict::TooFarIn:
            return QTr("impossible (il manque %1 mm)")
                .arg(Number(-static_cast<Ext>(row.travelNeeded), 1));
        case analysis::FocusVerdict::TooFarOut:
            return QTr("course insuffisante");
        case analysis::FocusVerdict::Ok:
            return QTr("ok");
        case analysis::FocusVerdict::Unknown:
            break;
    }
    return QString();
}

QString OffTheSkyWord() {
    return QTr("refusé");
}

QString OffTheSkyText(const EyepieceFigures& row) {
    return row.offTheSky ? OffTheSkyText(row.eyepiece, *row.offTheSky) : QString();
}

QString OffTheSkyText(const analysis::Eyepiece& eyepiece, const analysis::OffTheSky& why) {
    return Utf8(ErrorBoxText(words::OffTheSkyText(eyepiece, why, ProgramPresentation())));
}

QString DirectionNear(double azimuthDeg) {
    const analysis::DirectionEntry* nearest = &analysis::kDirections.front();
    double best = 1e9;
    for (const analysis::DirectionEntry& entry : analysis::kDirections) {
        // Azimuth and -azimuth light alike: compare on 0..180.
        const double a = std::fabs(std::remainder(azimuthDeg, 360.0));
        const double d = std::fabs(a - entry.azimuthRadians / analysis::kDegree);
        if (d < best) best = d, nearest = &entry;
    }
    return Utf8(words::DirectionName(nearest->direction));
}

QStringList TracedTexts(const EyepieceFigures& row) {
    // A fully lit edge has no darkest direction.
    const QString least = row.edgeLeast >= 100
                              ? PercentText(row.edgeLeast)
                              : PercentText(row.edgeLeast) + QStringLiteral(" (") +
                                    DirectionNear(row.edgeLeastAzimuthDeg) + QStringLiteral(")");
    return {least, PercentText(row.edgeMean), PercentText(row.fieldMean),
            Loss(row.edgeLossMag) + QStringLiteral(" / ") + Loss(row.fieldLossMag) +
                QStringLiteral(" mag")};
}

}  // namespace zyk::ui
