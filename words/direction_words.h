// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The directions in the focal plane in words, as the illumination window, the map, the sheet and
// zyk-calc name them.

#include <string>

#include "field_illumination.h"

namespace zyk::words {

// "vers l'ouverture du tube", "vers le miroir primaire", "latéral", in the program's language.
std::string DirectionName(analysis::Direction direction);

}  // namespace zyk::words
