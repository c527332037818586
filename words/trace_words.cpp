// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace_words.h"

#include "translate.h"

namespace zyk::words {

// The sentences carry no full stop, so they can stand alone or go through ErrorBoxText.
std::string TraceFaultText(analysis::TraceFault fault) {
    switch (fault) {
        case analysis::TraceFault::NoPrimary:
            return Tr(
                "Tracé des rayons impossible : le diamètre et la focale du miroir "
                "primaire doivent être supérieurs à 0");
        case analysis::TraceFault::FlatOutOfReach:
            return Tr(
                "Tracé des rayons impossible : le miroir secondaire doit se trouver "
                "entre le primaire et le foyer");
        case analysis::TraceFault::StarOffTheSky:
            return Tr(
                "Tracé des rayons impossible : une étoile du champ est à 90° ou plus de "
                "l'axe, hors du ciel");
    }
    // Reached only by a value that matches none of the cases, which gives an empty text.
    return {};
}

std::string ErrorText(const std::exception& error) {
    // The cast on a pointer yields null for any other error instead of throwing, so those fall
    // through to UserErrorText. It works on the error's dynamic type, so callers must catch by
    // reference.
    if (const auto* trace = dynamic_cast<const analysis::ETraceError*>(&error))
        return ErrorBoxText(TraceFaultText(trace->Fault()));
    return UserErrorText(error);
}

}  // namespace zyk::words
