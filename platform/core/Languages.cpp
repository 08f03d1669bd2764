// Reading the locale variables, and the handheld's numbers for languages and
// their regions (the primary language in the low ten bits of a language id,
// the sublanguage above them).
#include "platform/core/Languages.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

struct Language {
    const char* code;
    WORD primary;
};

// ISO 639-1 codes and the handheld's primary language numbers.
const Language LANGUAGES[] = {
    {"ar", 0x01}, {"bg", 0x02}, {"ca", 0x03}, {"zh", 0x04}, {"cs", 0x05}, {"da", 0x06},
    {"de", 0x07}, {"el", 0x08}, {"en", 0x09}, {"es", 0x0A}, {"fi", 0x0B}, {"fr", 0x0C},
    {"he", 0x0D}, {"hu", 0x0E}, {"is", 0x0F}, {"it", 0x10}, {"ja", 0x11}, {"ko", 0x12},
    {"nl", 0x13}, {"nb", 0x14}, {"no", 0x14}, {"pl", 0x15}, {"pt", 0x16}, {"ro", 0x18},
    {"ru", 0x19}, {"hr", 0x1A}, {"sk", 0x1B}, {"sq", 0x1C}, {"sv", 0x1D}, {"th", 0x1E},
    {"tr", 0x1F}, {"id", 0x21}, {"uk", 0x22}, {"be", 0x23}, {"sl", 0x24}, {"et", 0x25},
    {"lv", 0x26}, {"lt", 0x27}, {"vi", 0x2A}, {"eu", 0x2D}, {"mk", 0x2F}, {"gl", 0x56},
};

struct Region {
    const char* name;
    WORD sublanguage;
};

// The regions the handheld names for the languages above, by POSIX name.
const Region REGIONS[] = {
    {"ar_SA", 0x01}, {"ca_ES", 0x01}, {"zh_TW", 0x01}, {"zh_CN", 0x02}, {"zh_HK", 0x03},
    {"zh_SG", 0x04}, {"cs_CZ", 0x01}, {"da_DK", 0x01}, {"de_DE", 0x01}, {"de_CH", 0x02},
    {"de_AT", 0x03}, {"de_LU", 0x04}, {"de_LI", 0x05}, {"el_GR", 0x01}, {"en_US", 0x01},
    {"en_GB", 0x02}, {"en_AU", 0x03}, {"en_CA", 0x04}, {"en_NZ", 0x05}, {"en_IE", 0x06},
    {"en_ZA", 0x07}, {"es_ES", 0x03}, {"es_MX", 0x02}, {"es_AR", 0x0B}, {"fi_FI", 0x01},
    {"fr_FR", 0x01}, {"fr_BE", 0x02}, {"fr_CA", 0x03}, {"fr_CH", 0x04}, {"fr_LU", 0x05},
    {"he_IL", 0x01}, {"hu_HU", 0x01}, {"it_IT", 0x01}, {"it_CH", 0x02}, {"ja_JP", 0x01},
    {"ko_KR", 0x01}, {"nl_NL", 0x01}, {"nl_BE", 0x02}, {"nb_NO", 0x01}, {"pl_PL", 0x01},
    {"pt_BR", 0x01}, {"pt_PT", 0x02}, {"ro_RO", 0x01}, {"ru_RU", 0x01}, {"hr_HR", 0x01},
    {"sk_SK", 0x01}, {"sv_SE", 0x01}, {"sv_FI", 0x02}, {"tr_TR", 0x01}, {"uk_UA", 0x01},
};

bool IsSet(const char* value) {
    return value && *value;
}

// "C", "POSIX" and the C locale with a codeset ("C.UTF-8").
bool IsCLocale(const char* locale) {
    return std::strcmp(locale, "C") == 0 || std::strcmp(locale, "POSIX") == 0 ||
           std::strncmp(locale, "C.", 2) == 0;
}

// "de_AT.UTF-8@euro" is "de_AT".
std::string WithoutCodesetAndModifier(const std::string& locale) {
    return locale.substr(0, locale.find_first_of(".@"));
}

} // namespace

std::vector<std::string> PlatLanguagesFromLocale(const char* language, const char* lcAll,
                                                 const char* lcMessages, const char* lang) {
    const char* locale = IsSet(lcAll) ? lcAll : IsSet(lcMessages) ? lcMessages : lang;
    std::vector<std::string> names;
    if (!IsSet(locale) || IsCLocale(locale))
        return names;
    std::string list = IsSet(language) ? language : locale;
    for (size_t begin = 0; begin <= list.size();) {
        size_t end = list.find(':', begin);
        if (end == std::string::npos)
            end = list.size();
        std::string name = WithoutCodesetAndModifier(list.substr(begin, end - begin));
        if (!name.empty())
            names.push_back(name);
        begin = end + 1;
    }
    return names;
}

std::vector<std::string> PlatLanguagesFromEnvironment() {
    return PlatLanguagesFromLocale(std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                                   std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

std::vector<std::string> PlatLanguageSearchOrder(const std::vector<std::string>& languages) {
    std::vector<std::string> order;
    auto add = [&order](const std::string& name) {
        if (std::find(order.begin(), order.end(), name) == order.end())
            order.push_back(name);
    };
    for (const std::string& name : languages) {
        add(name);
        add(name.substr(0, name.find('_')));
    }
    return order;
}

WORD PlatLanguageId(const std::string& name) {
    const std::string code = name.substr(0, name.find('_'));
    for (const Language& language : LANGUAGES) {
        if (code != language.code)
            continue;
        for (const Region& region : REGIONS)
            if (name == region.name)
                return static_cast<WORD>(region.sublanguage << 10 | language.primary);
        return language.primary;
    }
    return 0;
}
