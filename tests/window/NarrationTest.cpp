// What a screen reader hears of the game's window, read back from the
// headless backend: one sentence after each act of what changed on the
// board (the message line, a pile's total, the card in hand, the score and
// the cards left), each alert's words and that it waits for OK, and nothing
// for what did not change.
#include "GameFixture.h"

namespace game_test {
namespace {

using Sentences = std::vector<std::string>;

class NarrationTest : public GameFixture {};

const char REFUSED[] = "Cannot place card here! Press Enter for OK.";

TEST_F(NarrationTest, PlacementsSayThePileTheNextCardAndWhatTheyScored) {
    Handheld& h = Open(96);
    for (int code : {Clubs(1), Clubs(4), Diamonds(10), Hearts(10), Spades(1), Clubs(13)})
        deals.Card(code);
    h.NewGame();
    h.TapPile(0);
    h.TapPile(0);
    h.TapPile(0);                     // a ten on a soft 15 leaves it at 15
    h.TapClient(h.Px(235), h.Px(60)); // beside the piles: nothing placed
    h.TapPile(0);                     // a ten on a hard 15 is refused
    h.Answer();
    h.TapPile(1);
    h.TapPile(1); // a natural, pile 1 still holding cards
    h.backend.Close();
    h.Run();
    EXPECT_EQ(h.backend.Said(), (Sentences{
                                    "Ace of clubs in hand. Score: 0. Cards Left: 51.",
                                    "Pile 1: 11. Four of clubs in hand. Cards Left: 50.",
                                    "Pile 1: 15. Ten of diamonds in hand. Cards Left: 49.",
                                    "Pile 1: 15. Ten of hearts in hand. Cards Left: 48.",
                                    REFUSED,
                                    "Pile 2: 10. Ace of spades in hand. Cards Left: 47.",
                                    "Natural Blackjack! +35. Pile 2: 0. King of clubs in hand. "
                                    "Score: 35. Cards Left: 46.",
                                }));
    EXPECT_TRUE(deals.Exhausted());
}

TEST_F(NarrationTest, BombAndNewGameSayTheirClearedPiles) {
    Handheld& h = Open(96);
    deals.Card(Clubs(7));
    deals.Bomb();
    for (int code : {Hearts(7), Diamonds(12), Spades(13)})
        deals.Card(code);
    h.NewGame();
    h.TapPile(2);
    h.TapPile(2);
    h.TapPile(4);
    h.FileNew();
    h.backend.Close();
    h.Run();
    EXPECT_EQ(h.backend.Said(),
              (Sentences{
                  "Seven of clubs in hand. Score: 0. Cards Left: 51.",
                  "Pile 3: 7. Bomb card in hand.",
                  "Pile 3 Cleared! Pile 3: 0. Seven of hearts in hand. Score: 7. Cards Left: 50.",
                  "Pile 5: 7. Queen of diamonds in hand. Cards Left: 49.",
                  "All piles: 0. King of spades in hand. Score: 0. Cards Left: 51.",
              }));
    EXPECT_TRUE(deals.Exhausted());
}

// A natural on an empty board scores 80; ten ten-cards then leave 20 on
// every pile, and the two dealt last fits nowhere.
TEST_F(NarrationTest, GameOverSaysTheLastPlacementBeforeItsAlerts) {
    Handheld& h = Open(96);
    DealGameScoring80(deals);
    deals.Card(Spades(5));
    PlayGameScoring80(h);
    h.Answer();
    h.TapAlertOk();
    h.TapPile(0); // no card in hand
    h.NewGame();
    h.backend.Close();
    h.Run();
    const Sentences& said = h.backend.Said();
    ASSERT_GE(said.size(), 6u);
    EXPECT_EQ(said[2], "Board Cleared! +45. Pile 1: 0. Ten of clubs in hand. Score: 80. "
                       "Cards Left: 49.");
    EXPECT_EQ(Sentences(said.end() - 5, said.end()),
              (Sentences{
                  "Pile 5: 20. Two of clubs in hand. Cards Left: 39.",
                  "Game Over! Press Enter for OK.",
                  "New High Score! Press Enter for OK.",
                  "No card in hand.",
                  "All piles: 0. Five of spades in hand. Score: 0. Cards Left: 51.",
              }));
    EXPECT_TRUE(deals.Exhausted());
}

} // namespace
TEST_F(NarrationTest, TheKeyboardsFrameSaysItsPileAndTotal) {
    Handheld& h = Open(96);
    for (int code : {Clubs(9), Hearts(3)})
        deals.Card(code);
    h.NewGame();
    h.TapPile(1);
    h.backend.Key(VK_RIGHT); // the first Right shows the frame on the pile tapped
    h.backend.Key(VK_RIGHT);
    h.backend.Close();
    h.Run();
    EXPECT_EQ(h.backend.Said(), (Sentences{
                                    "Nine of clubs in hand. Score: 0. Cards Left: 51.",
                                    "Pile 2: 9. Three of hearts in hand. Cards Left: 50.",
                                    "Pile 2 selected: 9.",
                                    "Pile 3 selected: 0.",
                                }));
}

} // namespace game_test
