// SPDX-License-Identifier: GPL-3.0-or-later
// zyk-calc in English: chosen by the environment or by --lang, every text of the program's own
// in English, the figures, the exit statuses and the JSON apart from its texts as in French.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "zyk_calc_runner.h"

namespace {

using zyk::test::Contains;
using zyk::test::kEnglishEnvironment;
using zyk::test::ParseJson;
using zyk::test::ProgramResult;
using zyk::test::RunZykCalc;

// The French words of the program's own texts that no English text of it holds, and every
// word with a French accented letter. Words are runs of letters; bytes beyond ASCII count as
// letters, so "lumière" is one word.
std::vector<std::string> FrenchWords(const std::string& text) {
    static const std::set<std::string> kFrench = {
        "de",      "du",      "des",      "le",        "la",         "les",           "et",
        "ou",      "un",      "une",      "est",       "avec",       "pour",          "sous",
        "dans",    "sur",     "au",       "aux",       "pas",        "qui",           "vers",
        "miroir",  "champ",   "oculaire", "oculaires", "secondaire", "primaire",      "calcul",
        "erreur",  "valeur",  "trop",     "petit",     "grand",      "axe",           "conception",
        "aucun",   "aucune",  "jamais",   "course",    "tirage",     "porte",         "rayon",
        "bord",    "moyenne", "foyer",    "focale",    "chanfrein",  "fichier",       "cotes",
        "panneau", "mince",   "inconnu",  "inconnue",  "attend",     "interrompu",    "sortie",
        "aide",    "langue",  "chaque",   "remarques", "diaphragme", "grossissement",
    };
    static const char* const kAccented[] = {"é", "è", "ê", "ë", "à", "â", "ù", "û",
                                            "ç", "ô", "î", "ï", "É", "«", "»"};
    std::vector<std::string> found;
    std::string word;
    const auto flush = [&] {
        std::string lower = word;
        for (char& c : lower)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        bool accented = false;
        for (const char* letter : kAccented) accented = accented || Contains(word, letter);
        if (kFrench.count(lower) || accented) found.push_back(word);
        word.clear();
    };
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u >= 0x80)
            word += c;
        else
            flush();
    }
    flush();
    return found;
}

std::string Joined(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) out += w + " ";
    return out;
}

// The marker list finds the program's French where it is: the check could fail.
TEST(ZykCalcEnglish, TheFrenchMarkersCatchTheFrenchReport) {
    const ProgramResult french = RunZykCalc({"--illumination", "0.3", "--eyepieces", "30/82"});
    EXPECT_FALSE(FrenchWords(french.out).empty());
    EXPECT_EQ(FrenchWords("Diagonal too small! (min. > 52.6) 0.79°  (47.6') → — “x”"),
              std::vector<std::string>{});
}

// A design of each outcome, in English by the environment alone: the messages in English, the
// figures and exit statuses as in French, and no French word of the program's own anywhere.
TEST(ZykCalcEnglish, EachOutcomeSpeaksEnglish) {
    const struct {
        std::vector<std::string> args;
        int status;
        const char* out;  // expected inside standard output
        const char* err;  // expected inside standard error
    } cases[] = {
        {{}, 0, "Focal ratio F/D =", ""},
        {{"dist_fst1=150", "dist_fst2=30"},
         0,
         "The tube's inner diameter (300.0mm) is too small for diameter B. (320.0mm)!\n"
         "(A. = 250.0)\n",
         ""},
        {{"dist_adt=0"}, 1, "Invalid value 'Distance C.' <= 0.0!\n", ""},
        {{"cha1at=10"}, 1, "Invalid value 'Eyepiece apparent field'!\n", ""},
        {{"sec1t=40"}, 1, "Diagonal too small! (min. > 52.6)\n", ""},
        {{"foc1t=160", "dist_fst1=100", "dist_fst3=20", "dist_fst4=25", "dist_adt=100",
          "dist_aet=0"},
         1,
         "Light cone too wide (half-angle of 45° or more)",
         ""},
        {{"dia1t=abc"}, 2, "", "'abc' is not a valid floating point value.\n"},
        {{"dia1t=1e400"}, 2, "", "Floating point overflow.\n"},
        {{"--bogus"}, 2, "", "zyk-calc: unknown option: --bogus\n(zyk-calc --help for help)\n"},
        {{"--eyepieces", "12"}, 2, "", "expected FOCAL/FIELD"},
    };
    for (const auto& c : cases) {
        std::string where;
        for (const auto& a : c.args) where += a + " ";
        SCOPED_TRACE(where);
        const ProgramResult english = RunZykCalc(c.args, kEnglishEnvironment);
        const ProgramResult french = RunZykCalc(c.args);
        EXPECT_EQ(english.status, c.status);
        EXPECT_EQ(french.status, c.status);
        EXPECT_TRUE(Contains(english.out, c.out)) << english.out;
        EXPECT_TRUE(Contains(english.err, c.err)) << english.err;
        EXPECT_EQ(FrenchWords(english.out + english.err), std::vector<std::string>{})
            << english.out << english.err;
        // The same lines, one for one, whatever the language.
        EXPECT_EQ(std::count(english.out.begin(), english.out.end(), '\n'),
                  std::count(french.out.begin(), french.out.end(), '\n'));
    }
}

