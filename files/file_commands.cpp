// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_commands.h"

#include "calculation.h"
#include "design_file.h"
#include "file_io.h"
#include "records.h"
#include "validation.h"

namespace zyk {

void Ouvrir1Click(Form& form) {
    OpenDesignFile(form, form.ExecuteOpenDialog().value_or(""));
}

void OpenDesignFile(Form& form, const std::string& path) {
    if (!LoadDesignFile(form, path)) return;
    form.ShowMessage("Fichier chargé avec succès !");
    calculer1Click(form);
}

void Enregistrer1Click(Form& form) {
    if (!ReadAndValidateInputs(form)) return;
    if (CurrentFileName.empty()) {
        Enregistrersous1Click(form);  // validates once more, as the menu command does
        return;
    }
    SaveDesignFile(form, CurrentFileName);
}

void Enregistrersous1Click(Form& form) {
    if (!ReadAndValidateInputs(form)) return;
    const std::optional<std::string> path = form.ExecuteSaveDialog();
    if (!path) return;
    SaveDesignFile(form, *path);
}

void SaveDesignFile(Form& form, const std::string& path) {
    ReplaceWholeFile(path, DesignFileBytes(form));
    CurrentFileName = path;
    form.ShowMessage("Fichier enregistré avec succès !");
}

}  // namespace zyk
