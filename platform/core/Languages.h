// The user's languages: which languages the program's texts are wanted in,
// read from the locale variables as gettext reads them, and the handheld's
// language ids they stand for in its resources.
#pragma once

#include "platform/core/Types.h"

#include <string>
#include <vector>

// The languages asked for, most wanted first, as POSIX names without codeset
// or modifier ("de_AT", "pt_BR", "de"): the list in LANGUAGE, unless the
// locale is C or POSIX, else the first set of LC_ALL, LC_MESSAGES and LANG.
// None for the C locale. A null value is an unset variable.
std::vector<std::string> PlatLanguagesFromLocale(const char* language, const char* lcAll,
                                                 const char* lcMessages, const char* lang);

// The same from the program's environment.
std::vector<std::string> PlatLanguagesFromEnvironment();

// The order the user's languages are looked for in: each, then its language
// alone (de_AT, de), each name once.
std::vector<std::string> PlatLanguageSearchOrder(const std::vector<std::string>& languages);

// The language id of a POSIX name: its language and its region's
// sublanguage, or the language alone (SUBLANG_NEUTRAL) when the region is
// absent or not one the handheld names; 0 for a language it does not know.
WORD PlatLanguageId(const std::string& name);
