// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <stdexcept>

#include "arguments.h"

namespace zyk::cli {
namespace {

// Passes word lists straight to ParseArguments and checks either the fields of the Arguments it
// returns or the exact text of the std::invalid_argument it throws. The tests share no state, so
// each call stands alone. The first ones cover accepted spellings (overrides, inline values,
// values in the next word), then come the double dash and the table of refusals. Refusal tables
// catch the exception themselves because the message must match word for word.
TEST(Arguments, OverridesFileAndOptions) {
    // Options, overrides and the file name are mixed on purpose: the overrides are still collected
    // in the order typed, dia1t, designation1t, cha1at.
    const Arguments a =
        ParseArguments({"design.zyk", "dia1t=250", "designation1t=Mon télescope = 1", "--json",
                        "--save", "out.zyk", "cha1at="});
    EXPECT_TRUE(a.json);
    EXPECT_FALSE(a.help);
    EXPECT_EQ(a.designFile, "design.zyk");
    EXPECT_EQ(a.saveFile, "out.zyk");
    // Must be an ASSERT: the lines below index up to 2, and a shorter vector would be read past
    // its end.
    ASSERT_EQ(a.overrides.size(), 3u);
    EXPECT_EQ(a.overrides[0].first, Field::PrimaryDiameter);
    EXPECT_EQ(a.overrides[1].second, "Mon télescope = 1");  // only the first '=' splits
    EXPECT_EQ(a.overrides[2].second, "");                   // an empty text is a text
    EXPECT_EQ(ParseArguments({"--save=x.zyk"}).saveFile, "x.zyk");
}

// A value after '=' or in the next argument, alike.
TEST(Arguments, OptionValuesInlineOrNext) {
    // Both spellings run through one body, and args[0] in a failure tells which one broke.
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"--save=x.zyk", "--illumination=0.5,1"},
                                               {"--save", "x.zyk", "--illumination", "0.5,1"}}) {
        const Arguments a = ParseArguments(args);
        EXPECT_EQ(a.saveFile, "x.zyk") << args[0];
        EXPECT_EQ(a.illuminationAngles, (std::vector<double>{0.5, 1})) << args[0];
        // An unset design file shows that x.zyk and 0.5,1 were consumed by their options when
        // given as separate words.
        EXPECT_FALSE(a.designFile) << args[0];
    }
    // A file name that starts like an option's value: '=' inside the value is the value's.
    EXPECT_EQ(ParseArguments({"--save=a=b.zyk"}).saveFile, "a=b.zyk");
    // The word after --save is taken as it stands, even when it looks like an option.
    EXPECT_EQ(ParseArguments({"--save", "--json"}).saveFile, "--json");
    // Sizes are split at the comma but kept as text, not turned into numbers.
    EXPECT_EQ(ParseArguments({"--stock=40,52.5"}).stockSizes,
              (std::vector<std::string>{"40", "52.5"}));
    // --stock takes its sizes only after '=': the next word is the design file.
    const Arguments stock = ParseArguments({"--stock", "d.zyk"});
    EXPECT_TRUE(stock.stock);
    // Unset, not an empty list, so a plain --stock can be told from one with sizes.
    EXPECT_FALSE(stock.stockSizes);
    EXPECT_EQ(stock.designFile, "d.zyk");
}

