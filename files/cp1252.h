// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Windows-1252 <-> UTF-8. Design files hold Windows-1252 bytes; texts in memory are UTF-8.

#include <string>
#include <string_view>

namespace zyk {

// Every byte value decodes; the five bytes Windows-1252 leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) become the C1 controls of the same number, so any file survives a round trip.
std::string Cp1252ToUtf8(std::string_view bytes);

// A character Windows-1252 cannot hold, and each byte that is not part of valid UTF-8,
// becomes "?".
std::string Utf8ToCp1252(std::string_view text);

}  // namespace zyk
