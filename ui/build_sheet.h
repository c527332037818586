// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The A4 build sheet of a finished design: designation, the design's texts with the window's
// captions, the result lines as the panel shows them, the build dimensions, the plan, the
// traced illumination of the field, the stock-size chooser's picks and, when the user keeps a
// set of eyepieces, their table. French throughout.

#include <QString>
#include <atomic>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "calculation_state.h"
#include "field_profile.h"
#include "form.h"
#include "plan_geometry.h"

class QPainter;
class QPagedPaintDevice;

namespace zyk::ui {

// A table of texts for the sheet (the eyepiece table, built elsewhere).
struct SheetTable {
    QString title;
    std::vector<QString> header;
    std::vector<std::vector<QString>> rows;
};

struct BuildSheetContent {
    QString designation;
    std::map<Field, std::string> texts;    // the thirteen field texts of the run
    std::map<Caption, std::string> lines;  // Label26 and the seventeen result lines shown
    analysis::PlanGeometry plan;
    analysis::FieldProfile profile;  // empty when the trace was stopped
    double fullLightRadiusMm = 0, eyepieceRadiusMm = 0;
    std::vector<QString> picks;               // the chooser's two picks, one line each
    std::optional<SheetTable> eyepieceTable;  // shown when the user keeps a set of eyepieces
};

// Everything but the eyepiece table, from a run that completed: the plan, the trace of the
// field's profile and the stock table (the long part: run it off the GUI thread). `stop` ends
// the trace and the stock table early; what they had not done is then left out.
BuildSheetContent CollectSheetContent(const CalculationState& finished,
                                      const std::map<Field, std::string>& texts,
                                      const std::map<Caption, std::string>& lines,
                                      const std::atomic<bool>* stop = nullptr);

// Draws the sheet on `device` (a QPdfWriter or a QPrinter whose page is A4 portrait) through
// `painter`, already begun on it; a second page holds what the first cannot.
void PaintBuildSheet(QPainter& painter, QPagedPaintDevice& device,
                     const BuildSheetContent& content);

// Writes the sheet as a PDF. False, with a French message, when the file cannot be written.
bool WriteBuildSheet(const QString& path, const BuildSheetContent& content, QString& error);

}  // namespace zyk::ui
