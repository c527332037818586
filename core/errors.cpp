// SPDX-License-Identifier: GPL-3.0-or-later
#include "errors.h"

#include <new>

#include "translate.h"

namespace zyk {

// Words errors for the user, with the closing full stop added where needed. The cast to unsigned
// matters: with a signed char, the last byte of an accented letter would be negative and pass for
// punctuation.
std::string ErrorBoxText(const std::string& message) {
    if (message.empty() || static_cast<unsigned char>(message.back()) <= '.') return message;
    return message + ".";
}

std::string UserErrorText(const std::exception& error) {
    if (const auto* own = dynamic_cast<const ZykError*>(&error)) return ErrorBoxText(own->Text());
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return ErrorBoxText(Tr("Mémoire insuffisante : l'opération est abandonnée"));
    return ErrorBoxText(Tr("Erreur interne du programme : l'opération est abandonnée"));
}

}  // namespace zyk
