// SPDX-License-Identifier: GPL-3.0-or-later
#include "translate.h"

#include <libintl.h>

#include <atomic>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace zyk {

namespace {

// Gives each text in the program's language: French returns the source text itself, English looks
// it up through gettext. SetLanguage prepares the environment for gettext before it publishes the
// choice in `current`, which Tr and TrN read on each call. Since that preparation overwrites
// LANGUAGE, the user's own value is kept aside, and EnvironmentVariable hands it to
// LanguageOfEnvironment. English texts also need a catalogue bound by BindCatalogue or
// BindProgramCatalogue.
constexpr const char* kDomain = "zyk";

std::atomic<Language> current{Language::French};

// LANGUAGE as the user set it, kept before English sets it for gettext (nullopt: not yet set
// by us; an empty text: the user had none).
std::optional<std::string> usersLanguage;
// Held for the write in LetGettextFindEnglish and the read in EnvironmentVariable, which may run
// on different threads.
std::mutex usersLanguageMutex;

// True when `entry` is the language code alone or followed by a territory, codeset or modifier:
// "fr_CA" names "fr", "fra" does not. The size test comes before the indexing, so an entry of just
// the code is not read past its end.
bool Names(std::string_view entry, std::string_view language) {
    return entry.substr(0, language.size()) == language &&
           (entry.size() == language.size() || entry[language.size()] == '_' ||
            entry[language.size()] == '.' || entry[language.size()] == '@');
}

// Gettext finds the English catalogue through LANGUAGE, which it reads only under a locale of
// messages other than C: both are set once, the first time English is asked for.
void LetGettextFindEnglish() {
    // A second run would take our own "en" for the user's value.
    static std::once_flag once;
    std::call_once(once, [] {
        {
            const std::lock_guard lock(usersLanguageMutex);
            const char* users = std::getenv("LANGUAGE");
            // Copied before setenv, which may invalidate the text getenv points to.
            usersLanguage = users ? users : "";
        }
        setenv("LANGUAGE", "en", 1);
        std::setlocale(LC_MESSAGES, "C.UTF-8");
    });
}

}  // namespace

const char* EnvironmentVariable(const char* name) {
    if (std::string_view(name) == "LANGUAGE") {
        const std::lock_guard lock(usersLanguageMutex);
        // The pointer stays good after the lock is released, as usersLanguage is written only
        // once.
        if (usersLanguage) return usersLanguage->empty() ? nullptr : usersLanguage->c_str();
    }
    return std::getenv(name);
}

Language LanguageOfEnvironment(const std::function<const char*(const char*)>& variable) {
    // An unset variable and an empty one both become an empty view, so the code below treats them
    // alike.
    const auto value = [&](const char* name) -> std::string_view {
        const char* text = variable(name);
        return text ? std::string_view(text) : std::string_view();
    };
    std::string_view locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (locale = value(name); !locale.empty()) break;
    // Only the bare names stop here: "C.UTF-8" goes on to the LANGUAGE list and is French only if
    // the list does not decide.
    if (locale.empty() || locale == "C" || locale == "POSIX") return Language::French;
    std::string_view list = value("LANGUAGE");
    // With LANG "de_DE.UTF-8" and LANGUAGE "de:fr_CA:en", "de" is passed over and "fr_CA" gives
    // French before "en" is reached.
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        const std::string_view entry = list.substr(0, colon);
        if (Names(entry, "fr")) return Language::French;
        if (Names(entry, "en")) return Language::English;
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    if (Names(locale, "fr") || Names(locale, "C")) return Language::French;
    return Language::English;
}

void SetLanguage(Language language) {
    // Done before the store, so a thread that sees English finds gettext's environment ready.
    if (language == Language::English) LetGettextFindEnglish();
    current = language;
}

Language CurrentLanguage() {
    return current;
}

bool BindProgramCatalogue() {
    std::error_code error;
    // The link gives the program's full path whatever the working folder; if it cannot be read,
    // the build tree is tried.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && BindCatalogue((program.parent_path() / ZYK_LOCALE_FROM_BINDIR).string()))
        return true;
    return BindCatalogue(ZYK_BUILD_LOCALE_DIR);
}

bool BindCatalogue(const std::string& directory) {
    std::error_code error;
    // bindtextdomain does not tell whether a catalogue exists, so the file is looked for first.
    // With `error` passed, a missing folder gives false instead of an exception.
    if (!std::filesystem::is_regular_file(
            std::filesystem::path(directory) / "en" / "LC_MESSAGES" / "zyk.mo", error))
        return false;
    bindtextdomain(kDomain, directory.c_str());
    // Without this, gettext would convert the texts to the locale's own character set.
    bind_textdomain_codeset(kDomain, "UTF-8");
    return true;
}

const char* Tr(const char* french) {
    if (current == Language::French) return french;
    return dgettext(kDomain, french);
}

const char* TrN(const char* singular, const char* plural, unsigned long count) {
    // French takes the singular for 0 and 1.
    if (current == Language::French) return count > 1 ? plural : singular;
    return dngettext(kDomain, singular, plural, count);
}

std::string Format(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A "%" that ends the pattern is copied as it is; past this test, pattern[i + 1] exists.
        if (pattern[i] != '%' || i + 1 == pattern.size()) {
            out += pattern[i];
            continue;
        }
        std::size_t at = i + 1, index = next;
        if (pattern[at] == '%') {
            out += '%';
            i = at;
            continue;
        }
        // "%N$s": the N-th value.
        std::size_t digits = at;
        while (digits < pattern.size() && pattern[digits] >= '0' && pattern[digits] <= '9')
            ++digits;
        // A number counts only with "$" and one more character after it, which keeps pattern[at]
        // below inside the pattern.
        if (digits > at && digits + 1 < pattern.size() && pattern[digits] == '$') {
            index = std::stoul(std::string(pattern.substr(at, digits - at))) - 1;
            at = digits + 1;
        }
        // Only the "%" is written here and the scan goes on just after it, so "50% de" comes out
        // unchanged.
        if (pattern[at] != 's') {
            out += pattern[i];
            continue;
        }
        if (index < values.size()) out += values.begin()[index];
        // A plain "%s" after a numbered blank goes on from it: in "%2$s %s" the second blank takes
        // the third value.
        next = index + 1;
        i = at;
    }
    return out;
}

}  // namespace zyk
