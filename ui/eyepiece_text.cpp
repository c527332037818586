// SPDX-License-Identifier: GPL-3.0-or-later
#include "eyepiece_text.h"

#include <cmath>

#include "eyepiece_set.h"
#include "field_illumination.h"
#include "number_text.h"

namespace zyk::ui {

namespace {

using analysis::EyepieceFigures;

// Writes the figures of an eyepiece as French texts, with fixed decimals and the unit appended,
// and builds the sheet's eyepiece table from them. The small helpers format one value, the row
// functions add units and words, and EyepieceSheetTable calculates the stored set on a finished
// design and gathers the texts into rows.
QString Number(Ext value, int decimals) {
    return QString::fromStdString(Fixed(value, decimals));
}

QString Percent(double value) {
    return Number(value, 1) + QStringLiteral(" %");
}

QString Loss(const std::optional<double>& magnitudes) {
    return magnitudes ? Number(*magnitudes, 2) : QStringLiteral("—");
}

}  // namespace

QString MagnificationText(const EyepieceFigures& row) {
    return Number(row.magnification, 0) + QStringLiteral("x");
}

QString ExitPupilText(const EyepieceFigures& row) {
    return Number(row.exitPupil, 1) + QStringLiteral(" mm");
}

QString TrueFieldText(const EyepieceFigures& row) {
    // The same angle in degrees and in minutes of arc: 0.66 gives 0.66° (39.6').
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
            // The travel needed is negative in this case, so the sign is turned to state what is
            // missing: -3.2 reads "il manque 3.2 mm".
            return QStringLiteral("impossible (il manque %1 mm)")
                .arg(Number(-static_cast<Ext>(row.travelNeeded), 1));
        case analysis::FocusVerdict::TooFarOut:
            return QStringLiteral("course insuffisante");
        case analysis::FocusVerdict::Ok:
            return QStringLiteral("ok");
        case analysis::FocusVerdict::Unknown:
            break;
    }
    // An unknown verdict gives an empty text, which EyepieceSheetTable tests to leave out the
    // separating space.
    return QString();
}

QString DirectionNear(double azimuthDeg) {
    // Starting from the first entry requires kDirections not to be empty.
    const analysis::DirectionEntry* nearest = &analysis::kDirections.front();
    double best = 1e9;
    for (const analysis::DirectionEntry& entry : analysis::kDirections) {
        // Azimuth and -azimuth light alike: compare on 0..180.
        const double a = std::fabs(std::remainder(azimuthDeg, 360.0));
        // The table holds radians and the azimuth comes in degrees. 270 becomes -90 by the
        // remainder, then 90, so it takes the same name as 90.
        const double d = std::fabs(a - entry.azimuthRadians / analysis::kDegree);
        // The strict comparison keeps the earlier entry when two are equally near.
        if (d < best) best = d, nearest = &entry;
    }
    return QString::fromUtf8(nearest->name);
}

QStringList TracedTexts(const EyepieceFigures& row) {
    // A fully lit edge has no darkest direction.
    const QString least = row.edgeLeast >= 100
                              ? Percent(row.edgeLeast)
                              : Percent(row.edgeLeast) + QStringLiteral(" (") +
                                    DirectionNear(row.edgeLeastAzimuthDeg) + QStringLiteral(")");
    return {least, Percent(row.edgeMean), Percent(row.fieldMean),
            Loss(row.edgeLossMag) + QStringLiteral(" / ") + Loss(row.fieldLossMag) +
                QStringLiteral(" mag")};
}

// The calculation runs inside this call, on the caller's thread; setting the stop flag is the way
// to end it early. There is no table for an empty set or a cancelled calculation.
std::optional<SheetTable> EyepieceSheetTable(const CalculationState& finished,
                                             const std::atomic<bool>* stop) {
    const std::vector<analysis::Eyepiece> set = EyepieceSetStore::Instance().Set();
    if (set.empty()) return std::nullopt;
    const analysis::EyepieceTable table =
        analysis::CalculateEyepieceTable(finished, set, EyepieceSetStore::Instance().Travel(),
                                         {.stop = stop});
    // A cancelled table may lack rows, so none of it goes on the sheet.
    if (table.cancelled) return std::nullopt;
    SheetTable sheet;
    sheet.title = QStringLiteral("Oculaires");
    sheet.header = {QStringLiteral("Oculaire"),   QStringLiteral("Gross."),
                    QStringLiteral("Champ réel"), QStringLiteral("Bord (panneau)"),
                    QStringLiteral("Bord tracé min."), QStringLiteral("Champ moyen"),
                    QStringLiteral("Mise au point")};
    for (const EyepieceFigures& row : table.rows) {
        // An eyepiece without a name is called by its focal length, such as 12.5 mm.
        const QString name =
            row.eyepiece.name.empty()
                ? Number(row.eyepiece.focal, 1) + QStringLiteral(" mm")
                : QString::fromStdString(row.eyepiece.name);
        const QString focus = FocusVerdictText(row);
        // The seven cells follow the order of the header above; a column added to one has to be
        // added to the other.
        sheet.rows.push_back({name, MagnificationText(row), Number(row.trueField, 2) + "°",
                              QString::fromStdString(row.panelText), Percent(row.edgeLeast),
                              Percent(row.fieldMean),
                              TravelNeededText(row) +
                                  (focus.isEmpty() ? QString() : QStringLiteral(" ") + focus)});
    }
    return sheet;
}

}  // namespace zyk::ui
