// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a build sheet prints, collected from a completed design and what the user keeps (the
// eyepiece set, the focuser travel, the chooser's further sizes): the plan, the traced profile
// of the field, the chooser's picks for the set and the eyepiece table. The window's "Imprimer
// la fiche" / "Exporter la fiche" and `zyk --sheet` both call CollectSheetContent; it is long
// (traces, a stock table), so the window runs it off the GUI thread.

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "drawing/completed_design.h"
#include "drawing/plan_annotations.h"
#include "eyepiece_table.h"
#include "field_profile.h"
#include "parallel_items.h"

namespace zyk::ui {

// What the user keeps that the sheet uses, read where the settings live (the GUI thread)
// before the work starts, and handed over as a copy.
struct SheetInputs {
    std::vector<analysis::Eyepiece> eyepieces;  // the user's set; empty when none is kept
    std::optional<double> travel;               // the focuser's travel, when known
    std::string furtherSizes;                   // the chooser's "Autres petits axes", as typed
    std::optional<double> bore;  // the focuser drawtube's clear diameter (mm), when known
    // One line for each kept eyepiece that was left out because its values are not an eyepiece
    // (LeftOutLine); the sheet gathers them in one note under its eyepiece table.
    std::vector<std::string> leftOut;
    // How the sheet writes its figures: the window's separator and length unit.
    Presentation presentation;
};

// A table of texts for the sheet.
struct SheetTable {
    QString title;
    std::vector<QString> header;
    std::vector<std::vector<QString>> rows;
    std::vector<QString> notes;  // under the table
};

struct BuildSheetContent {
    QString designation;
    std::map<Field, std::string> texts;    // the thirteen field texts of the run
    std::map<Caption, std::string> lines;  // DistanceA and the seventeen result lines shown
    Presentation presentation;             // how its figures are written
    PlanDrawing plan;
    analysis::FieldProfile profile;
    double fullLightRadiusMm = 0, eyepieceRadiusMm = 0;
    std::vector<QString> picks;               // the chooser's picks, one paragraph each
    std::optional<SheetTable> eyepieceTable;  // when the user keeps a set of eyepieces
};

// Everything the sheet prints. Nothing when the control's stop request ended it.
std::optional<BuildSheetContent> CollectSheetContent(const CompletedDesign& design,
                                                     const SheetInputs& inputs,
                                                     const RunControl& control = {});

}  // namespace zyk::ui
