// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file errors the user sees, from the system's error numbers.

#include "errors.h"

namespace zyk {

// The French message and code for a failed system call's errno: 2 "Fichier introuvable",
// 3 "Nom de fichier incorrect", 4 "Trop de fichiers ouverts", 5 "Accès au fichier refusé",
// 101 "Disque plein", anything else "Erreur E/S <errno>".
EInOutError IoError(int errorNumber);

// An empty path never reaches the system: "Nom de fichier incorrect".
EInOutError BadFileNameError();

}  // namespace zyk