// The eyepiece list and the travel take their values as every other option does; the list's own
// '=' (d=, y=) stays in the value, and a second list adds to the first.
TEST(Arguments, EyepiecesAndTravelInlineOrNext) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--eyepieces=12/82/d=27,9/52/y=-25", "--travel=30"},
             {"--eyepieces", "12/82/d=27,9/52/y=-25", "--travel", "30"},
             {"--eyepieces", "12/82/d=27", "--travel=30", "--eyepieces=9/52/y=-25"}}) {
        // In all three spellings 12/82/d=27 must give focal 12 and field stop 27, and 9/52/y=-25
        // apparent field 52 and y -25.
        const Arguments a = ParseArguments(args);
        ASSERT_EQ(a.eyepieces.size(), 2u) << args[0];
        EXPECT_EQ(a.eyepieces[0].focal, 12) << args[0];
        EXPECT_EQ(a.eyepieces[0].fieldStop, 27) << args[0];
        EXPECT_EQ(a.eyepieces[1].apparentField, 52) << args[0];
        // Without d= the field stop stays unset; it does not become zero.
        EXPECT_FALSE(a.eyepieces[1].fieldStop) << args[0];
        EXPECT_EQ(a.eyepieces[1].y, -25) << args[0];
        EXPECT_EQ(a.travel, 30) << args[0];
        EXPECT_FALSE(a.designFile) << args[0];
    }
    // A missing list and an empty one after '=' have different messages. The last row has a
    // well-formed value and is refused only because no eyepiece list goes with it.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } refused[] = {
        {{"--eyepieces"}, "--eyepieces attend une liste d'oculaires"},
        {{"--eyepieces="}, "oculaire vide dans la liste de --eyepieces"},
        {{"--eyepieces=12/82", "--travel"}, "--travel attend une course en mm"},
        {{"--travel=30"}, "--travel ne sert qu'avec --eyepieces"},
    };
    for (const auto& c : refused) {
        try {
            ParseArguments(c.args);
            // Reached only when nothing was thrown; it records the failure without leaving the
            // loop, so the remaining rows still run.
            ADD_FAILURE() << c.args.back() << " accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.args.back();
        }
    }
}

// After "--", as for zyk, every argument is a file name.
TEST(Arguments, DoubleDashEndsTheOptions) {
    EXPECT_EQ(ParseArguments({"--json", "--", "--json"}).designFile, "--json");
    // Without the double dash this word would have the form of an override of dia1t with the text
    // 3.zyk.
    EXPECT_EQ(ParseArguments({"--", "dia1t=3.zyk"}).designFile, "dia1t=3.zyk");
    EXPECT_TRUE(ParseArguments({"--", "dia1t=3.zyk"}).overrides.empty());
    EXPECT_EQ(ParseArguments({"dia1t=3", "--", "-"}).designFile, "-");
    // A lone dash is a file name even without the double dash, while -x is refused as an unknown
    // option.
    EXPECT_EQ(ParseArguments({"-"}).designFile, "-");
    // The limit of one design file counts the names on both sides of the double dash together.
    EXPECT_THROW(ParseArguments({"a.zyk", "--", "b.zyk"}), std::invalid_argument);
    EXPECT_THROW(ParseArguments({"--", "a.zyk", "b.zyk"}), std::invalid_argument);
}

TEST(Arguments, RefusesWhatItDoesNotKnow) {
    // An unknown option is named without its value, so --bogus=3 reports --bogus. Field names are
    // case-sensitive: DIA1T is unknown though dia1t is accepted. For a bad angle the message
    // quotes just that item, 45 out of 1,45.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--bogus"}, "option inconnue : --bogus"},
        {{"--bogus=3"}, "option inconnue : --bogus"},
        {{"-x"}, "option inconnue : -x"},
        {{"res1=3"}, "champ inconnu : res1"},
        {{"DIA1T=3"}, "champ inconnu : DIA1T"},
        {{"--save"}, "--save attend un nom de fichier"},
        {{"--illumination"}, "--illumination attend des angles"},
        {{"--illumination="}, "--illumination attend des angles"},
        {{"--illumination=1,45"}, "angle incorrect pour --illumination : 45"},
        {{"--stock="}, "--stock= attend des tailles"},
        {{"--json=1"}, "--json n'attend pas de valeur"},
        {{"--profile=yes"}, "--profile n'attend pas de valeur"},
        {{"a.zyk", "b.zyk"}, "un seul fichier de conception à la fois : b.zyk"},
        {{"--stock", "--save", "x.zyk"}, "--stock ne se combine pas avec --save"},
    };
    for (const auto& c : cases) {
        try {
            ParseArguments(c.args);
            ADD_FAILURE() << c.args[0] << " accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.args[0];
        }
    }
}

}  // namespace
}  // namespace zyk::cli
