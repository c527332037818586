// SPDX-License-Identifier: GPL-3.0-or-later
#include "line_reader.h"

namespace zyk {

namespace {
// Cuts a byte view into lines without copying, so the bytes must outlive the reader and its lines.
constexpr char kCtrlZ = 26;
}

// Without a byte 26, find gives npos and substr keeps the whole text.
LineReader::LineReader(std::string_view bytes) : rest_(bytes.substr(0, bytes.find(kCtrlZ))) {}

std::optional<std::string_view> LineReader::Next() {
    if (rest_.empty()) return std::nullopt;
    const size_t cr = rest_.find('\r');
    const std::string_view line = rest_.substr(0, cr);
    if (cr == std::string_view::npos) {
        // A last line without a CR takes all that is left; emptying rest_ makes the following call
        // return nothing.
        rest_ = {};
    } else {
        rest_.remove_prefix(cr + 1);
        if (rest_.starts_with('\n')) rest_.remove_prefix(1);
    }
    return line;
}

}  // namespace zyk
