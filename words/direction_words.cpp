// SPDX-License-Identifier: GPL-3.0-or-later
#include "direction_words.h"

#include "translate.h"

namespace zyk::words {

// Gives the translated name of a focal-plane direction; a value that matches no case leaves the
// switch and yields an empty string.
std::string DirectionName(analysis::Direction direction) {
    switch (direction) {
        case analysis::Direction::OpenEnd:
            return Tr("vers l'ouverture du tube");
        case analysis::Direction::Primary:
            return Tr("vers le miroir primaire");
        case analysis::Direction::Across:
            return Tr("latéral");
    }
    return {};
}

}  // namespace zyk::words
