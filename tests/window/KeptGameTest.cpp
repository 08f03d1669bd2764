// The game in progress kept when the host hides the program and taken up by
// the next window, pixel for pixel with its labels and panes; what leaves
// nothing kept; a kept game that does not read back whole.
#include "GameFixture.h"

#include "engine/HighScore.h"
#include "engine/KeptGame.h"
#include "window/Statistics.h"

#include <filesystem>
#include <fstream>
#include <functional>

namespace game_test {
namespace {

// What a user sees: the device's pixels, the labels and the panes.
struct Seen {
    std::vector<COLORREF> pixels;
    std::vector<std::wstring> texts;

    friend bool operator==(const Seen&, const Seen&) = default;
};

Seen Look(const Handheld& h) {
    Seen seen;
    const RECT screen = h.plat.device.ScreenRect();
    for (int y = screen.top; y < screen.bottom; ++y)
        for (int x = screen.left; x < screen.right; ++x)
            seen.pixels.push_back(h.backend.Pixel(x, y));
    for (int k = 0; k < 5; ++k)
        seen.texts.push_back(Handheld::Total(k));
    seen.texts.push_back(Handheld::Text(IDC_MESSAGE));
    seen.texts.push_back(Handheld::Text(IDC_NEXTCARD_LABEL));
    seen.texts.push_back(Handheld::Pane(0));
    seen.texts.push_back(Handheld::Pane(1));
    return seen;
}

// How many pixels two looks differ in, and their texts side by side.
std::string Difference(const Seen& a, const Seen& b) {
    int differ = 0;
    for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i)
        differ += a.pixels[i] != b.pixels[i] ? 1 : 0;
    std::string text = std::to_string(differ) + " pixels differ; texts:";
    for (size_t i = 0; i < a.texts.size() && i < b.texts.size(); ++i)
        text += " [" + std::string(a.texts[i].begin(), a.texts[i].end()) + " | " +
                std::string(b.texts[i].begin(), b.texts[i].end()) + "]";
    return text;
}

class KeptGameTest : public GameFixture {
protected:
    std::string KeptFile() const { return home.Path() + "/zelvane21/game"; }

    // The host ends the program without a word, as a browser ends a tab.
    static void EndedByTheHost(Handheld& h) {
        h.backend.Call([] { PlatInputQuit(); });
        h.Run();
    }

    // What a window shows at its start, the program run again.
    Seen Restarted(int dpi) {
        Handheld& h = Open(dpi);
        Seen seen;
        h.backend.Call([&] { seen = Look(h); });
        EndedByTheHost(h);
        return seen;
    }

