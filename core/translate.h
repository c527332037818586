// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's two languages. Every text a user reads passes through Tr(): the French text is
// the message id, so French output never depends on a catalogue and stays exactly as written;
// English comes from the gettext catalogue of the text domain "zyk" (po/en.po), read by
// libintl, which is part of glibc. Tr() is the keyword xgettext extracts; N_() marks a text
// kept in a table and translated where it is used.

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#define N_(text) text

namespace zyk {

enum class Language { French, English };

// An environment variable as the user set it: LANGUAGE is read as it was before English set it
// for gettext (see SetLanguage), so that the environment's language stays the user's.
const char* EnvironmentVariable(const char* name);

// The language of the environment as gettext reads it: the locale of messages is the first set
// of LC_ALL, LC_MESSAGES and LANG; under the C and POSIX locales, French (LANGUAGE is ignored
// there, as gettext ignores it); otherwise the first entry of the colon-separated LANGUAGE list
// that names French or English decides, and failing that the locale itself: French for every
// French locale (fr, fr_FR.UTF-8 ...) and for C.UTF-8, English for any other.
Language LanguageOfEnvironment(
    const std::function<const char*(const char*)>& variable = EnvironmentVariable);

// The program's language, French until set. Set it before any work starts or between works:
// every thread reads it.
void SetLanguage(Language language);
Language CurrentLanguage();

// Where the compiled catalogues are: `directory`/en/LC_MESSAGES/zyk.mo. False when there is no
// English catalogue there; English then shows the French texts.
bool BindCatalogue(const std::string& directory);

// The catalogue of the running program: beside it as installed (the system's locale folder,
// found from the program's own folder), else the build tree's. False when neither has one.
bool BindProgramCatalogue();

// The text in the program's language.
const char* Tr(const char* french);
// The text for a count: in French `singular` for 0 and 1, `plural` above; English's own forms.
const char* TrN(const char* singular, const char* plural, unsigned long count);

// A translated text with its blanks filled in: each "%s" takes the next of `values`, "%2$s" the
// second (a language may need them in another order), "%%" is a "%". The patterns are C format
// strings to xgettext, so msgfmt checks that a translation keeps every blank.
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> values);

}  // namespace zyk
