// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Lines of a design file as the original text-file reader splits them.

#include <optional>
#include <string_view>

namespace zyk {

class LineReader {
  public:
    // The text ends at its first byte 26 (Ctrl-Z) or at its physical end.
    explicit LineReader(std::string_view bytes);

    // The next line without its end: a CR ends it and an LF right after that CR goes with it;
    // a lone LF stays in the text. Nothing once the text has ended before the line would begin.
    std::optional<std::string_view> Next();

  private:
    std::string_view rest_;
};

}  // namespace zyk
