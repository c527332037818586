// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs the real zyk-calc for the end-to-end tests.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace zyk::test {

struct ProgramResult {
    int status = -1;
    std::string out;
    std::string err;
};

// The environment zyk-calc runs under in the tests, so that its language and separator never
// depend on whoever runs them: the caller's without LANGUAGE, LC_ALL, LC_MESSAGES and LANG,
// plus LC_ALL=C.UTF-8; each entry of `extra` ("NAME=VALUE") then replaces the variable of its
// name.
std::vector<std::string> ProgramEnvironment(const std::vector<std::string>& extra = {});

// Runs zyk-calc with `args` under ProgramEnvironment(environment), output into temporary files.
ProgramResult RunZykCalc(const std::vector<std::string>& args,
                         const std::vector<std::string>& environment = {});

// The environment of an English user, as gettext reads it.
inline const std::vector<std::string> kEnglishEnvironment = {"LANGUAGE=en", "LC_ALL=en_US.UTF-8"};

std::string Slurp(const std::string& path);

// zyk-calc's JSON as a document; a discarded value (is_discarded()) when it is not JSON.
inline nlohmann::ordered_json ParseJson(const std::string& text) {
    return nlohmann::ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
}

// The names of an object's members, in order.
inline std::vector<std::string> MemberNames(const nlohmann::ordered_json& object) {
    std::vector<std::string> names;
    for (const auto& item : object.items()) names.push_back(item.key());
    return names;
}

inline bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace zyk::test
