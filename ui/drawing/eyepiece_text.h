// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The eyepiece table's figures as texts, written as the Presentation says (its separator; the
// telescope's lengths in its unit, the eyepiece's in millimetres): one wording for the "Mes
// oculaires" window and the build sheet.

#include <QString>
#include <QStringList>

#include "eyepiece_table.h"
#include "presentation.h"

namespace zyk::ui {

// The eyepiece's name, or "12.0 mm" for one without a name.
QString EyepieceName(const analysis::Eyepiece& eyepiece, const Presentation& p);
QString PercentText(double percent, const Presentation& p);                              // "87.5 %"
QString MagnificationText(const analysis::EyepieceFigures& row, const Presentation& p);  // "40x"
QString ExitPupilText(const analysis::EyepieceFigures& row, const Presentation& p);      // "6.0 mm"
QString TrueFieldText(const analysis::EyepieceFigures& row,
                      const Presentation& p);  // "1.30° (78.0')"
QString FieldRadiusText(const analysis::EyepieceFigures& row, const Presentation& p);  // "13.61 mm"
QString TravelNeededText(const analysis::EyepieceFigures& row, const Presentation& p);  // "37.0 mm"
// "ok", "course insuffisante", "impossible (il manque N mm)" (in the unit), or empty when the
// travel is not known.
QString FocusVerdictText(const analysis::EyepieceFigures& row, const Presentation& p);
// For an eyepiece the traces leave out (off the sky on the design): the word that stands in its
// field's cells, "refusé", and the reason, as the error box words it; empty for any other.
QString OffTheSkyWord();
QString OffTheSkyText(const analysis::EyepieceFigures& row, const Presentation& p);
QString OffTheSkyText(const analysis::Eyepiece& eyepiece, const analysis::OffTheSky& why,
                      const Presentation& p);
// The traced least at the edge with its direction, the edge's mean, the field's mean, and the
// losses in magnitudes (edge / field).
QStringList TracedTexts(const analysis::EyepieceFigures& row, const Presentation& p);

// The panel's light at the edge of the eyepiece's field, as the panel's line writes it.
QString PanelEdgeText(const analysis::EyepieceFigures& row, const Presentation& p);

// The name of the direction nearest an azimuth (degrees), from analysis's table.
QString DirectionNear(double azimuthDeg);

}  // namespace zyk::ui
