// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace zyk::cli {

// What `zyk-calc --help` prints, in the program's language; the manual page is written from it.
std::string HelpText();

}  // namespace zyk::cli