    // A first start with nothing kept.
    Seen Fresh(int dpi) {
        std::error_code ec;
        std::filesystem::remove(KeptFile(), ec);
        return Restarted(dpi);
    }
};

// A natural blackjack and the board cleared: the message shows, and stays
// stored for the next refresh.
void ClearTheBoard(Handheld& h, ScriptedRandom& deals) {
    for (int code : {Clubs(1), Clubs(13), Clubs(5)})
        deals.Card(code);
    h.NewGame();
    h.TapPile(0);
    h.TapPile(0);
}

TEST_F(KeptGameTest, AHiddenGameIsTakenUpPixelForPixel) {
    struct Case {
        const char* name;
        int dpi;
        std::function<void(Handheld&, ScriptedRandom&)> play;
        std::wstring labelAfterNewGame; // New Game shows the stored message
    } cases[] = {
        {"a message shown and stored", 192, ClearTheBoard, L"Board Cleared! +45"},
        {"a refused card, its message emptied but still shown", 96,
         [](Handheld& h, ScriptedRandom& deals) {
             for (int code : {Clubs(10), Clubs(9), Diamonds(10)})
                 deals.Card(code);
             deals.Bomb();
             deals.Card(Diamonds(5));
             h.NewGame();
             for (int k : {0, 0, 1, 1, 0})
                 h.TapPile(k);
             h.Answer();
             h.backend.Call([] {
                 EXPECT_EQ(Handheld::Text(IDC_MESSAGE), L"Pile 2 Cleared!");
                 EXPECT_EQ(Handheld::Total(0), L"19") << "the five refused";
             });
         },
         L""},
        {"the bomb card in hand, the cards pane left as it was", 192,
         [](Handheld& h, ScriptedRandom& deals) {
             for (int code : {Hearts(1), Spades(7)})
                 deals.Card(code);
             deals.Bomb();
             h.NewGame();
             h.TapPile(3);
             h.TapPile(3);
         },
         L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Handheld& h = Open(c.dpi);
        c.play(h, deals);
        Seen before;
        h.backend.Hide();
        h.backend.Call([&] { before = Look(h); });
        EndedByTheHost(h);
        ASSERT_TRUE(deals.Exhausted());

        Handheld& again = Open(c.dpi);
        again.backend.Call([&] {
            const Seen after = Look(again);
            EXPECT_TRUE(after == before) << Difference(before, after);
        });
        deals.Card(Clubs(2));
        again.NewGame();
        again.backend.Call([&] { EXPECT_EQ(Handheld::Text(IDC_MESSAGE), c.labelAfterNewGame); });
        EndedByTheHost(again);
    }
}

TEST_F(KeptGameTest, AGameTakenUpPlaysOn) {
    Handheld& h = Open(96);
    ClearTheBoard(h, deals);
    h.backend.Hide();
    EndedByTheHost(h);

    Handheld& again = Open(96);
    deals.Card(Clubs(6));
    again.TapPile(2);
    again.backend.Call([] {
        EXPECT_EQ(Handheld::Total(2), L"5");
        EXPECT_EQ(Handheld::Pane(0), L"Score: 80");
        EXPECT_EQ(Handheld::Pane(1), L"Cards Left: 48");
    });
    deals.Card(Clubs(7));
    again.TapPile(2);
    again.backend.Call([] { EXPECT_EQ(Handheld::Total(2), L"11"); });
    EndedByTheHost(again);
    EXPECT_TRUE(deals.Exhausted());
}

// The game that scores 80 (DealGameScoring80), kept after its natural, then
// played until the Game Over alert comes up.
void PlayToGameOver(Handheld& h, ScriptedRandom& deals) {
    DealGameScoring80(deals);
    PlayGameScoring80(h, [&h] {
        h.backend.Hide();
        h.backend.Call([] { EXPECT_TRUE(ReadKeptGame()) << "kept on the way"; });
    });
}

// Each case is hidden last. The stored high score is not beaten: Game Over
// is the only alert.
TEST_F(KeptGameTest, NothingIsKeptOnceTheGameHasEndedOrWithNoneBegun) {
    struct Case {
        const char* name;
        std::function<void(Handheld&, ScriptedRandom&)> play;
    } cases[] = {
        {"nothing dealt", [](Handheld&, ScriptedRandom&) {}},
        {"hidden and ended while Game Over is up",
         [](Handheld& h, ScriptedRandom& deals) { PlayToGameOver(h, deals); }},
        {"after Game Over",
         [](Handheld& h, ScriptedRandom& deals) {
             PlayToGameOver(h, deals);
             h.Answer();
         }},
    };
    WriteHighScore(1000);
    const Seen fresh = Fresh(192);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Handheld& h = Open(192);
        c.play(h, deals);
        h.backend.Hide();
        EndedByTheHost(h);
        EXPECT_FALSE(std::filesystem::exists(KeptFile()));
        const Seen restarted = Restarted(192);
        EXPECT_TRUE(restarted == fresh) << Difference(fresh, restarted);
    }
}

TEST_F(KeptGameTest, LeavingTheProgramLeavesNothingKept) {
    struct Way {
        const char* name;
        std::function<void(Handheld&)> leave;
    } ways[] = {
        {"File > Exit", [](Handheld& h) { h.FileExit(); }},
        {"the navigation bar's ok", [](Handheld& h) { h.TapShellOk(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Handheld& h = Open(96);
        ClearTheBoard(h, deals);
        h.backend.Hide();
        way.leave(h);
        h.Run();
        EXPECT_FALSE(std::filesystem::exists(KeptFile()));
    }
}

// The record of games through the window: a game kept by the host's ending
// goes on at the next start and is not abandoned there; one the player
// leaves by File > Exit is, and one the host ends unhidden; one played to
// Game Over is finished.
TEST_F(KeptGameTest, TheRecordCountsAKeptGameOnce) {
    Handheld& h = Open(96);
    ClearTheBoard(h, deals);
    h.backend.Hide();
    EndedByTheHost(h);
    EXPECT_EQ(ReadGameRecord(), GameRecord()) << "kept, not abandoned";

    Handheld& again = Open(96);
    again.FileExit();
    again.Run();
    GameRecord record = ReadGameRecord();
    EXPECT_EQ(record.abandoned, 1);
    EXPECT_EQ(record.finished, 0);

    // Ended by the host unhidden, as a signal ends it, nothing keeps the game.
    Handheld& unhidden = Open(96);
    ClearTheBoard(unhidden, deals);
    EndedByTheHost(unhidden);
    EXPECT_FALSE(std::filesystem::exists(KeptFile()));
    record = ReadGameRecord();
    EXPECT_EQ(record.abandoned, 2);

    WriteHighScore(1000);
    Handheld& last = Open(96);
    PlayToGameOver(last, deals);
    last.Answer();
    last.FileExit();
    last.Run();
    record = ReadGameRecord();
    EXPECT_EQ(record.abandoned, 2);
    EXPECT_EQ(record.finished, 1);
    EXPECT_EQ(record.best, 80);
    ASSERT_EQ(record.recent.size(), 1u);
    EXPECT_EQ(record.recent[0].bonuses[static_cast<int>(GameBonus::NaturalBlackjack)], 1);
}

TEST_F(KeptGameTest, AKeptGameThatDoesNotReadBackIsDroppedForAnEmptyBoard) {
    Handheld& h = Open(96);
    ClearTheBoard(h, deals);
    h.backend.Hide();
    EndedByTheHost(h);
    std::string kept;
    {
        std::ifstream in(KeptFile());
        kept.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_NE(kept.find("\nhand 5\n"), std::string::npos) << kept;

    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"truncated", kept.substr(0, kept.size() / 2)},
        {"a hand still in the deck",
         std::string(kept).replace(kept.find("\nhand 5\n"), 8, "\nhand 9\n")},
    };
    const Seen fresh = Fresh(96);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(KeptFile(), std::ios::binary) << c.text;
        const Seen restarted = Restarted(96);
        EXPECT_TRUE(restarted == fresh) << Difference(fresh, restarted);
        EXPECT_FALSE(std::filesystem::exists(KeptFile())) << "dropped";
    }
}

} // namespace
} // namespace game_test
