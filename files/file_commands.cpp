// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_commands.h"

#include "calculation.h"
#include "design_file.h"
#include "file_io.h"
#include "form_adapter.h"
#include "translate.h"
#include "validation.h"

namespace zyk {

// Carries out the open and save commands on a form and keeps the state in step with the file on
// disk. Opening loads the file, tells the user and runs the calculation; saving validates the
// inputs, finds a path and writes through SaveDesignTexts. CurrentFileName and FileTexts, set
// after a successful write, tell later calls where to save and whether the design has changed.
std::optional<RunOutcome> OpenCommand(CalculationState& state, Form& form,
                                      const Presentation& presentation) {
    // A cancelled dialog goes on as an empty path, which makes the load return false.
    return OpenDesignFile(state, form, form.ExecuteOpenDialog().value_or(""), presentation);
}

std::optional<RunOutcome> OpenDesignFile(CalculationState& state, Form& form,
                                         const std::string& path,
                                         const Presentation& presentation) {
    if (!LoadDesignFile(state, form, path, presentation.decimal)) return std::nullopt;
    form.ShowMessage(Tr("Fichier chargé avec succès !"));
    return CalculateCommand(state, form, presentation);
}

void SaveCommand(CalculationState& state, Form& form, const Presentation& presentation) {
    if (!ReadAndValidateInputs(state, form, presentation)) return;
    if (state.CurrentFileName.empty()) {
        SaveAsCommand(state, form, presentation);  // validates once more, as the menu command does
        return;
    }
    // A copy: the save sets CurrentFileName while the path is still in use.
    const std::string path = state.CurrentFileName;
    SaveDesignFile(state, form, path);
}

void SaveAsCommand(CalculationState& state, Form& form, const Presentation& presentation) {
    if (!ReadAndValidateInputs(state, form, presentation)) return;
    const std::optional<std::string> path = form.ExecuteSaveDialog();
    if (!path) return;
    SaveDesignFile(state, form, *path);
}

bool DesignChanged(const CalculationState& state, const Form& form) {
    // Empty FileTexts stands for no file yet, so the fields are compared with the defaults.
    return FieldTexts(form) != (state.FileTexts.empty() ? DefaultTexts() : state.FileTexts);
}

void SaveDesignTexts(CalculationState& state, const std::map<Field, std::string>& texts,
                     const std::string& path) {
    // The write comes first: if it throws, CurrentFileName and FileTexts still describe the
    // earlier file.
    ReplaceWholeFile(path, DesignFileBytes(texts));
    state.CurrentFileName = path;
    // Starting from the defaults gives fields missing from `texts` the same text as in the file,
    // so DesignChanged compares against what was written.
    state.FileTexts = DefaultTexts();
    for (const auto& [field, text] : texts) state.FileTexts[field] = text;
}

void SaveDesignFile(CalculationState& state, Form& form, const std::string& path) {
    SaveDesignTexts(state, FieldTexts(form), path);
    form.ShowMessage(Tr("Fichier enregistré avec succès !"));
}

}  // namespace zyk
