// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The focuser's drawtube in words, one wording for the windows and the build sheet: whether it
// is traced, the bore each eyepiece needs, and which eyepieces a given bore cuts; its lengths in
// the Presentation's unit.

#include <QString>
#include <optional>
#include <vector>

#include "eyepiece_table.h"
#include "field_report.h"
#include "presentation.h"

namespace zyk::ui {

// "porte-oculaire de 47.0 mm tracé" or "porte-oculaire non tracé": the header lines' words.
QString FocuserTracedText(std::optional<double> bore, const Presentation& p);

// "52.39 mm", or "—" where the bore needed is not known (no bore given, an eyepiece off the sky).
QString BoreNeededText(const analysis::EyepieceFigures& row, const Presentation& p);

// Whether the row's bore needed is more than the user's bore: its light is cut.
bool BoreCuts(const analysis::EyepieceFigures& row, std::optional<double> bore);

// Under the eyepiece table: the set's largest bore needed, beside the bore given, and the
// eyepieces it cuts: "Porte-oculaire nécessaire : 52.39 mm au plus (Grand champ 30) ; votre
// porte-oculaire : 47.0 mm — il coupe la lumière de : Plössl 32, Grand champ 30". Without a
// bore, the invitation to give one. Plain text.
QString BoreSummary(const std::vector<analysis::EyepieceFigures>& rows, std::optional<double> bore,
                    const Presentation& p);

// The illumination window's lines on the drawtube for the design's own eyepiece: where its
// inner end lies racked out by 'x', the bore that eyepiece needs there and whether the bore
// given cuts it, the protrusion when there is one. Rich text.
QString FocuserFiguresText(const TDesignValues& values, const analysis::FieldReport& report,
                           std::optional<double> bore, const Presentation& p);

}  // namespace zyk::ui
