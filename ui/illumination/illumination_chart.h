// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the illumination window shows of a traced report: the plot (Qt Charts) with its three
// traced directions, the panel's model, the thin-mirror curve and the marks, and the few lines
// of figures under it.

#include <QString>
#include <vector>

#include "calculation_state.h"
#include "drawing/field_map_painter.h"
#include "eyepiece_table.h"
#include "field_report.h"

class QChart;
class QLineSeries;

namespace zyk::ui {

// The edges the plot and the map mark: every eyepiece of `set` whose field is on the sky
// (FieldOffTheSky), named, or without a set the design's eyepiece (named "oculaire") at
// `designEdgeRadius`.
std::vector<FieldMark> EyepieceMarks(const TDesignValues& values,
                                     const std::vector<analysis::Eyepiece>& set,
                                     double designEdgeRadius, const Presentation& p);

struct IlluminationChart {
    QChart* chart = nullptr;
    QLineSeries* panelModel = nullptr;  // filled point by point as the model comes
    QLineSeries* thin = nullptr;        // shown or hidden by the user
};

// The plot of `report` for the design of `finished`; the panel model's curve holds the points
// whose model is known (not NaN).
IlluminationChart BuildIlluminationChart(const CalculationState& finished,
                                         const analysis::FieldReport& report,
                                         const std::vector<FieldMark>& marks);

// The panel model's curve again, from the profile's points that have it.
void ShowPanelModel(QLineSeries& series, const analysis::FieldProfile& profile);

// The figures in a few lines (rich text), the panel's beside the traced ones.
// The focal plane's radii are the field's, the eyepiece's measure: millimetres in every unit.
QString FiguresText(const CalculationState& finished, const analysis::FieldReport& report,
                    const Presentation& p);

// The design traced, as the first part of a sentence (no full stop).
QString DesignLine(const TDesignValues& values, const Presentation& p);

// The name of the panel's model curve and of the thin-mirror curve, with what the latter
// assumes in one line.
QString PanelModelName();
QString ThinMirrorName();
QString ThinMirrorAssumes();

}  // namespace zyk::ui
