// SPDX-License-Identifier: GPL-3.0-or-later
#include "eyepiece_table.h"

#include <cfloat>
#include <cmath>
#include <numbers>

#include "drawtube.h"
#include "drawtube_bore.h"
#include "edge_statistics.h"
#include "errors.h"
#include "field_area.h"
#include "field_illumination.h"
#include "field_report.h"
#include "numbers.h"
#include "panel_figures.h"
#include "trace_design.h"

namespace zyk::analysis {

std::optional<std::string> FocusVerdictName(FocusVerdict verdict) {
    switch (verdict) {
        case FocusVerdict::Ok:
            return "ok";
        case FocusVerdict::TooFarIn:
            return "too-far-in";
        case FocusVerdict::TooFarOut:
            return "too-far-out";
        case FocusVerdict::Unknown:
            break;
    }
    return std::nullopt;
}

EyepieceField FieldOf(const TDesignValues& values, const Eyepiece& eyepiece) {
    EyepieceField field;
    field.magnification = PanelMagnification(values.PrimaryFocal, eyepiece.focal);
    if (eyepiece.fieldStop) {
        // A real eyepiece's stop bounds its field more exactly than its stated apparent field.
        field.trueField =
            RadiansToDegrees(Store(2 * atanl(static_cast<Ext>(*eyepiece.fieldStop) /
                                             (2 * static_cast<Ext>(values.PrimaryFocal)))));
        field.radiusMm = *eyepiece.fieldStop / 2;
    } else {
        field.trueField = PanelTrueField(eyepiece.apparentField, field.magnification);
        field.radiusMm = FieldRadiusMm(values.PrimaryFocal, field.trueField / 2 * kDegree);
    }
    return field;
}

std::optional<OffTheSky> FieldOffTheSky(const TDesignValues& values, const Eyepiece& eyepiece) {
    EyepieceField field;
    try {
        field = FieldOf(values, eyepiece);
    } catch (const EMathError& error) {
        return OffTheSky{.mathError = error};
    }
    // The edge as each trace takes it: as an angle (the edge's statistics, in double as they
    // convert it) and as a radius in the focal plane (the field's mean). Both under a right
    // angle, or the star is off the sky; each test only once the one before holds, so that
    // no figure overflows on the way.
    const double edgeDeg = field.trueField / 2;
    const double half = kTracedTrueFieldLimitDeg / 2;
    const double rightAngle = std::numbers::pi / 2;
    if (edgeDeg < half && edgeDeg * std::numbers::pi / 180 < rightAngle &&
        field.radiusMm / static_cast<Ext>(values.PrimaryFocal) < DBL_MAX &&
        FieldAngleRadians(values.PrimaryFocal, field.radiusMm) < rightAngle)
        return std::nullopt;
    return OffTheSky{};
}

double PanelEdge(const CalculationState& finished, double trueFieldDeg) {
    // Half the field is exact in binary, so the model runs at this very true field.
    return PanelModel(finished, trueFieldDeg / 2);
}

std::optional<double> LossMagnitudes(double percent) {
    if (!(percent > 0)) return std::nullopt;
    // + 0.0: full light loses no magnitude, not minus zero.
    return Store(-2.5L * log10l(static_cast<Ext>(percent) / 100)) + 0.0;
}

FocusVerdict Focus(double travelNeeded, std::optional<double> focuserTravel) {
    if (travelNeeded < 0) return FocusVerdict::TooFarIn;
    if (!focuserTravel) return FocusVerdict::Unknown;
    return travelNeeded > *focuserTravel ? FocusVerdict::TooFarOut : FocusVerdict::Ok;
}

Eyepiece DesignEyepiece(const TDesignValues& values) {
    Eyepiece eyepiece;
    eyepiece.focal = values.EyepieceFocal;
    eyepiece.apparentField = values.EyepieceField;
    eyepiece.y = kPanelEyepieceY;
    return eyepiece;
}

EyepieceFigures PanelFigures(const CalculationState& finished, const Eyepiece& eyepiece,
                             std::optional<double> focuserTravel) {
    const TDesignValues& v = finished.DesignValues;
    EyepieceFigures row;
    row.eyepiece = eyepiece;
    row.travelNeeded = Store(FocusTravel(v.FocusMargin, eyepiece.y));
    row.focus = Focus(row.travelNeeded, focuserTravel);
    row.offTheSky = FieldOffTheSky(v, eyepiece);
    if (row.offTheSky) return row;
    const EyepieceField field = FieldOf(v, eyepiece);
    row.magnification = field.magnification;
    row.exitPupil = Store(PanelExitPupil(v.PrimaryDiameter, field.magnification));
    row.trueField = field.trueField;
    row.fieldRadiusMm = field.radiusMm;
    try {
        row.panelEdge = PanelEdge(finished, field.trueField);
    } catch (const ECalculationStopped&) {
        throw;
    } catch (const ZykError&) {
        // The panel's calculation ended in an error: no figure, as its lines show none.
    }
    return row;
}

EyepieceTable CalculateEyepieceTable(
    const CalculationState& finished, const std::vector<Eyepiece>& set,
    std::optional<double> focuserTravel, const RunControl& control,
    const std::function<void(std::size_t, const EyepieceFigures&)>& panelDone) {
    return CalculateEyepieceTable(finished, set, focuserTravel, std::nullopt, control, panelDone);
}

EyepieceTable CalculateEyepieceTable(
    const CalculationState& finished, const std::vector<Eyepiece>& set,
    std::optional<double> focuserTravel, std::optional<double> bore, const RunControl& control,
    const std::function<void(std::size_t, const EyepieceFigures&)>& panelDone, TraceMethod method) {
    EyepieceTable table;
    TraceDesign plain = TraceDesignOf(finished.DesignValues, finished.DesignResults);
    plain.Method = method;
    std::vector<EyepieceFigures> rows;
    for (const Eyepiece& eyepiece : set) {
        rows.push_back(PanelFigures(finished, eyepiece, focuserTravel));
        if (bore && !rows.back().offTheSky)
            rows.back().drawtubeEnd = DrawtubeInnerEnd(finished.DesignValues, eyepiece.y);
        if (panelDone) panelDone(rows.size() - 1, rows.back());
    }
    // The eyepieces whose drawtube stands at the same place share one design: the field means
    // of each such group in one integration. An eyepiece off the sky is not traced.
    const auto designOf = [&](const EyepieceFigures& row) {
        return WithDrawtube(plain, bore, row.drawtubeEnd.value_or(0));
    };
    std::vector<double> means(rows.size());
    std::vector<bool> done(rows.size(), false);
    for (std::size_t first = 0; first < rows.size(); ++first) {
        if (done[first] || rows[first].offTheSky) continue;
        std::vector<std::size_t> group;
        std::vector<double> radii;
        for (std::size_t i = first; i < rows.size(); ++i)
            if (!rows[i].offTheSky && rows[i].drawtubeEnd == rows[first].drawtubeEnd) {
                group.push_back(i);
                radii.push_back(rows[i].fieldRadiusMm);
                done[i] = true;
            }
        const std::optional<std::vector<double>> groupMeans =
            TraceFieldAreaMeans(designOf(rows[first]), radii, control);
        if (!groupMeans) return table.cancelled = true, table;
        for (std::size_t g = 0; g < group.size(); ++g) means[group[g]] = (*groupMeans)[g];
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EyepieceFigures& row = rows[i];
        if (row.offTheSky) continue;
        const EdgeStatistics edge = TraceEdgeStatistics(designOf(row), row.trueField / 2, control);
        if (edge.cancelled) return table.cancelled = true, table;
        row.edgeLeast = edge.least;
        row.edgeLeastAzimuthDeg = edge.leastAzimuthDeg;
        row.edgeMean = edge.mean;
        row.fieldMean = means[i];
        // The edge's loss is that of its darkest point.
        row.edgeLossMag = LossMagnitudes(row.edgeLeast);
        row.fieldLossMag = LossMagnitudes(row.fieldMean);
        if (bore) {
            row.boreNeeded = TraceBoreNeeded(plain, *row.drawtubeEnd, row.fieldRadiusMm, control);
            if (!row.boreNeeded) return table.cancelled = true, table;
        }
    }
    table.rows = std::move(rows);
    return table;
}

}  // namespace zyk::analysis
