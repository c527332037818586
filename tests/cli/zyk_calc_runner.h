// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs the real zyk-calc for the end-to-end tests.

#include <string>
#include <vector>

namespace zyk::test {

struct ProgramResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs zyk-calc with `args`, output into temporary files, with extra environment entries.
ProgramResult RunZykCalc(const std::vector<std::string>& args,
                         const std::vector<std::string>& environment = {});

std::string Slurp(const std::string& path);

inline bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace zyk::test