// The results panel's lines: the English caption, then the very text of the French run.
TEST(ZykCalcEnglish, ResultLinesKeepTheFrenchFigures) {
    const ProgramResult english = RunZykCalc({"foc1ot=30", "cha1at=50"}, kEnglishEnvironment);
    ASSERT_EQ(english.status, 0);
    for (const char* line :
         {"Focal ratio F/D =", "5.00\n", "Fully illuminated field (ZYK) =", "20.75 mm\n",
          "Airy disc diameter =", "6.83 microns\n", "Diagonal offset =", "3.173 mm\n",
          "0.79°  (47.6')\n", "~ 94%\n", "Build dimensions:\n", "Thin-mirror approximation",
          "Fully illuminated field (thin mirror) = 21.60 mm\n"})
        EXPECT_TRUE(Contains(english.out, line)) << line << "\n" << english.out;
}

// The traced features, the stock table and the drawtube in English too.
TEST(ZykCalcEnglish, TracesStockAndFocuserSpeakEnglish) {
    const std::vector<std::vector<std::string>> runs = {
        {"--illumination", "0.3", "--profile", "--bore", "47.5"},
        {"--eyepieces", "30/82/d=42,12/82", "--travel", "20", "--bore", "47.5", "dist_adt=150"},
        {"--eyepieces", "12/82/y=40"},
        {"--stock=40,52,70", "--eyepieces", "30/82"},
    };
    for (const auto& args : runs) {
        SCOPED_TRACE(args.front());
        const ProgramResult r = RunZykCalc(args, kEnglishEnvironment);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(FrenchWords(r.out + r.err), std::vector<std::string>{}) << r.out << r.err;
    }
}

// --lang overrides the environment both ways; in French the output is that of a French
// environment, byte for byte.
TEST(ZykCalcEnglish, LangChoosesEitherLanguage) {
    const std::vector<std::string> design = {"dist_fst1=155", "dist_fst2=30", "--eyepieces",
                                             "30/82"};
    const ProgramResult french = RunZykCalc(design);
    std::vector<std::string> args = design;
    args.insert(args.begin(), {"--lang", "fr"});
    const ProgramResult forcedFrench = RunZykCalc(args, kEnglishEnvironment);
    EXPECT_EQ(forcedFrench.status, french.status);
    EXPECT_EQ(forcedFrench.out, french.out);
    EXPECT_EQ(forcedFrench.err, french.err);

    args = design;
    args.push_back("--lang=en");
    const ProgramResult forcedEnglish = RunZykCalc(args);
    const ProgramResult english = RunZykCalc(design, kEnglishEnvironment);
    EXPECT_EQ(forcedEnglish.status, english.status);
    EXPECT_EQ(forcedEnglish.out, english.out);
    EXPECT_NE(forcedEnglish.out, french.out);
    // The last --lang wins, and its messages already speak it.
    const ProgramResult last = RunZykCalc({"--lang", "fr", "--lang", "en", "--bogus"});
    EXPECT_EQ(last.status, 2);
    EXPECT_TRUE(Contains(last.err, "unknown option: --bogus")) << last.err;
}

// Under the C locale, French whatever LANGUAGE says, as gettext reads it; under a French
// locale French too.
TEST(ZykCalcEnglish, FrenchUnderTheCAndFrenchLocales) {
    const ProgramResult plain = RunZykCalc({"sec1t=40"});
    for (const std::vector<std::string>& environment :
         std::vector<std::vector<std::string>>{{"LANGUAGE=en", "LC_ALL=C"},
                                               {"LANGUAGE=en", "LC_ALL=POSIX"},
                                               {"LANG=fr_FR.UTF-8", "LC_ALL=", "LC_NUMERIC=C"}}) {
        const ProgramResult r = RunZykCalc({"sec1t=40"}, environment);
        EXPECT_EQ(r.out, plain.out) << environment.front();
    }
    EXPECT_TRUE(Contains(plain.out, "Miroir secondaire trop petit ! (mini. > 52.6)"));
}

