// SPDX-License-Identifier: GPL-3.0-or-later
#include "thin_report.h"

#include "figure_format.h"
#include "number_text.h"
#include "thin_mirror.h"
#include "translate.h"

namespace zyk::cli {

// Reports the thin-mirror approximation of a finished run, as indented text lines or as a JSON
// member. Both forms recompute the figures from the state's DesignValues, while the edge light is
// computed from the whole state. The text rounds for display; the JSON keeps the unrounded values.
std::string ThinText(const CalculationState& finished, const Presentation& presentation) {
    const FigureFormat figures(presentation);
    const analysis::ThinMirror thin = analysis::ThinMirrorFigures(finished.DesignValues);
    std::string out = std::string("\n") +
                      Tr("Approximation du miroir mince (formules des autres calculateurs) :") +
                      "\n";
    const auto line = [&](const std::string& text) { out += "  " + text + "\n"; };
    line(Format(Tr("le secondaire pris pour un disque de %s (petit axe utile) perpendiculaire "
                   "au faisceau, à la distance A. du foyer"),
                {figures.Text(Quantity::Length, thin.usefulMinorAxis, 2)}));
    // The existence flag decides, not the diameter, so the text says none where the JSON gives the
    // number.
    line(Format(Tr("Champ de pleine lumière (miroir mince) = %s"),
                {thin.fullLightExists ? figures.Text(Quantity::Length, thin.fullLightDiameter, 2)
                                      : std::string(Tr("aucun"))}));
    line(Format(Tr("Décalage du miroir secondaire (miroir mince) = %s"),
                {figures.Text(Quantity::Length, thin.offset, 3)}));
    // Digits is used here instead of Text because the wording already carries the percent sign.
    line(Format(Tr("Lumière au bord du champ de l'oculaire (miroir mince) = %s %%"),
                {figures.Digits(Quantity::Percent, analysis::ThinMirrorEdgeLight(finished), 2)}));
    return out;
}

Json ThinJson(const CalculationState& finished) {
    const analysis::ThinMirror thin = analysis::ThinMirrorFigures(finished.DesignValues);
    Json members = Json::object();
    members["full_light_diameter"] = JsonFigure(thin.fullLightDiameter);
    members["offset"] = JsonFigure(thin.offset);
    members["edge_light"] = JsonFigure(analysis::ThinMirrorEdgeLight(finished));
    // A braced list holding one pair whose first element is a string becomes an object, not an
    // array.
    return Json{{"thin", members}};
}

}  // namespace zyk::cli
