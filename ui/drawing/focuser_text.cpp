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
#include "length_text.h"

namespace zyk::ui {

namespace {

// The bore given, with one decimal or as many more (up to three) as it needs to read as it is
// compared: the bore needed is written to 0.01 mm, so a 47.55 mm bore reads "47.55 mm" beside
// the 47.56 mm it lacks, never "47.6 mm".
QString BoreText(double bore, const Presentation& p) {
    // Tries 1, then 2 decimals, and settles for 3 untested. In millimetres, 47.55 fails with one
    // decimal, since the rounded figure reads back as another number, and passes with two; a bore
    // with more digits is rounded to three.
    int decimals = 1;
    const auto readsBack = [&](int d) {
        // Written and read back with the same fixed point, so the result does not depend on the
        // Presentation's separator, but in its unit, since the digits needed depend on the unit.
        // The comparison is exact on purpose: any tolerance would let a rounded figure pass.
        const std::string digits = LengthDigits({.decimal = '.', .unit = p.unit}, bore, d);
        return ReadLength(digits, p.unit, '.') == bore;
    };
    while (decimals < 3 && !readsBack(decimals)) ++decimals;
    return Figure(Quantity::Length, bore, decimals, p);
}

}  // namespace

QString FocuserTracedText(std::optional<double> bore, const Presentation& p) {
    return bore ? QTr("porte-oculaire de %1 tracé").arg(BoreText(*bore, p))
                : QTr("porte-oculaire non tracé");
}

QString BoreNeededText(const analysis::EyepieceFigures& row, const Presentation& p) {
    return row.boreNeeded ? Figure(Quantity::Length, *row.boreNeeded, 2, p) : QStringLiteral("—");
}

// An unknown bore, the user's or the row's, counts as not cutting; callers that must tell
// "unknown" from "does not cut" have to test for it themselves.
bool BoreCuts(const analysis::EyepieceFigures& row, std::optional<double> bore) {
    return bore && row.boreNeeded && analysis::BoreCutsLight(*row.boreNeeded, *bore);
}

QString BoreSummary(const std::vector<analysis::EyepieceFigures>& rows, std::optional<double> bore,
                    const Presentation& p) {
    if (!bore)
        return QTr(
            "Porte-oculaire non tracé : donnez son diamètre intérieur pour "
            "savoir s'il coupe la lumière de vos oculaires.");
    // Points into rows, which stays unchanged while it is used. Rows without a known need are
    // skipped, and the strict comparison keeps the first of several equal needs.
    const analysis::EyepieceFigures* widest = nullptr;
    QStringList cut;
    for (const analysis::EyepieceFigures& row : rows) {
        if (!row.boreNeeded) continue;
        if (!widest || *row.boreNeeded > *widest->boreNeeded) widest = &row;
        if (BoreCuts(row, bore)) cut << EyepieceName(row.eyepiece, p);
    }
    QString text;
    // When no row has a known need there is no widest eyepiece to name, so the text starts at the
    // given bore.
    if (widest)
        text = QTr("Porte-oculaire nécessaire : %1 au plus (%2) ; ")
                   .arg(BoreNeededText(*widest, p), EyepieceName(widest->eyepiece, p));
    text += QTr("votre porte-oculaire : %1 — ").arg(BoreText(*bore, p));
    text += cut.isEmpty() ? QTr("il ne coupe la lumière d'aucun oculaire.")
                          : QTr("il coupe la lumière de : %1.").arg(cut.join(QStringLiteral(", ")));
    return text;
}

QString FocuserFiguresText(const TDesignValues& values, const analysis::FieldReport& report,
                           std::optional<double> bore, const Presentation& p) {
    // The sentence below reads all three values, so a single missing one gives the invitation
    // instead.
    if (!bore || !report.drawtubeEnd || !report.boreNeeded)
        return QTr(
            "<b>Porte-oculaire</b> non tracé : donnez son diamètre intérieur dans « Mes "
            "oculaires » pour savoir s'il coupe la lumière.");
    const bool cuts = analysis::BoreCutsLight(*report.boreNeeded, *bore);
    // All the markers are replaced in one call, so nothing in an inserted text can be taken for a
    // marker. The need is written to two decimals, so that a bore short by a hundredth does not
    // look equal to it. The problem colour is read from the palette now: text built before a
    // change of palette keeps the old one.
    QString text =
        QTr("<b>Porte-oculaire</b> de %1, sorti de 'x' pour l'oculaire de la conception : son "
            "extrémité intérieure est à %2 de l'axe du tube ; cet oculaire y demande %3 — %4.")
            .arg(BoreText(*bore, p), Figure(Quantity::Length, *report.drawtubeEnd, 1, p),
                 Figure(Quantity::Length, *report.boreNeeded, 2, p),
                 cuts ? QStringLiteral("<span style='color:%1'>%2</span>")
                            .arg(ProblemColour(QGuiApplication::palette()).name(),
                                 QTr("il coupe la lumière"))
                      : QTr("il ne coupe rien"));
    // Added when there is a protrusion to tell of. Its text is plain and is escaped because the
    // result is read as rich text.
    if (const std::optional<std::string> protrusion =
            ProtrusionText(analysis::DrawtubeProtrusion(values), p))
        text += QTr(" %1 (son ombre sur la lumière qui entre n'est pas tracée).")
                    .arg(Utf8(*protrusion).toHtmlEscaped());
    return text;
}

}  // namespace zyk::ui
