// The desktop's keys on the game's window, through the real message loop:
// digits and the framed selection place cards as taps do, the accelerators
// give their commands, Enter and Escape end no game, the frame's pixels come
// and go, a tap or a new game takes the frame away and the next arrow brings
// it back near the tap, the caption's ok acts only on a release inside it,
// and nothing reaches the game while an alert is up.
#include "GameFixture.h"

#include <functional>

namespace game_test {
namespace {

// Drives the game's window with keys, taps and a posted command, and judges the outcome by the
// pile totals and by pixels of the board. A case opens its own handheld, scripts the cards to be
// dealt, lines up its input and its checks, and ends with Run. The window is looked at inside
// backend.Call, while it still exists; leftover cards and alerts are checked once Run has
// returned. Outline and frame share the same edge pixels, so a pile whose left edge is this yellow
// is framed and one showing OUTLINE_GREEN is not.
const COLORREF SELECTION_YELLOW = RGB(255, 255, 0);

class KeyboardTest : public GameFixture {};

// Pile k's left edge, half way down, where both the outline and the frame lie.
COLORREF LeftEdge(const Handheld& h, int k) {
    // On a 96-DPI screen pile 0's outline is 7, 20, 52, 130, so the pixel read is (7, 75).
    RECT rc = PileOutlineRect(k);
    return h.ClientPixel(rc.left, (rc.top + rc.bottom) / 2);
}

// The five totals as the window words them, in pile order, so that one comparison with TwoOn also
// catches a card that landed on the wrong pile.
std::vector<std::wstring> Totals() {
    std::vector<std::wstring> totals;
    for (int k = 0; k < 5; ++k)
        totals.push_back(Handheld::Total(k));
    return totals;
}

// Totals with a two on pile k and nothing elsewhere; k = -1: nothing anywhere.
std::vector<std::wstring> TwoOn(int k) {
    // k must lie between -1 and 4, since it indexes the five entries unchecked; k = 1 gives 0, 2,
    // 0, 0, 0.
    std::vector<std::wstring> totals(5, L"0");
    if (k >= 0)
        totals[static_cast<size_t>(k)] = L"2";
    return totals;
}

// A key held down: pressed, repeated `repeats` times as a keyboard repeats
// a held key, then let go.
void Hold(Handheld& h, UINT vk, int repeats) {
    h.backend.Call([vk, repeats] {
        // The bound is inclusive because the first pass is the press itself: four repeats send
        // five key-downs and then a single release.
        for (int i = 0; i <= repeats; ++i)
            PlatInputKey(vk, true);
        PlatInputKey(vk, false);
    });
}

// Each scripted card is a two, so a total of 2 proves that exactly one card landed on that pile; a
// second card there would change it.
TEST_F(KeyboardTest, KeysPlaceTheCardInHandOnTheirPile) {
    struct Case {
        const char* name;
        std::function<void(Handheld&)> keys;
        // Counted from 0 while the keys count from 1, so the key 3 expects pile 2.
        int pile;  // -1: nothing placed
        // For the key 1 that is two cards, codes 2 and 15: the first goes on the pile and the
        // second becomes the card in hand.
        int deals; // the new game's, one per placement and one per further new game
    } cases[] = {
        {"1", [](Handheld& h) { h.backend.Key('1'); }, 0, 2},
        {"3", [](Handheld& h) { h.backend.Key('3'); }, 2, 2},
        {"5", [](Handheld& h) { h.backend.Key('5'); }, 4, 2},
        {"keypad 2", [](Handheld& h) { h.backend.Key(VK_NUMPAD2); }, 1, 2},
        {"keypad 5", [](Handheld& h) { h.backend.Key(VK_NUMPAD5); }, 4, 2},
        {"6 is no pile", [](Handheld& h) { h.backend.Key('6'); }, -1, 1},
        {"the first Right shows the frame on the first pile, Enter places",
         [](Handheld& h) {
             h.backend.Key(VK_RIGHT);
             h.backend.Key(VK_RETURN);
         },
         0, 2},
        {"Right twice more, then Space",
         [](Handheld& h) {
             // The first press only shows the frame on pile 0; the next two move it to pile 2.
             for (int i = 0; i < 3; ++i)
                 h.backend.Key(VK_RIGHT);
             h.backend.Key(VK_SPACE);
         },
         2, 2},
        {"Right stops at the last pile",
         [](Handheld& h) {
             // Five presses bring the frame to pile 4, and the three left over must neither wrap
             // round nor hide it.
             for (int i = 0; i < 8; ++i)
                 h.backend.Key(VK_RIGHT);
             h.backend.Key(VK_RETURN);
         },
         4, 2},
        {"Left stops at the first pile",
         [](Handheld& h) {
             // These bring the frame to pile 2. Of the six Lefts that follow, two reach pile 0 and
             // four must leave it there.
             for (int i = 0; i < 3; ++i)
                 h.backend.Key(VK_RIGHT);
             for (int i = 0; i < 6; ++i)
                 h.backend.Key(VK_LEFT);
             h.backend.Key(VK_RETURN);
         },
         0, 2},
        {"a new game hides the frame, and the first Left shows it on the first pile",
         [](Handheld& h) {
             h.backend.Key('4');
             h.Chord(VK_CONTROL, 'N');
             h.backend.Key(VK_LEFT);
             h.backend.Key(VK_SPACE);
         },
         0, 3},
        {"Enter before the frame shows", [](Handheld& h) { h.backend.Key(VK_RETURN); }, -1, 1},
        {"Space before the frame shows", [](Handheld& h) { h.backend.Key(VK_SPACE); }, -1, 1},
        {"a tap takes the frame away, and Enter then places nothing",
         [](Handheld& h) {
             // Shows the frame first, so that Enter placing nothing is owed to the tap and not to
             // a frame that never appeared.
             h.backend.Key(VK_RIGHT);
             h.TapClient(h.Px(100), h.Px(150));
             h.backend.Key(VK_RETURN);
         },
         -1, 1},
        {"N without Ctrl", [](Handheld& h) { h.backend.Key('N'); }, -1, 1},
        {"3 held through four repeats places one card", [](Handheld& h) { Hold(h, '3', 4); }, 2, 2},
        {"Right held moves the frame on at each repeat",
         [](Handheld& h) {
             // Three key-downs in all: the frame shows on pile 0 and moves to 1 and then 2, unlike
             // a held digit or Enter, which acts once.
             Hold(h, VK_RIGHT, 2);
             h.backend.Key(VK_RETURN);
         },
         2, 2},
        {"Enter held places one card",
         [](Handheld& h) {
             h.backend.Key(VK_RIGHT);
             Hold(h, VK_RETURN, 3);
         },
         0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Handheld& h = Open(96);
        // A two of each suit, since a deck deals each card once.
        for (int i = 0; i < c.deals; ++i)
            deals.Card(13 * i + 2);
        h.NewGame();
        h.TapClient(h.Px(100),
                    h.Px(150)); // below the piles: the message line is set, nothing placed
        c.keys(h);
        h.backend.Call([&] {
            EXPECT_EQ(Totals(), TwoOn(c.pile));
            EXPECT_EQ(Handheld::Text(IDC_MESSAGE), L"");
        });
        h.backend.Close();
        h.Run();
        EXPECT_TRUE(h.alerts.empty());
        // A card left over would mean that an expected draw never happened.
        EXPECT_TRUE(deals.Exhausted());
    }
}

TEST_F(KeyboardTest, AcceleratorsGiveTheirCommands) {
    struct Case {
        const char* name;
        std::function<void(Handheld&)> keys;
        // Also decides the script and the totals: a new game draws a third card and clears the two
        // from pile 1, while the other cases that go on must still show it there.
        bool newGame;
        bool ends;
    } cases[] = {
        {"Ctrl+N", [](Handheld& h) { h.Chord(VK_CONTROL, 'N'); }, true, false},
        {"F2", [](Handheld& h) { h.backend.Key(VK_F2); }, true, false},
        {"Shift+F2 is no accelerator", [](Handheld& h) { h.Chord(VK_SHIFT, VK_F2); }, false, false},
        {"Ctrl+Shift+N is no accelerator",
         [](Handheld& h) {
             // Chord is given one modifier, so Shift is held down around it by hand and let go
             // afterwards, leaving both modifiers down when N arrives.
             h.backend.Call([] { PlatInputKey(VK_SHIFT, true); });
             h.Chord(VK_CONTROL, 'N');
             h.backend.Call([] { PlatInputKey(VK_SHIFT, false); });
         },
         false, false},
        {"Ctrl+Q", [](Handheld& h) { h.Chord(VK_CONTROL, 'Q'); }, false, true},
        {"Enter", [](Handheld& h) { h.backend.Key(VK_RETURN); }, false, false},
        {"Escape", [](Handheld& h) { h.backend.Key(VK_ESCAPE); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Handheld& h = Open(96);
        deals.Card(Clubs(2));
        deals.Card(Clubs(3));
        if (c.newGame)
            deals.Card(Clubs(4));
        h.NewGame();
        h.TapPile(1);
        c.keys(h);
        // Ctrl+Q gets no Close from the test, because the key itself has to end the program.
        if (!c.ends) {
            h.backend.Call([&] {
                // A failed ASSERT inside a lambda leaves only the lambda: the totals are skipped,
                // but Close and Run below still follow.
                ASSERT_TRUE(IsWindowVisible(Handheld::Dialog())) << "the game goes on";
                EXPECT_EQ(Totals(), TwoOn(c.newGame ? -1 : 1));
            });
            h.backend.Close();
        }
        h.Run();
        EXPECT_EQ(h.backend.ClosesAfterScript(), 0);
        EXPECT_TRUE(deals.Exhausted());
        EXPECT_TRUE(h.alerts.empty());
    }
}

TEST_F(KeyboardTest, TheFrameShowsWithTheKeyboardAndGoesWithTheNextTap) {
    for (int dpi : {96, 192}) {
        SCOPED_TRACE(testing::Message() << dpi << " DPI");
        Handheld& h = Open(dpi);
        // Filled by the first step and compared in later ones, so it has to live outside them all.
        std::vector<COLORREF> before;
        // Copies the client area row by row. It reads the live window, so it is called only from
        // within a step.
        auto board = [&h] {
            std::vector<COLORREF> pixels;
            RECT client;
            GetClientRect(Handheld::Dialog(), &client);
            for (int y = 0; y < client.bottom; ++y)
                for (int x = 0; x < client.right; ++x)
                    pixels.push_back(h.ClientPixel(x, y));
            return pixels;
        };
        h.backend.Call([&] {
            before = board();
            for (int k = 0; k < 5; ++k)
                EXPECT_EQ(LeftEdge(h, k), OUTLINE_GREEN) << "pile " << k;
        });
        h.backend.Key(VK_RIGHT);
        h.backend.Key(VK_RIGHT);
        h.backend.Call([&] {
            EXPECT_EQ(LeftEdge(h, 0), OUTLINE_GREEN) << "the frame has left pile 0";
            EXPECT_EQ(LeftEdge(h, 1), SELECTION_YELLOW);
            RECT rc = PileOutlineRect(1);
            // A RECT's right and bottom lie just outside it, so the last column and row of the
            // frame are at right - 1 and bottom - 1.
            EXPECT_EQ(h.ClientPixel(rc.right - 1, rc.top), SELECTION_YELLOW) << "its corner";
            EXPECT_EQ(h.ClientPixel((rc.left + rc.right) / 2, rc.bottom - 1), SELECTION_YELLOW);
            EXPECT_NE(board(), before);
        });
        h.TapClient(h.Px(100), h.Px(150));
        h.backend.Call([&] { EXPECT_TRUE(board() == before) << "the board as it was"; });
        h.backend.Close();
        h.Run();
    }
}

// The piles framed, by their left edges: none, or one.
std::vector<int> Framed(const Handheld& h) {
    // A list and not a single index, so that two piles framed at once fail the comparison too.
    std::vector<int> framed;
    for (int k = 0; k < 5; ++k)
        if (LeftEdge(h, k) == SELECTION_YELLOW)
            framed.push_back(k);
    return framed;
}

// From a frame on the third pile, what takes it away, and where the first
// arrow after that brings it back: never where it was.
TEST_F(KeyboardTest, ATapOrANewGameTakesTheFrameAwayAndTheNextArrowStartsAfresh) {
    struct Case {
        const char* name;
        bool landscape;
        std::function<void(Handheld&)> act;
        UINT arrow;
        // The first arrow only shows the frame, whichever way it points: Right after a tap on pile
        // 3 gives 3, not 4. At 96 DPI x 60 falls in pile 1's band, 52 to 96, even above the
        // outline; x 236 and 280 lie past the last band's end at 232 and give pile 4. A tap at y
        // 150 is below the tap row, which ends at 120, so its x of 200 does not count and the
        // frame starts at pile 0.
        int framed;
    } cases[] = {
        {"a tap on the fourth pile", false, [](Handheld& h) { h.TapPile(3); }, VK_RIGHT, 3},
        {"a tap above the second pile", false, [](Handheld& h) { h.TapClient(h.Px(60), h.Px(2)); },
         VK_RIGHT, 1},
        {"a tap beside the last pile", false, [](Handheld& h) { h.TapClient(h.Px(236), h.Px(60)); },
         VK_LEFT, 4},
        {"a tap on the card in hand, right of the piles", true,
         [](Handheld& h) { h.TapClient(h.Px(280), h.Px(60)); }, VK_LEFT, 4},
        {"a tap below the piles", false, [](Handheld& h) { h.TapClient(h.Px(200), h.Px(150)); },
         VK_RIGHT, 0},
        {"New Game on the toolbar", false,
         [&](Handheld& h) {
             // Scripted here and not for every case, since only the cases that start a game draw a
             // card and the script must end up empty.
             deals.Card(Clubs(2));
             h.NewGame();
         },
         VK_RIGHT, 0},
        {"File > New", false,
         [&](Handheld& h) {
             deals.Card(Clubs(2));
             h.FileNew();
         },
         VK_LEFT, 0},
        {"F2", false,
         [&](Handheld& h) {
             deals.Card(Clubs(2));
             h.backend.Key(VK_F2);
         },
         VK_RIGHT, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Handheld& h = Open(96, c.landscape);
        // With no game running a digit places nothing, and frames its pile.
        h.backend.Key('3');
        h.backend.Call([&] { EXPECT_EQ(Framed(h), std::vector<int>{2}); });
        c.act(h);
        h.backend.Call([&] { EXPECT_EQ(Framed(h), std::vector<int>()); });
        h.backend.Key(c.arrow);
        // Braces make a list holding the one index; parentheses would make a list of that many
        // zeros.
        h.backend.Call([&] { EXPECT_EQ(Framed(h), std::vector<int>{c.framed}); });
        h.backend.Close();
        h.Run();
        EXPECT_TRUE(h.alerts.empty());
        EXPECT_TRUE(deals.Exhausted());
    }
}

TEST_F(KeyboardTest, TheCaptionsOkActsOnlyOnAReleaseInsideIt) {
    struct Case {
        const char* name;
        // Functions and not points, because the table is built before the case opens its handheld;
        // they are asked inside the step, when that device is the current one.
        std::function<POINT()> from, to;
        bool ends;
    } cases[] = {
        {"pressed and released inside", Handheld::ShellOkCentre, Handheld::ShellOkCentre, true},
        {"released on the board", Handheld::ShellOkCentre,
         [] {
             RECT work = Plat().device.WorkArea();
             return POINT{work.left + 50, work.top + 150};
         },
         false},
        {"released elsewhere on the bar", Handheld::ShellOkCentre,
         [] {
             return POINT{5, Plat().device.NavBarRect().top + 5};
         },
         false},
        {"pressed elsewhere on the bar, released inside",
         [] {
             // A release on the ok is not enough by itself: the press must have begun there as
             // well.
             return POINT{5, Plat().device.NavBarRect().top + 5};
         },
         Handheld::ShellOkCentre, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Handheld& h = Open(96);
        h.backend.Call([&] {
            PlatInputPointer(PointerAction::Down, c.from().x, c.from().y);
            PlatInputPointer(PointerAction::Up, c.to().x, c.to().y);
        });
        // The case that ends gets no Close, so the tap on ok has to do the closing.
        if (!c.ends) {
            h.backend.Call([] { EXPECT_TRUE(IsWindowVisible(Handheld::Dialog())); });
            h.backend.Close();
        }
        h.Run();
        EXPECT_EQ(h.backend.ClosesAfterScript(), 0);
    }
}

TEST_F(KeyboardTest, NothingReachesTheGameWhileAnAlertIsUp) {
    Handheld& h = Open(96);
    deals.Card(Clubs(2));
    deals.Card(Clubs(3));
    h.NewGame();
    h.TapPile(1);
    POINT newGame{0, 0}; // the toolbar's New Game, found while nothing covers the bar
    h.backend.Call([&] {
        RECT rc{0, 0, 0, 0};
        HWND bar = Handheld::CommandBar();
        // The 2 is the button's index counted from 0. The rectangle comes back in the bar's own
        // coordinates, hence ClientToScreen before the point is used for pointer input. If the
        // message fails, the step stops here and newGame stays at 0, 0.
        ASSERT_TRUE(SendMessageW(bar, TB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&rc)));
        newGame = POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        ClientToScreen(bar, &newGame);
    });
    h.About();
    // A posted command takes neither the keyboard's nor the pointer's way in, so holding back
    // input alone would not stop it.
    h.backend.Call([] { PostMessageW(Handheld::Dialog(), WM_COMMAND, ID_FILE_NEW, 0); });
    h.Chord(VK_CONTROL, 'N');
    h.backend.Key(VK_F2);
    h.backend.Key('1');
    h.backend.Key(VK_RIGHT);
    h.Chord(VK_CONTROL, 'Q');
    // Captures newGame by reference, so it presses at the point the earlier step stored, not at
    // the initial 0, 0.
    h.backend.Call([&] {
        PlatInputPointer(PointerAction::Down, newGame.x, newGame.y);
        PlatInputPointer(PointerAction::Up, newGame.x, newGame.y);
    });
    h.TapAlertOk();
    h.backend.Call([&] {
        // Any input let through would show: a new game would clear the two from pile 1, and the
        // key 1 would put the three in hand on pile 0.
        EXPECT_EQ(Totals(), TwoOn(1)) << "no new game, no placement";
        EXPECT_EQ(LeftEdge(h, 0), OUTLINE_GREEN) << "no frame";
    });
    h.backend.Close();
    h.Run();
    // The one alert is About itself.
    EXPECT_EQ(h.alerts.size(), 1u);
    EXPECT_TRUE(deals.Exhausted());
}

} // namespace
} // namespace game_test
