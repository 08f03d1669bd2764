// The menus worked from the keyboard on the game's window, through the real
// dialog and message loop: each sequence of keys leaves the menus in a state
// a player sees (a menu-bar button selected, a pop-up open with an item
// highlighted) and gives at most one command; while the keyboard has the
// menus the board's own keys do nothing. And the keys the menus show beside
// their items, in English and in German.
#include "GameFixture.h"

#include "platform/user/ShellColours.h"
#include "tests/platform/MenuRows.h"

#include <functional>

namespace game_test {
namespace {

class MenuKeysTest : public GameFixture {};

const int FILE_BUTTON = 0, OPTIONS_BUTTON = 1;
const int NONE = -1;

RECT BarButton(int index) {
    RECT rc{0, 0, 0, 0};
    HWND bar = Handheld::CommandBar();
    SendMessageW(bar, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rc));
    POINT origin{0, 0};
    ClientToScreen(bar, &origin);
    return RECT{rc.left + origin.x, rc.top + origin.y, rc.right + origin.x, rc.bottom + origin.y};
}

// The menu-bar button that shows selected or open, or NONE.
int SelectedButton(const Handheld& h) {
    for (int button : {FILE_BUTTON, OPTIONS_BUTTON}) {
        RECT rc = BarButton(button);
        if (h.backend.Pixel(rc.left + 1, rc.top + 2) == PLAT_MENU_SELECTION)
            return button;
    }
    return NONE;
}

// The open pop-up's highlighted item, separators counted; NONE when no item
// is highlighted or no pop-up is open.
int HotItem(const Handheld& h) {
    HWND menu = PlatCommandBarMenu(Handheld::CommandBar());
    RECT rc{0, 0, 0, 0};
    for (int i = 0; menu && PlatPopupMenuItemRect(menu, i, rc); ++i)
        if (h.backend.Pixel(rc.left + 1, rc.top + 1) == PLAT_MENU_SELECTION)
            return i;
    return NONE;
}

enum class Effect { Nothing, NewGame, Placed, HighScore, Help, About, Exit };

struct Case {
    const char* name;
    std::function<void(Handheld&)> keys;
    int selected;  // the menu-bar button shown selected afterwards
    bool open;     // its pop-up open
    int hot;       // the pop-up's item highlighted
    Effect effect; // the one command given
};

void Keys(Handheld& h, std::initializer_list<UINT> keys) {
    for (UINT vk : keys)
        h.backend.Key(vk);
}

void AloneAlt(Handheld& h) {
    h.backend.Key(VK_MENU);
}

TEST_F(MenuKeysTest, KeySequencesLeaveTheMenusAsShownAndGiveTheirCommand) {
    const Case cases[] = {
        {"F10 selects File", [](Handheld& h) { Keys(h, {VK_F10}); }, FILE_BUTTON, false, NONE,
         Effect::Nothing},
        {"a lone Alt selects File", AloneAlt, FILE_BUTTON, false, NONE, Effect::Nothing},
        {"the Menu key selects File", [](Handheld& h) { Keys(h, {VK_APPS}); }, FILE_BUTTON, false,
         NONE, Effect::Nothing},
        {"F10 again lets go",
         [](Handheld& h) {
             Keys(h, {VK_F10, VK_F10});
         },
         NONE, false, NONE, Effect::Nothing},
        {"a lone Alt again lets go",
         [](Handheld& h) {
             AloneAlt(h);
             AloneAlt(h);
         },
         NONE, false, NONE, Effect::Nothing},
        {"Alt with a digit is no lone Alt: the digit places",
         [](Handheld& h) { h.Chord(VK_MENU, '2'); }, NONE, false, NONE, Effect::Placed},
        {"Alt with a tap is no lone Alt",
         [](Handheld& h) {
             h.backend.Call([] { PlatInputKey(VK_MENU, true); });
             h.TapPile(1);
             h.backend.Call([] { PlatInputKey(VK_MENU, false); });
         },
         NONE, false, NONE, Effect::Placed},
        {"Right to Options",
         [](Handheld& h) {
             Keys(h, {VK_F10, VK_RIGHT});
         },
         OPTIONS_BUTTON, false, NONE, Effect::Nothing},
        {"Right round to File",
         [](Handheld& h) {
             Keys(h, {VK_F10, VK_RIGHT, VK_RIGHT});
         },
         FILE_BUTTON, false, NONE, Effect::Nothing},
        {"Left round to Options",
         [](Handheld& h) {
             Keys(h, {VK_F10, VK_LEFT});
         },
         OPTIONS_BUTTON, false, NONE, Effect::Nothing},
        {"Down opens File on New",
         [](Handheld& h) {
             Keys(h, {VK_F10, VK_DOWN});
         },
         FILE_BUTTON, true, 0, Effect::Nothing},
        {"Enter opens File on New",
         [](Handheld& h) {
             Keys(h, {VK_F10, VK_RETURN});
         },
         FILE_BUTTON, true, 0, Effect::Nothing},
        {"Down past the separator to Exit",
         [](Handheld& h) {
             Keys(h, {VK_F10, VK_DOWN, VK_DOWN});
         },
         FILE_BUTTON, true, 2, Effect::Nothing},
        {"Up round to Exit",
         [](Handheld& h) {
             Keys(h, {VK_F10, VK_DOWN, VK_UP});
         },
         FILE_BUTTON, true, 2, Effect::Nothing},
        {"Down round to New",
         [](Handheld& h) {
             Keys(h, {VK_F10, VK_DOWN, VK_DOWN, VK_DOWN});
         },
         FILE_BUTTON, true, 0, Effect::Nothing},
        {"Escape closes the pop-up, the bar stays",
         [](Handheld& h) {
             Keys(h, {VK_F10, VK_DOWN, VK_ESCAPE});
         },
         FILE_BUTTON, false, NONE, Effect::Nothing},
        {"Escape twice lets go",
         [](Handheld& h) {
             Keys(h, {VK_F10, VK_DOWN, VK_ESCAPE, VK_ESCAPE});
         },
         NONE, false, NONE, Effect::Nothing},
        {"Right from the open File opens Options",
         [](Handheld& h) {
             Keys(h, {VK_F10, VK_DOWN, VK_RIGHT});
         },
         OPTIONS_BUTTON, true, 0, Effect::Nothing},
        {"F10 closes an open pop-up too",
         [](Handheld& h) {
             Keys(h, {VK_F10, VK_DOWN, VK_F10});
         },
         NONE, false, NONE, Effect::Nothing},
        {"a lone Alt closes an open pop-up too",
         [](Handheld& h) {
             Keys(h, {VK_F10, VK_DOWN});
             AloneAlt(h);
         },
         NONE, false, NONE, Effect::Nothing},
        {"File > New",
         [](Handheld& h) {
             Keys(h, {VK_F10, VK_DOWN, VK_RETURN});
         },
         NONE, false, NONE, Effect::NewGame},
        {"Options > Show High Score",
         [](Handheld& h) {
             Keys(h, {VK_F10, VK_RIGHT, VK_DOWN, VK_RETURN});
         },
         NONE, false, NONE, Effect::HighScore},
        {"Options > Help, past Statistics and the separator",
         [](Handheld& h) {
             Keys(h, {VK_F10, VK_RIGHT, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
         },
         NONE, false, NONE, Effect::Help},
        {"Options > About",
         [](Handheld& h) {
             Keys(h, {VK_F10, VK_LEFT, VK_DOWN, VK_UP, VK_RETURN});
         },
         NONE, false, NONE, Effect::About},
        {"File > Exit",
         [](Handheld& h) {
             Keys(h, {VK_F10, VK_DOWN, VK_UP, VK_RETURN});
         },
         NONE, false, NONE, Effect::Exit},
        {"a letter opens its menu",
         [](Handheld& h) {
             Keys(h, {VK_F10, 'O'});
         },
         OPTIONS_BUTTON, true, 0, Effect::Nothing},
        {"and a letter chooses its item",
         [](Handheld& h) {
             Keys(h, {VK_F10, 'O', 'A'});
         },
         NONE, false, NONE, Effect::About},
        {"a letter two items start highlights the next",
         [](Handheld& h) {
             Keys(h, {VK_F10, 'O', 'S'});
         },
         OPTIONS_BUTTON, true, 1, Effect::Nothing},
        {"a letter no item starts does nothing",
         [](Handheld& h) {
             Keys(h, {VK_F10, VK_DOWN, 'Z'});
         },
         FILE_BUTTON, true, 0, Effect::Nothing},
        {"Alt and a letter open its menu", [](Handheld& h) { h.Chord(VK_MENU, 'F'); }, FILE_BUTTON,
         true, 0, Effect::Nothing},
        {"Alt and a letter, then a letter",
         [](Handheld& h) {
             h.Chord(VK_MENU, 'O');
             Keys(h, {'H'});
         },
         NONE, false, NONE, Effect::Help},
        {"Alt and a letter no menu starts", [](Handheld& h) { h.Chord(VK_MENU, 'X'); }, NONE, false,
         NONE, Effect::Nothing},
        {"the board's keys do nothing while the menus have the keys",
         [](Handheld& h) {
             Keys(h, {VK_F10, '2', VK_SPACE, VK_F2});
             h.Chord(VK_CONTROL, 'N');
         },
         FILE_BUTTON, false, NONE, Effect::Nothing},
        {"nor in an open pop-up",
         [](Handheld& h) {
             Keys(h, {VK_F10, VK_DOWN, '2', VK_F2});
             h.Chord(VK_CONTROL, 'N');
         },
         FILE_BUTTON, true, 0, Effect::Nothing},
        {"a tap on a pile lets the bar go and places",
         [](Handheld& h) {
             Keys(h, {VK_F10});
             h.TapPile(1);
         },
         NONE, false, NONE, Effect::Placed},
        {"a tap outside an open pop-up closes it and goes no further",
         [](Handheld& h) {
             Keys(h, {VK_F10, VK_DOWN});
             h.TapPile(1);
         },
         NONE, false, NONE, Effect::Nothing},
        {"a tap on an item of a pop-up the keys opened",
         [](Handheld& h) {
             Keys(h, {VK_F10, VK_RIGHT, VK_DOWN});
             h.backend.Call([] {
                 RECT rc{0, 0, 0, 0};
                 PlatPopupMenuItemRect(PlatCommandBarMenu(Handheld::CommandBar()), 0, rc);
                 PlatInputPointer(PointerAction::Down, rc.left + 2, rc.top + 2);
                 PlatInputPointer(PointerAction::Up, rc.left + 2, rc.top + 2);
             });
         },
         NONE, false, NONE, Effect::HighScore},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Handheld& h = Open(96);
        // A two on the first pile; then a three in hand, and a four should a new game deal.
        deals.Card(Clubs(2));
        deals.Card(Clubs(3));
        if (c.effect == Effect::NewGame || c.effect == Effect::Placed)
            deals.Card(Clubs(4));
        h.NewGame();
        h.TapPile(0);
        c.keys(h);
        if (c.effect != Effect::Exit) {
            h.backend.Call([&] {
                EXPECT_EQ(SelectedButton(h), c.selected);
                EXPECT_EQ(PlatCommandBarMenu(Handheld::CommandBar()) != nullptr, c.open);
                EXPECT_EQ(HotItem(h), c.hot);
            });
        }
        if (c.effect == Effect::HighScore || c.effect == Effect::About)
            h.Answer();
        if (c.effect != Effect::Exit) {
            h.backend.Call([&] {
                const std::vector<std::wstring> totals{Handheld::Total(0), Handheld::Total(1)};
                const std::vector<std::wstring> expected =
                    c.effect == Effect::NewGame  ? std::vector<std::wstring>{L"0", L"0"}
                    : c.effect == Effect::Placed ? std::vector<std::wstring>{L"2", L"3"}
                                                 : std::vector<std::wstring>{L"2", L"0"};
                EXPECT_EQ(totals, expected);
            });
            h.backend.Close();
        }
        h.Run();
        EXPECT_EQ(h.backend.ClosesAfterScript(), 0);
        EXPECT_TRUE(deals.Exhausted());
        ASSERT_EQ(h.alerts.size(),
                  c.effect == Effect::HighScore || c.effect == Effect::About ? 1u : 0u);
        if (c.effect == Effect::HighScore) {
            EXPECT_EQ(h.alerts[0].text.rfind(L"High Score:", 0), 0u);
        }
        if (c.effect == Effect::About) {
            EXPECT_EQ(h.alerts[0].text.rfind(L"Zelvane 21\nVersion", 0), 0u);
        }
        EXPECT_EQ(h.launches.size(), c.effect == Effect::Help ? 1u : 0u);
    }
}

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
