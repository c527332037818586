// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The build sheet of a finished design, on A4 or US Letter, drawn from its collected content
// (sheet_content.h): designation, the design's texts with the window's captions, the result lines
// as the panel shows them, the build dimensions, the plan, the traced illumination of the field,
// the stock-size chooser's picks and, when the user keeps a set of eyepieces, their table.

#include <QLocale>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "drawing/plan_annotations.h"
#include "drawing/sheet_content.h"

class QPainter;
class QPagedPaintDevice;

namespace zyk::ui {

// The paper the sheet is laid out for.
enum class SheetPaper { A4, Letter };

QPageSize SheetPageSize(SheetPaper paper);
// "Automatique": US Letter where the locale measures in US units, A4 elsewhere.
SheetPaper AutomaticPaper(const QLocale& locale = QLocale());
// The names the settings and the command line use: "a4", "letter" (any case); nothing for any
// other text.
std::optional<SheetPaper> PaperNamed(std::string_view name);
const char* PaperName(SheetPaper paper);

// Where the sheet put its plan, in paper mm from its page's top-left corner.
struct SheetLayout {
    QSizeF page;
    int pages = 1;
    int planPage = 0;  // from 0
    QRectF planFrame;  // the room the plan was given
    QRectF plan;       // the plan as drawn in it
    double planScale = 0;
    PlanArrangement planArrangement = PlanArrangement::Beside;
};

// The plan arranged for `frame` (paper mm) and its scale: the largest standard scale either
// arrangement fits at, side by side on a tie; where none fits, the least overflow.
PlanDrawing ArrangedPlan(const PlanDrawing& plan, QSizeF frame, double& scale);
// The frame of the plan on a page of its own.
QSizeF PlanPageFrame(QSizeF pageMm);

// Draws the sheet through `painter`, already begun on a device whose page is `pageMm`
// (portrait, the painter drawing on the whole page) at `unitsPerMm` device units per paper mm;
// `newPage` starts the next page (the painter's state saved before it is restored after it):
// the plan's own when the first page leaves it too little room, then the eyepiece table's when
// it is long.
SheetLayout PaintBuildSheet(QPainter& painter, QSizeF pageMm, double unitsPerMm,
                            const std::function<void()>& newPage, const BuildSheetContent& content);
// The same on `device` (a QPdfWriter or a QPrinter in full-page mode, portrait), on its page.
void PaintBuildSheet(QPainter& painter, QPagedPaintDevice& device,
                     const BuildSheetContent& content);

// Writes the sheet as a PDF on `paper`. False, with a French message, when the file cannot be
// written.
bool WriteBuildSheet(const QString& path, const BuildSheetContent& content, SheetPaper paper,
                     QString& error);

}  // namespace zyk::ui
