// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Fichier" menu: open, save and save as a design file.

#include <map>
#include <optional>
#include <string>

#include "calculation_state.h"
#include "form.h"
#include "form_adapter.h"
#include "presentation.h"

namespace zyk {

// "Ouvrir ...": the open dialog, then OpenDesignFile on the chosen path (a cancelled dialog
// opens the empty path). Returns what OpenDesignFile returns.
std::optional<RunOutcome> OpenCommand(CalculationState& state, Form& form,
                                      const Presentation& presentation);

// What "Ouvrir ..." does once a path is chosen, also run for a file named when the program
// starts: LoadDesignFile, "Fichier chargé avec succès !", then the calculation. A file that is
// not a design file (or the empty path) clears CurrentFileName and does nothing else. Returns
// how the calculation ended, nothing when no file was loaded.
std::optional<RunOutcome> OpenDesignFile(CalculationState& state, Form& form,
                                         const std::string& path, const Presentation& presentation);

// "Enregistrer": silent when the inputs are invalid; Save As when no file is current;
// otherwise overwrites CurrentFileName.
void SaveCommand(CalculationState& state, Form& form, const Presentation& presentation);

// "Enregistrer sous ...": silent when the inputs are invalid or the dialog is cancelled.
void SaveAsCommand(CalculationState& state, Form& form, const Presentation& presentation);

// Whether the fields differ from the design file last opened or saved (FileTexts), or from the
// default design when none was: a design the user would lose by quitting or opening another.
bool DesignChanged(const CalculationState& state, const Form& form);

// Writes the fifteen lines to `path`, then sets CurrentFileName and FileTexts and shows
// "Fichier enregistré avec succès !". Throws EInOutError, leaving any old file whole.
void SaveDesignFile(CalculationState& state, Form& form, const std::string& path);
// The same for `texts` (a field not given: its default text), without the message.
void SaveDesignTexts(CalculationState& state, const std::map<Field, std::string>& texts,
                     const std::string& path);

// Reads the design file at `path` and puts its texts into the fields one by one in the file's
// order, then sets CurrentFileName and FileTexts. Returns false, with CurrentFileName cleared and
// no field changed, when the first line is not the magic line (an empty path reads as an empty
// file). Throws EInOutError when the file cannot be read and EConvertError for a version line that
// is not a number read with `separator` (after lines 3 to 13 are in the fields; CurrentFileName
// unchanged).
bool LoadDesignFile(CalculationState& state, Form& form, const std::string& path, char separator);
// The same into `texts`, where a form is not at hand (the program's commands without a window).
bool LoadDesignFile(CalculationState& state, std::map<Field, std::string>& texts,
                    const std::string& path, char separator);

}  // namespace zyk
