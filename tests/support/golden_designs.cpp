// SPDX-License-Identifier: GPL-3.0-or-later
#include "golden_designs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace zyk::test {
namespace {

// Reads a golden file into memory line by line and turns a design line into a map of field texts.
// Both GoldenTexts overloads go through ReadTexts, which splits at white space. An unreadable file
// gives an empty vector, since the first getline already fails.
std::vector<std::string> Lines(const char* name) {
    std::ifstream in(std::string(ZYK_GOLDEN_DIR) + "/" + name);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// False when the line holds fewer than twelve texts.
bool ReadTexts(const std::string& line, std::map<Field, std::string>& texts) {
    std::istringstream words(line);
    // Once one read fails the stream stays failed, so a single check after the loop covers all
    // twelve.
    for (Field field : kGoldenFieldOrder) words >> texts[field];
    return static_cast<bool>(words);
}

}  // namespace

std::vector<std::string> GoldenDesignLines() {
    return Lines("designs.txt");
}

std::vector<std::string> GoldenExpectedLines() {
    return Lines("expected.txt");
}

std::map<Field, std::string> GoldenTexts(const std::string& line) {
    std::map<Field, std::string> texts;
    EXPECT_TRUE(ReadTexts(line, texts))
        << "golden design line with fewer than twelve texts: " << line;
    return texts;
}

std::map<Field, std::string> GoldenTexts(int line) {
    const std::vector<std::string> lines = GoldenDesignLines();
    const bool present = line >= 1 && static_cast<std::size_t>(line) <= lines.size();
    std::map<Field, std::string> texts;
    EXPECT_TRUE(ReadTexts(present ? lines[line - 1] : std::string(), texts))
        << "golden design " << line << " is missing";
    return texts;
}

}  // namespace zyk::test
