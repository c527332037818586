// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/focuser_text.h"

#include <QGuiApplication>
#include <QStringList>

#include "drawing/eyepiece_text.h"
#include "drawing/field_colours.h"
#include "drawing/plan_annotations.h"
#include "drawing/texts.h"
#include "drawtube.h"
#include "drawtube_bore.h"
#include "number_text.h"

namespace zyk::ui {

namespace {

// The bore given, with one decimal or as many more (up to three) as it needs to read as it is
// compared: the bore needed is written to 0.01 mm, so a 47.55 mm bore reads "47.55 mm" beside
// the 47.56 mm it lacks, never "47.6 mm".
QString BoreText(double bore) {
    int decimals = 1;
    while (decimals < 3 && StrToFloat(Fixed(bore, decimals, '.'), '.') != bore) ++decimals;
    return Number(bore, decimals);
}

}  // namespace

QString FocuserTracedText(std::optional<double> bore) {
    return bore ? QTr("porte-oculaire de %1 mm tracé").arg(BoreText(*bore))
                : QTr("porte-oculaire non tracé");
}

QString BoreNeededText(const analysis::EyepieceFigures& row) {
    return row.boreNeeded ? Number(*row.boreNeeded, 2) + QStringLiteral(" mm")
                          : QStringLiteral("—");
}

bool BoreCuts(const analysis::EyepieceFigures& row, std::optional<double> bore) {
    return bore && row.boreNeeded && analysis::BoreCutsLight(*row.boreNeeded, *bore);
}

QString BoreSummary(const std::vector<analysis::EyepieceFigures>& rows,
                    std::optional<double> bore) {
    if (!bore)
        return QTr(
            "Porte-oculaire non tracé : donnez son diamètre intérieur pour "
            "savoir s'il coupe la lumière de vos oculaires.");
    const analysis::EyepieceFigures* widest = nullptr;
    QStringList cut;
    for (const analysis::EyepieceFigures& row : rows) {
        if (!row.boreNeeded) continue;
        if (!widest || *row.boreNeeded > *widest->boreNeeded) widest = &row;
        if (BoreCuts(row, bore)) cut << EyepieceName(row.eyepiece);
    }
    QString text;
    if (widest)
        text = QTr("Porte-oculaire nécessaire : %1 au plus (%2) ; ")
                   .arg(BoreNeededText(*widest), EyepieceName(widest->eyepiece));
    text += QTr("votre porte-oculaire : %1 mm — ").arg(BoreText(*bore));
    text += cut.isEmpty() ? QTr("il ne coupe la lumière d'aucun oculaire.")
                          : QTr("il coupe la lumière de : %1.").arg(cut.join(QStringLiteral(", ")));
    return text;
}

QString FocuserFiguresText(const TDesignValues& values, const analysis::FieldReport& report,
                           std::optional<double> bore) {
    if (!bore || !report.drawtubeEnd || !report.boreNeeded)
        return QTr(
            "<b>Porte-oculaire</b> non tracé : donnez son diamètre intérieur dans « Mes "
            "oculaires » pour savoir s'il coupe la lumière.");
    const bool cuts = analysis::BoreCutsLight(*report.boreNeeded, *bore);
    QString text =
        QTr("<b>Porte-oculaire</b> de %1 mm, sorti de 'x' pour l'oculaire de la conception : son "
            "extrémité intérieure est à %2 mm de l'axe du tube ; cet oculaire y demande %3 mm — "
            "%4.")
            .arg(BoreText(*bore), Number(*report.drawtubeEnd, 1), Number(*report.boreNeeded, 2),
                 cuts ? QStringLiteral("<span style='color:%1'>%2</span>")
                            .arg(ProblemColour(QGuiApplication::palette()).name(),
                                 QTr("il coupe la lumière"))
                      : QTr("il ne coupe rien"));
    if (const std::optional<std::string> protrusion =
            ProtrusionText(analysis::DrawtubeProtrusion(values), ProgramPresentation()))
        text += QTr(" %1 (son ombre sur la lumière qui entre n'est pas tracée).")
                    .arg(Utf8(*protrusion).toHtmlEscaped());
    return text;
}

}  // namespace zyk::ui
