// The user's languages from the locale variables, in gettext's order, and
// the language ids their names stand for.
#include "platform/core/Languages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(LanguagesTest, FromTheLocaleVariablesInGettextsOrder) {
    const struct {
        const char* language;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        std::vector<std::string> expected;
    } cases[] = {
        {nullptr, nullptr, nullptr, nullptr, {}},
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", {"de_DE"}},
        {nullptr, nullptr, "fr_FR.UTF-8", "de_DE.UTF-8", {"fr_FR"}},
        {nullptr, "sv_SE", "fr_FR.UTF-8", "de_DE.UTF-8", {"sv_SE"}},
        {"", "", "", "pt_BR.UTF-8", {"pt_BR"}},
        {"de_AT:de:en", nullptr, nullptr, "en_US.UTF-8", {"de_AT", "de", "en"}},
        {"uk::ru", nullptr, nullptr, "uk_UA.UTF-8", {"uk", "ru"}},
        {"de", nullptr, nullptr, "C", {}},
        {"de", "POSIX", nullptr, "de_DE.UTF-8", {}},
        {"de", nullptr, nullptr, "C.UTF-8", {}},
        {"de", nullptr, nullptr, nullptr, {}},
        {nullptr, nullptr, nullptr, "sr_RS.UTF-8@latin", {"sr_RS"}},
        {nullptr, nullptr, nullptr, "ca_ES@valencia", {"ca_ES"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlatLanguagesFromLocale(c.language, c.lcAll, c.lcMessages, c.lang), c.expected)
            << (c.language ? c.language : "-") << " " << (c.lcAll ? c.lcAll : "-") << " "
            << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
}

TEST(LanguagesTest, IdsOfLanguagesAndRegions) {
    const struct {
        const char* name;
        WORD id;
    } cases[] = {
        {"en_US", 0x0409}, {"en_GB", 0x0809}, {"en", 0x0009},    {"de", 0x0007},
        {"de_DE", 0x0407}, {"de_AT", 0x0C07}, {"de_BE", 0x0007}, {"pt_BR", 0x0416},
        {"pt_PT", 0x0816}, {"pt", 0x0016},    {"uk_UA", 0x0422}, {"el", 0x0008},
        {"xx", 0},         {"", 0},           {"deu", 0},        {"_DE", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlatLanguageId(c.name), c.id) << c.name;
}

} // namespace
