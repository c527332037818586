// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <stdexcept>

#include "arguments.h"

namespace zyk::cli {
namespace {

TEST(Arguments, OverridesFileAndOptions) {
    const Arguments a =
        ParseArguments({"design.zyk", "dia1t=250", "designation1t=Mon télescope = 1", "--json",
                        "--save", "out.zyk", "cha1at="});
    EXPECT_TRUE(a.json);
    EXPECT_FALSE(a.help);
    EXPECT_EQ(a.designFile, "design.zyk");
    EXPECT_EQ(a.saveFile, "out.zyk");
    ASSERT_EQ(a.overrides.size(), 3u);
    EXPECT_EQ(a.overrides[0].first, Field::dia1t);
    EXPECT_EQ(a.overrides[1].second, "Mon télescope = 1");  // only the first '=' splits
    EXPECT_EQ(a.overrides[2].second, "");                   // an empty text is a text
    EXPECT_EQ(ParseArguments({"--save=x.zyk"}).saveFile, "x.zyk");
}

TEST(Arguments, RefusesWhatItDoesNotKnow) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--bogus"}, {"res1=3"}, {"DIA1T=3"}, {"--save"}, {"a.zyk", "b.zyk"}})
        EXPECT_THROW(ParseArguments(args), std::invalid_argument) << args[0];
}

}  // namespace
}  // namespace zyk::cli
