// The game's menus and the keys: those the menus show beside their items,
// in English and in German.
#include "GameFixture.h"

#include "platform/user/ShellColours.h"
#include "tests/platform/MenuRows.h"

namespace game_test {
namespace {

class MenuKeysTest : public GameFixture {};

const int FILE_BUTTON = 0, OPTIONS_BUTTON = 1;

// The game's own table gives New Ctrl+N before F2, and Exit Ctrl+Q; the
// class library gives Help F1. The modifiers are the user's language's.
TEST_F(MenuKeysTest, TheItemsShowTheGamesKeysInTheUsersLanguage) {
    const struct {
        const char* name;
        std::vector<std::string> languages;
        int button, item;
        const wchar_t *text, *keys;
    } cases[] = {
        {"New", {}, FILE_BUTTON, 0, L"New", L"Ctrl+N"},
        {"Exit", {}, FILE_BUTTON, 2, L"Exit", L"Ctrl+Q"},
        {"Help", {}, OPTIONS_BUTTON, 3, L"Help", L"F1"},
        {"About", {}, OPTIONS_BUTTON, 4, L"About", L""},
        {"New in German", {"de_DE"}, FILE_BUTTON, 0, L"Neu", L"Strg+N"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Handheld& h = Open(192, false, ZELVANE_TEST_DATA, false, c.languages);
        h.TapBarButton(c.button);
        h.backend.Call([&] {
            RECT row{0, 0, 0, 0};
            ASSERT_TRUE(
                PlatPopupMenuItemRect(PlatCommandBarMenu(Handheld::CommandBar()), c.item, row));
            EXPECT_EQ(MenuRowOnScreen(row, [&h](int x, int y) { return h.backend.Pixel(x, y); }),
                      MenuRowShowing(row, c.text, c.keys, PLAT_SHELL_TEXT, PLAT_MENU_BACK));
        });
        h.TapClient(0, 0); // outside the menu, which closes it
        h.backend.Close();
        h.Run();
    }
}

} // namespace
} // namespace game_test
