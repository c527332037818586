// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The A4 build sheet of a finished design, drawn from its collected content (sheet_content.h):
// designation, the design's texts with the window's captions, the result lines as the panel
// shows them, the build dimensions, the plan, the traced illumination of the field, the
// stock-size chooser's picks and, when the user keeps a set of eyepieces, their table.

#include <QString>

#include "drawing/sheet_content.h"

class QPainter;
class QPagedPaintDevice;

namespace zyk::ui {

// Draws the sheet on `device` (a QPdfWriter or a QPrinter whose page is A4 portrait) through
// `painter`, already begun on it; a second page holds what the first cannot.
void PaintBuildSheet(QPainter& painter, QPagedPaintDevice& device,
                     const BuildSheetContent& content);

// Writes the sheet as a PDF. False, with a French message, when the file cannot be written.
bool WriteBuildSheet(const QString& path, const BuildSheetContent& content, QString& error);

}  // namespace zyk::ui