// A bad --lang is refused like any bad option, in the environment's language, before anything
// else is read.
TEST(ZykCalcEnglish, BadLangIsACommandLineError) {
    const struct {
        std::vector<std::string> args;
        const char* french;
        const char* english;
    } cases[] = {
        {{"--lang", "de"},
         "langue inconnue pour --lang : de (fr ou en)",
         "unknown language for --lang: de (fr or en)"},
        {{"--lang=EN", "--bogus"},
         "langue inconnue pour --lang : EN (fr ou en)",
         "unknown language for --lang: EN (fr or en)"},
        {{"--lang="},
         "langue inconnue pour --lang :  (fr ou en)",
         "unknown language for --lang:  (fr or en)"},
        {{"sec1t=40", "--lang"}, "--lang attend fr ou en", "--lang expects fr or en"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        const ProgramResult french = RunZykCalc(c.args);
        EXPECT_EQ(french.status, 2);
        EXPECT_EQ(french.out, "");
        EXPECT_EQ(french.err,
                  std::string("zyk-calc : ") + c.french + "\n(zyk-calc --help pour l'aide)\n");
        const ProgramResult english = RunZykCalc(c.args, kEnglishEnvironment);
        EXPECT_EQ(english.status, 2);
        EXPECT_EQ(english.out, "");
        EXPECT_EQ(english.err,
                  std::string("zyk-calc: ") + c.english + "\n(zyk-calc --help for help)\n");
    }
    // After "--" it is a file name like any other.
    const ProgramResult file = RunZykCalc({"--", "--lang=de"}, kEnglishEnvironment);
    EXPECT_EQ(file.status, 2);
    EXPECT_EQ(file.err, "File not found.\n");
}

TEST(ZykCalcEnglish, HelpAndVersionInEnglish) {
    const ProgramResult help = RunZykCalc({"--help"}, kEnglishEnvironment);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: zyk-calc ", 0), 0u) << help.out;
    for (const char* word : {"dia1t", "cha1at", "--json", "--save", "--lang fr|en", "too-small",
                             "Exit status", "130", "Ctrl-C"})
        EXPECT_TRUE(Contains(help.out, word)) << word;
    EXPECT_EQ(FrenchWords(help.out), std::vector<std::string>{}) << Joined(FrenchWords(help.out));
    // The French help documents the option too.
    EXPECT_TRUE(Contains(RunZykCalc({"--help"}).out, "--lang fr|en    la langue des textes"));

    const ProgramResult version = RunZykCalc({"--version"}, kEnglishEnvironment);
    EXPECT_EQ(version.out.rfind("zyk-calc (ZYK-ZAZIDUZAVU) 2.00\n", 0), 0u) << version.out;
    EXPECT_TRUE(Contains(version.out, "GNU GPL version 3 or later")) << version.out;
    EXPECT_EQ(FrenchWords(version.out), std::vector<std::string>{}) << version.out;
}

// The JSON of an English run is the French run's, member for member, but for the texts of
// "messages" and "lines".
TEST(ZykCalcEnglish, JsonChangesOnlyItsTexts) {
    const std::vector<std::vector<std::string>> runs = {
        {"--json", "dist_fst1=155", "dist_fst2=30", "--eyepieces", "30/82"},
        {"--json", "dist_aet=x"},
        {"--json", "sec1t=40"},
        {"--json", "--stock=40,70"},
    };
    for (const auto& args : runs) {
        SCOPED_TRACE(args.back());
        const ProgramResult frenchRun = RunZykCalc(args);
        const ProgramResult englishRun = RunZykCalc(args, kEnglishEnvironment);
        EXPECT_EQ(englishRun.status, frenchRun.status);
        auto french = ParseJson(frenchRun.out), english = ParseJson(englishRun.out);
        ASSERT_FALSE(french.is_discarded()) << frenchRun.out;
        ASSERT_FALSE(english.is_discarded()) << englishRun.out;
        // Where the texts are: the run itself, or each row of the stock table.
        std::vector<std::pair<nlohmann::ordered_json*, nlohmann::ordered_json*>> reports;
        if (french.contains("rows"))
            for (size_t i = 0; i < french["rows"].size() && i < english["rows"].size(); ++i)
                reports.emplace_back(&french["rows"][i], &english["rows"][i]);
        else
            reports.emplace_back(&french, &english);
        bool someTextDiffers = false;
        for (auto [fr, en] : reports) {
            EXPECT_EQ((*en)["messages"].size(), (*fr)["messages"].size());
            EXPECT_EQ(FrenchWords((*en)["messages"].dump() + (*en)["lines"].dump()),
                      std::vector<std::string>{});
            someTextDiffers = someTextDiffers || (*en)["messages"] != (*fr)["messages"] ||
                              (*en)["lines"] != (*fr)["lines"];
            for (const char* text : {"messages", "lines"}) {
                fr->erase(text);
                en->erase(text);
            }
        }
        EXPECT_TRUE(someTextDiffers);
        EXPECT_EQ(english, french);
    }
}

// A name the user typed stays as typed inside an English message.
TEST(ZykCalcEnglish, TypedNamesStayAsTyped) {
    const std::string file = std::string(ZYK_FIXTURES_DIR) + "/magic_lower_case.zyk";
    const ProgramResult r = RunZykCalc({file}, kEnglishEnvironment);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "'" + file + "' is not a ZYK file.\n");
    const ProgramResult eyepiece = RunZykCalc({"--eyepieces", "oculaire/82"}, kEnglishEnvironment);
    EXPECT_EQ(eyepiece.status, 2);
    EXPECT_TRUE(
        Contains(eyepiece.err, "bad eyepiece for --eyepieces: “oculaire/82” (bad focal length)"))
        << eyepiece.err;
}

}  // namespace
