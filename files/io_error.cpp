// SPDX-License-Identifier: GPL-3.0-or-later
#include "io_error.h"

#include <cerrno>

namespace zyk {

EInOutError IoError(int errorNumber) {
    switch (errorNumber) {
        case ENOENT:
        case ENOTDIR:  // a folder on the way is missing or is a file
            return EInOutError(2, "Fichier introuvable");
        case ENAMETOOLONG:
        case EINVAL:
            return BadFileNameError();
        case EMFILE:
        case ENFILE:
            return EInOutError(4, "Trop de fichiers ouverts");
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ETXTBSY:
            return EInOutError(5, "Accès au fichier refusé");
        case ENOSPC:
        case EDQUOT:
            return EInOutError(101, "Disque plein");
        default:
            return EInOutError(errorNumber, "Erreur E/S " + std::to_string(errorNumber));
    }
}

EInOutError BadFileNameError() {
    return EInOutError(3, "Nom de fichier incorrect");
}

}  // namespace zyk
