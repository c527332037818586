// SPDX-License-Identifier: GPL-3.0-or-later
#include "thin_report.h"

#include "number_text.h"
#include "thin_mirror.h"

namespace zyk::cli {

std::string ThinText(const CalculationState& finished) {
    const analysis::ThinMirror thin = analysis::ThinMirrorFigures(finished.DesignValues);
    std::string out = "\nApproximation du miroir mince (formules des autres calculateurs) :\n";
    out += "  le secondaire pris pour un disque de " + Fixed(thin.usefulMinorAxis, 2) +
           " mm (petit axe utile) perpendiculaire au faisceau, à la distance A. du foyer\n";
    out +=
        "  Champ de pleine lumière (miroir mince) = " +
        (thin.fullLightExists ? Fixed(thin.fullLightDiameter, 2) + " mm" : std::string("aucun")) +
        "\n";
    out += "  Décalage du miroir secondaire (miroir mince) = " + Fixed(thin.offset, 3) + " mm\n";
    out += "  Lumière au bord du champ de l'oculaire (miroir mince) = " +
           Fixed(analysis::ThinMirrorEdgeLight(finished), 2) + " %\n";
    return out;
}

Json ThinJson(const CalculationState& finished) {
    const analysis::ThinMirror thin = analysis::ThinMirrorFigures(finished.DesignValues);
    Json members = Json::object();
    members["full_light_diameter"] = JsonFigure(thin.fullLightDiameter);
    members["offset"] = JsonFigure(thin.offset);
    members["edge_light"] = JsonFigure(analysis::ThinMirrorEdgeLight(finished));
    return Json{{"thin", members}};
}

}  // namespace zyk::cli
