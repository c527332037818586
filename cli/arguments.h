// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "eyepiece_table.h"
#include "form.h"
#include "presentation.h"
#include "translate.h"

namespace zyk::cli {

struct Arguments {
    // How figures are written: the system's decimal separator (main sets it) and the unit of
    // --units mm|in (millimetres by default), handed down.
    Presentation presentation;
    bool help = false;
    bool version = false;
    bool json = false;
    std::optional<std::string> designFile;  // FILE.zyk to load before the overrides
    std::optional<std::string> saveFile;    // --save FILE.zyk
    std::vector<std::pair<Field, std::string>> overrides;
    // --stock: the stock-size table; the sizes of --stock=TAILLES (each SIZE or SIZE/BEVEL), or
    // the window's list of the unit.
    bool stock = false;
    std::optional<std::vector<std::string>> stockSizes;
    // --illumination ANGLES (degrees) and --profile: the traced field illumination.
    std::vector<double> illuminationAngles;
    bool profile = false;
    // --eyepieces F/A[/d=D][/y=Y],... and --travel MM: the eyepiece table; with --stock the set
    // drives the picks.
    std::vector<analysis::Eyepiece> eyepieces;
    std::optional<double> travel;
    // --bore MM: the focuser's drawtube, a third obstacle of the trace.
    std::optional<double> bore;
    // --lang fr|en: the language of every text; without it, the environment's.
    std::optional<Language> language;
};

// Throws std::invalid_argument with a message in the program's language for a bad command line.
Arguments ParseArguments(const std::vector<std::string>& args);

// The language that --lang asks for (the last one given), read as ParseArguments reads the
// options, before it: a bad value throws std::invalid_argument.
std::optional<Language> LanguageArgument(const std::vector<std::string>& args);

}  // namespace zyk::cli
