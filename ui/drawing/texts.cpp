// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/texts.h"

#include "about.h"
#include "translate.h"

namespace zyk::ui {

// Converts the core's UTF-8 text to QString and figures through a FigureFormat built on the spot
// from the caller's Presentation.
QString Utf8(std::string_view text) {
    // The length goes along because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString QTr(const char* french) {
    return QString::fromUtf8(zyk::Tr(french));
}

QString Number(Ext value, int decimals, const Presentation& presentation) {
    return Utf8(FigureFormat(presentation).Digits(Quantity::Plain, value, decimals));
}

QString Figure(Quantity quantity, Ext value, int decimals, const Presentation& presentation) {
    return Utf8(FigureFormat(presentation).Text(quantity, value, decimals));
}

QString ApplicationTitle() {
    return Utf8(zyk::ApplicationTitle);
}

QString NoDesignYetText() {
    return QTr("Aucune conception calculée : appuyez sur « Calculer » dans la fenêtre principale.");
}

QString CannotWriteMessage(const QString& path) {
    // The path replaces %1 after translation, so a translation has to keep that marker.
    return QTr("Impossible d'écrire le fichier « %1 ».").arg(path);
}

}  // namespace zyk::ui
