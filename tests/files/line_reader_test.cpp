// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "line_reader.h"

namespace zyk {
namespace {

// Checks how LineReader cuts bytes into lines, by draining a reader into a vector and comparing
// the whole list. A CR ends a line and takes one directly following LF with it, whereas an LF
// elsewhere is ordinary text. Ctrl-Z (0x1A) ends the file wherever it stands.
std::vector<std::string> AllLines(const std::string& bytes) {
    LineReader reader(bytes);
    std::vector<std::string> lines;
    while (const auto line = reader.Next()) lines.emplace_back(*line);
    return lines;
}

struct LinesCase {
    const char* what;
    // A std::string with an explicit length can carry NUL bytes, which a plain literal would cut
    // short.
    std::string bytes;
    std::vector<std::string> lines;
};

class LineRules : public ::testing::TestWithParam<LinesCase> {};

TEST_P(LineRules, SplitsAsTheTextFileReaderDoes) {
    EXPECT_EQ(AllLines(GetParam().bytes), GetParam().lines);
}

// In "a\r\n\nb" the CR takes the first LF, so the second one opens the next line: "a", then "\nb".
// Ctrl-Z after "b" still delivers "b" as an unended last line, but straight after a line end it
// adds no empty line. The literals are split after \x1a because a following "a" or "b" would be
// read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Table, LineRules,
    ::testing::Values(
        LinesCase{"empty file has no line", "", {}}, LinesCase{"CR LF", "a\r\nb\r\n", {"a", "b"}},
        LinesCase{"CR alone", "a\rb\r", {"a", "b"}},
        LinesCase{"LF alone stays in the line", "a\nb\n", {"a\nb\n"}},
        LinesCase{"LF before CR stays", "a\n\rb", {"a\n", "b"}},
        LinesCase{"only one LF goes with the CR", "a\r\n\nb", {"a", "\nb"}},
        LinesCase{"two CRs make an empty line", "a\r\rb", {"a", "", "b"}},
        LinesCase{"empty line with CR LF", "\r\n", {""}},
        LinesCase{"last line without end", "a\r\nb", {"a", "b"}},
        LinesCase{"Ctrl-Z ends the file", "a\r\nb\x1a\r\nc\r\n", {"a", "b"}},
        LinesCase{"Ctrl-Z right after a line end",
                  "a\r\n\x1a"
                  "b",
                  {"a"}},
        LinesCase{"Ctrl-Z first",
                  "\x1a"
                  "a\r\n",
                  {}},
        LinesCase{"nul bytes are text", std::string("a\0b\r\n", 5), {std::string("a\0b", 3)}}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(LineRules, LinesHaveNoLengthLimit) {
    // One line of 1,048,576 characters; the short "end" after it shows that reading resumes at the
    // right place.
    const std::string longLine(1 << 20, 'x');
    EXPECT_EQ(AllLines(longLine + "\r\nend"), (std::vector<std::string>{longLine, "end"}));
}

// The text has no line end, so the first call delivers "a" as the last line; asking again after
// the end must keep giving nothing.
TEST(LineRules, AnEndedFileStaysEnded) {
    LineReader reader("a");
    EXPECT_TRUE(reader.Next());
    EXPECT_FALSE(reader.Next());
    EXPECT_FALSE(reader.Next());
}

}  // namespace
}  // namespace zyk
