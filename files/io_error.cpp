// SPDX-License-Identifier: GPL-3.0-or-later
#include "io_error.h"

#include <cerrno>

#include "translate.h"

namespace zyk {

// Turns an errno, or an empty path, into the numbered and translated error the user sees. The
// error is returned, not thrown, so the caller chooses where to throw it. Several causes share one
// code: EROFS and EISDIR both give 5. An errno without a case of its own keeps its number as the
// code.
EInOutError IoError(int errorNumber) {
    switch (errorNumber) {
        case ENOENT:
        case ENOTDIR:  // a folder on the way is missing or is a file
            return EInOutError(2, Tr("Fichier introuvable"));
        case ENAMETOOLONG:
        case EINVAL:
            // Goes through the empty path's error so that code 3 and its words stay in one place.
            return BadFileNameError();
        case EMFILE:
        case ENFILE:
            return EInOutError(4, Tr("Trop de fichiers ouverts"));
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ETXTBSY:
            return EInOutError(5, Tr("Accès au fichier refusé"));
        case ENOSPC:
        case EDQUOT:
            return EInOutError(101, Tr("Disque plein"));
        default:
            return EInOutError(errorNumber,
                               Format(Tr("Erreur E/S %s"), {std::to_string(errorNumber)}));
    }
}

EInOutError BadFileNameError() {
    return EInOutError(3, Tr("Nom de fichier incorrect"));
}

}  // namespace zyk
