// SPDX-License-Identifier: GPL-3.0-or-later
#include "eyepiece_words.h"

#include "figure_format.h"
#include "panel_figures.h"
#include "translate.h"

namespace zyk::words {

// Words an eyepiece's results: its label, why it has none on a design, and its edge illumination.
// The refusal text starts from the label, so an eyepiece without a name is identified by its focal
// length there too.
std::string EyepieceLabel(const analysis::Eyepiece& eyepiece, const Presentation& presentation) {
    return eyepiece.name.empty()
               ? FigureFormat(presentation).Text(Quantity::EyeLength, eyepiece.focal, 1)
               : eyepiece.name;
}

std::string OffTheSkyText(const analysis::Eyepiece& eyepiece, const analysis::OffTheSky& why,
                          const Presentation& presentation) {
    const std::string label = EyepieceLabel(eyepiece, presentation);
    // A calculation error comes first: its own text is then the reason given, and the field limit
    // is not mentioned.
    if (why.mathError)
        return Format(Tr("L'oculaire « %s » ne peut pas être calculé sur cette conception : %s"),
                      {label, why.mathError->Text()});
    const FigureFormat figures(presentation);
    // The true field spans both sides of the axis, so its edge lies at half of it: a limit of 60°
    // would give 30°.
    return Format(
        Tr("L'oculaire « %s » est hors du ciel sur cette conception : son champ réel doit "
           "rester sous %s° (le bord du champ à moins de %s° de l'axe)"),
        {label, figures.Digits(Quantity::Plain, analysis::kTracedTrueFieldLimitDeg, 0),
         figures.Digits(Quantity::Plain, analysis::kTracedTrueFieldLimitDeg / 2, 0)});
}

std::string PanelEdgeText(const analysis::EyepieceFigures& row, const Presentation& presentation) {
    // Tested first, so "x" is left for a row on the sky without an edge figure.
    if (row.offTheSky) return {};
    if (!row.panelEdge) return "x";
    return IlluminationText(*row.panelEdge, presentation.decimal);
}

}  // namespace zyk::words
