// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An eyepiece's name and why the traces leave it out, as the windows, the sheet and zyk-calc
// word them.

#include <string>

#include "eyepiece_table.h"
#include "presentation.h"

namespace zyk::words {

// The eyepiece's name, or "12.0 mm" (its focal length) for one without a name.
std::string EyepieceLabel(const analysis::Eyepiece& eyepiece, const Presentation& presentation);

// The message for an eyepiece off the sky on a design (analysis::FieldOffTheSky), naming it and
// the traced limit, or the floating-point error for figures beyond a number; in the program's
// language, without the error box's full stop.
std::string OffTheSkyText(const analysis::Eyepiece& eyepiece, const analysis::OffTheSky& why,
                          const Presentation& presentation);

// The panel's light at the edge of the eyepiece's field as the panel's line writes it ("~ 74%"),
// "x" where the panel's calculation ended in an error, nothing for an eyepiece off the sky.
std::string PanelEdgeText(const analysis::EyepieceFigures& row, const Presentation& presentation);

}  // namespace zyk::words
