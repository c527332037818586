// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The few conversions every drawing and window needs between the core's texts (UTF-8
// std::string) and Qt's, and the figures they write, always as a Presentation says.

#include <QString>
#include <string>
#include <string_view>

#include "figure_format.h"
#include "numbers.h"
#include "presentation.h"
#include "translate.h"  // N_() for the windows' tables of texts

namespace zyk::ui {

QString Utf8(std::string_view text);

// A window's text in the program's language: the French text is the catalogue's key (see
// translate.h); QTr is the keyword the template's extraction looks for in the windows' code.
QString QTr(const char* french);

// A number as the panel writes it: `decimals` places, the presentation's decimal separator, no
// unit.
QString Number(Ext value, int decimals, const Presentation& presentation);
// A figure with its unit, by the one formatter (figure_format.h): "47.5 mm", "74.0 %", and a
// telescope length in the presentation's unit.
QString Figure(Quantity quantity, Ext value, int decimals, const Presentation& presentation);

// "ZYK-ZAZIDUZAVU": the title of every box, and the creator of every file the program writes.
QString ApplicationTitle();

// What a window beside the main one says before any design is calculated.
QString NoDesignYetText();

// "Impossible d'écrire le fichier « chemin »."
QString CannotWriteMessage(const QString& path);

}  // namespace zyk::ui
