// The kept game's file: a game and its texts round trip, a damaged text
// reads as nothing, and keeping, reading and forgetting it in the data folder.
#include "engine/KeptGame.h"
#include "tests/support/UserFileTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {
using user_file_test::FileContent;
using user_file_test::PutFile;

// Two piles, the bomb card in hand, a deck of three cards out and texts
// that need more than ASCII.
KeptGame Kept() {
    KeptGame game{};
    GameState& s = game.state;
    s.pileCount[0] = 2;
    s.pileCards[0][0] = 10;
    s.pileCards[0][1] = 17;
    s.pileCount[4] = 4;
    s.pileCards[4][0] = 1;
    s.pileCards[4][1] = 2;
    s.pileCards[4][2] = 3;
    s.pileCards[4][3] = 52;
    s.currentCard = CARD_BOMB;
    s.score = 2147483647;
    for (int code : {1, 2, 52})
        s.deckDrawn[code - 1] = true;
    s.deckCount = 3;
    game.label = L"Pile 1 Cleared!";
    game.message = L"";
    game.scorePane = L" Punkte: 35 \u00e9\u20ac\U0001F0A1 ";
    game.cardsPane = L"Cards Left: 49";
    return game;
}

const std::string KEPT_TEXT = "zelvane21 kept game 1\n"
                              "pile 10 17\n"
                              "pile\n"
                              "pile\n"
                              "pile\n"
                              "pile 1 2 3 52\n"
                              "hand 61\n"
                              "score 2147483647\n"
                              "deck 1100000000000000000000000000000000000000000000000001\n"
                              "label Pile 1 Cleared!\n"
                              "message\n"
                              "score-pane  Punkte: 35 \xc3\xa9\xe2\x82\xac\xf0\x9f\x82\xa1 \n"
                              "cards-pane Cards Left: 49\n";

TEST(KeptGameText, RoundTripsAGameAndItsTexts) {
    const KeptGame game = Kept();
    EXPECT_EQ(FormatKeptGame(game), KEPT_TEXT);
    std::optional<KeptGame> read = ParseKeptGame(KEPT_TEXT);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, game);
}

// The kept text with its first `from` replaced by `to`.
std::string With(const std::string& from, const std::string& to) {
    std::string text = KEPT_TEXT;
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(KeptGameText, ADamagedTextReadsAsNothing) {
    const std::string longText(256, 'x');
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"truncated mid-line", KEPT_TEXT.substr(0, KEPT_TEXT.size() - 5)},
        {"without its last newline", KEPT_TEXT.substr(0, KEPT_TEXT.size() - 1)},
        {"a line short", With("cards-pane Cards Left: 49\n", "")},
        {"a line more", KEPT_TEXT + "pile\n"},
        {"another version", With("kept game 1", "kept game 2")},
        {"items out of order", With("hand 61\nscore 2147483647", "score 2147483647\nhand 61")},
        {"a pile of five", With("pile 1 2 3 52", "pile 1 2 3 52 4")},
        {"a pile card of 0", With("pile 10 17", "pile 0 17")},
        {"a pile card of 53", With("pile 10 17", "pile 10 53")},
        {"a pile with a trailing space", With("pile 10 17", "pile 10 17 ")},
        {"a pile with two spaces", With("pile 10 17", "pile 10  17")},
        {"a hand of 79", With("hand 61", "hand 79")},
        {"a hand of 53", With("hand 61", "hand 53")},
        {"a number with a leading zero", With("hand 61", "hand 061")},
        {"a negative score", With("score 2147483647", "score -1")},
        {"a score past 32 bits", With("score 2147483647", "score 2147483648")},
        {"a deck of 51 marks", With("deck 1", "deck ")},
        {"a deck mark of 2", With("deck 1", "deck 2")},
        {"a key and a space without a text", With("label Pile 1 Cleared!", "label ")},
        {"a control character in a text", With("Pile 1", "Pile\t1")},
        {"a carriage return", With("Cards Left: 49", "Cards Left: 49\r")},
        {"a text of invalid UTF-8", With("\xc3\xa9", "\xc3")},
        {"an overlong UTF-8 form", With("\xc3\xa9", "\xc0\xa0")},
        {"a surrogate in UTF-8", With("\xe2\x82\xac", "\xed\xa0\x80")},
        {"a text too long", With("label Pile 1 Cleared!", "label " + longText)},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(ParseKeptGame(c.text)) << c.name;
    EXPECT_TRUE(ParseKeptGame(With("label Pile 1 Cleared!", "label " + longText.substr(1))))
        << "a text of 255 bytes";
}

class KeptGameStore : public user_file_test::UserFileTest {
protected:
    KeptGameStore() : UserFileTest("XDG_DATA_HOME", "data") {}

    fs::path File() const { return Folder() / "game"; }
};

TEST_F(KeptGameStore, KeptReadsBackUntilForgotten) {
    EXPECT_FALSE(ReadKeptGame());
    ForgetKeptGame();
    EXPECT_FALSE(fs::exists(Folder())) << "forgetting nothing makes nothing";

    KeepGame(Kept());
    EXPECT_EQ(FileContent(File()), KEPT_TEXT);
    EXPECT_EQ(ReadKeptGame(), Kept());
    KeptGame later = Kept();
    later.state.score = 40;
    KeepGame(later);
    EXPECT_EQ(ReadKeptGame(), later) << "a game kept replaces the one before";

#ifdef __EMSCRIPTEN__
    // The browser keeps its files in records of its own; under node the
    // engine's tests use emscripten's memory file system, whose rename over
    // a file leaves the replaced one in its names, found again once removed.
    GTEST_SKIP() << "emscripten's memory file system finds a file replaced by rename again";
#endif
    ForgetKeptGame();
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_FALSE(ReadKeptGame());
}

TEST_F(KeptGameStore, ADamagedFileReadsAsNothing) {
    PutFile(File(), With("hand 61", "hand 0"));
    EXPECT_FALSE(ReadKeptGame());
}

} // namespace
