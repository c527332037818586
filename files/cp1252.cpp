// SPDX-License-Identifier: GPL-3.0-or-later
#include "cp1252.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace zyk {

namespace {

// Code points of bytes 0x80 to 0x9F; every other byte is its own code point.
constexpr std::array<char32_t, 32> kHighControls{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Writes `c` in one to three bytes, the lead byte telling how many: U+00E9 becomes C3 A9 and
// U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {  // the table holds nothing beyond the Basic Multilingual Plane
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one well-formed UTF-8 sequence at text[i] (no overlong form, no surrogate, at most
// U+10FFFF). Returns its length, or 0 when the bytes there are not one.
size_t DecodeUtf8(std::string_view text, size_t i, char32_t& c) {
    // char may be signed, and a negative value would fail the range tests below.
    const auto byte = [&](size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t lead = byte(i);
    size_t length;
    char32_t min;
    if (lead < 0x80) {
        c = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        // C0 and C1 are left out because they could only begin overlong forms.
        length = 2, min = 0x80, c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, min = 0x800, c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, min = 0x10000, c = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the text is refused before its missing bytes are read.
    if (i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    // `min` catches the overlong forms the lead byte lets through: E0 80 80 decodes to 0, below
    // 0x800.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return length;
}

// The place in the table gives the byte: U+20AC is first and becomes 0x80, U+0178 is last and
// becomes 0x9F. U+0080 is not in the table, so it becomes "?".
char EncodeCp1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    const auto found = std::find(kHighControls.begin(), kHighControls.end(), c);
    if (found == kHighControls.end()) return '?';
    return static_cast<char>(0x80 + (found - kHighControls.begin()));
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char b : bytes) {
        const auto value = static_cast<std::uint8_t>(b);
        // Byte 0x9C takes entry 28 of the table, U+0153.
        AppendUtf8(out, value >= 0x80 && value <= 0x9F ? kHighControls[value - 0x80] : value);
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view text) {
    std::string out;
    // Enough for the whole result, since each byte written uses up at least one byte of `text`.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t c;
        const size_t length = DecodeUtf8(text, i, c);
        if (length == 0) {
            out += '?';
            // Only one byte is skipped, so a valid character right after a broken sequence is
            // kept: C3 41 gives "?A".
            ++i;
        } else {
            out += EncodeCp1252(c);
            i += length;
        }
    }
    return out;
}

}  // namespace zyk
