// The languages the program's resources are translated into, as the build
// read them from po/LINGUAS (ZELVANE_LANGUAGES, names separated by spaces).
#pragma once

#include <sstream>
#include <string>
#include <vector>

#ifndef ZELVANE_LANGUAGES
#error "this test needs ZELVANE_LANGUAGES: the languages of po/LINGUAS, separated by spaces"
#endif

namespace game_test {

// English first, as no language, then each translation.
inline std::vector<std::string> EnglishAndTranslations() {
    std::vector<std::string> languages{""};
    std::istringstream names(ZELVANE_LANGUAGES);
    for (std::string name; names >> name;)
        languages.push_back(name);
    return languages;
}

} // namespace game_test
