// SPDX-License-Identifier: GPL-3.0-or-later
// Which language the environment asks for, as gettext reads it, and French texts that never
// depend on a catalogue.

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

#include "translate.h"

namespace zyk {
namespace {

TEST(Translate, LanguageOfTheEnvironmentAsGettextReadsIt) {
    const struct {
        std::map<std::string, std::string> environment;
        Language expected;
    } cases[] = {
        {{}, Language::French},
        {{{"LANG", "C"}}, Language::French},
        {{{"LANG", "POSIX"}}, Language::French},
        {{{"LANG", "C.UTF-8"}}, Language::French},
        {{{"LANG", "fr_FR.UTF-8"}}, Language::French},
        {{{"LANG", "fr_CA"}}, Language::French},
        {{{"LANG", "fr"}}, Language::French},
        {{{"LANG", "en_US.UTF-8"}}, Language::English},
        {{{"LANG", "de_DE.UTF-8"}}, Language::English},
        {{{"LANG", "frisian_XX"}}, Language::English},  // not French: no "fr" language code
        // LC_ALL before LC_MESSAGES before LANG; an empty one counts as unset.
        {{{"LC_ALL", "en_GB.UTF-8"}, {"LANG", "fr_FR.UTF-8"}}, Language::English},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", "fr_BE.UTF-8"}, {"LANG", "en_US"}}, Language::French},
        {{{"LC_MESSAGES", "en_US.UTF-8"}, {"LANG", "fr_FR.UTF-8"}}, Language::English},
        // LANGUAGE's first French or English entry, except under C and POSIX.
        {{{"LANGUAGE", "en"}, {"LC_ALL", "fr_FR.UTF-8"}}, Language::English},
        {{{"LANGUAGE", "en"}, {"LC_ALL", "C"}}, Language::French},
        {{{"LANGUAGE", "de:fr:en"}, {"LANG", "de_DE.UTF-8"}}, Language::French},
        {{{"LANGUAGE", "de:it"}, {"LANG", "fr_FR.UTF-8"}}, Language::French},
        {{{"LANGUAGE", "de:it"}, {"LANG", "de_DE.UTF-8"}}, Language::English},
        {{{"LANGUAGE", "en_US:fr"}, {"LANG", "C.UTF-8"}}, Language::English},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& [name, value] : c.environment) shown += name + "=" + value + " ";
        const Language language = LanguageOfEnvironment([&](const char* name) -> const char* {
            const auto it = c.environment.find(name);
            return it == c.environment.end() ? nullptr : it->second.c_str();
        });
        EXPECT_EQ(language, c.expected) << shown;
    }
}

// French is the message id itself, whatever catalogue is bound or missing; plural forms as
// French counts them (0 and 1 singular).
// English sets LANGUAGE for gettext; the environment's language is still read from the user's
// own LANGUAGE, so that "Automatique" after English goes back to the user's language. In a
// process of its own, where English has not been set yet.
TEST(TranslateDeathTest, TheEnvironmentsLanguageStaysTheUsersOnceEnglishIsSet) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("LC_ALL", "en_US.UTF-8", 1);
            setenv("LANGUAGE", "fr", 1);
            SetLanguage(Language::English);
            const bool forGettext = std::string_view(std::getenv("LANGUAGE")) == "en";
            const bool users = LanguageOfEnvironment() == Language::French;
            std::exit(forGettext && users ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(Translate, FrenchIsTheTextAsWritten) {
    SetLanguage(Language::French);
    const char* text = "Calcul interrompu.";
    EXPECT_EQ(Tr(text), text);
    EXPECT_STREQ(TrN("%d oculaire", "%d oculaires", 0), "%d oculaire");
    EXPECT_STREQ(TrN("%d oculaire", "%d oculaires", 1), "%d oculaire");
    EXPECT_STREQ(TrN("%d oculaire", "%d oculaires", 2), "%d oculaires");
    EXPECT_FALSE(BindCatalogue("/nonexistent"));
}

// The blanks of a translated text: in order, by number (a language may reorder them), "%%" for
// a percent sign; a value is never read as a pattern.
TEST(Translate, FormatFillsTheBlanks) {
    const struct {
        const char* pattern;
        std::initializer_list<std::string_view> values;
        const char* expected;
    } cases[] = {
        {"'%s' n'est pas une valeur", {"abc"}, "'abc' n'est pas une valeur"},
        {"(%smm) / (%smm) !", {"300.0", "320.0"}, "(300.0mm) / (320.0mm) !"},
        {"%2$s before %1$s", {"one", "two"}, "two before one"},
        {"%1$s and %1$s", {"same"}, "same and same"},
        {"au moins 70 %% : %s", {"70 mm"}, "au moins 70 % : 70 mm"},
        {"%s", {"100 %s %% %1$s"}, "100 %s %% %1$s"},
        {"nothing to fill", {}, "nothing to fill"},
        // What is not a blank stays as written; a blank without its value stays empty.
        {"50 % d'un miroir, 7%", {}, "50 % d'un miroir, 7%"},
        {"%s, %s", {"only"}, "only, "},
        {"%3$s", {"a", "b"}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Format(c.pattern, c.values), c.expected) << c.pattern;
}

}  // namespace
}  // namespace zyk
