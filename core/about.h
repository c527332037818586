// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "form.h"

namespace zyk {

// The first two lines of every design file; the version is also the program's.
inline constexpr std::string_view FileMagic = "ZYK-ZAZIDUZAVU";
inline constexpr std::string_view FileVersion = "2.00";

// The title of the application and of every box it shows.
inline constexpr std::string_view ApplicationTitle = "ZYK-ZAZIDUZAVU";

std::string AboutText();

// What `PROGRAM --version` prints: name, version, licence, no warranty.
std::string VersionText(std::string_view program);

// "A propos ...": shows AboutText().
void AboutCommand(Form& form);

}  // namespace zyk
