// A game read out and taken up again: the states SetState refuses and takes,
// and a game taken up that plays on exactly as the one it was read from.
#include "GameFixture.h"

#include <functional>

namespace {

using Calls = std::vector<std::string>;

// A game in progress: 10 and 4 on pile 1, a soft ace and a 5 on pile 3, the
// seven of spades in hand, the deck short of those four cards.
GameState MidGame() {
    GameState state{};
    state.pileCount[0] = 2;
    state.pileCards[0][0] = Card(10);
    state.pileCards[0][1] = Card(4, 1);
    state.pileCount[2] = 2;
    state.pileCards[2][0] = Card(A, 2);
    state.pileCards[2][1] = Card(5, 2);
    state.currentCard = Card(7, 3);
    state.score = 35;
    for (int code : {Card(10), Card(4, 1), Card(A, 2), Card(5, 2), Card(7, 3)})
        state.deckDrawn[code - 1] = true;
    state.deckCount = 5;
    return state;
}

void SetPile(GameState& s, int k, std::vector<int> cards) {
    s.pileCount[k] = static_cast<int>(cards.size());
    for (size_t j = 0; j < 4; ++j)
        s.pileCards[k][j] = j < cards.size() ? cards[j] : 0;
}

TEST_F(GameFixture, SetStateRefusesWhatPlayCannotLeaveAndChangesNothing) {
    struct Case {
        const char* name;
        std::function<void(GameState&)> damage;
    } cases[] = {
        {"a pile of five cards",
         [](GameState& s) {
             SetPile(s, 1, {2, 3, 4, 5, 6});
         }},
        {"a pile of a negative count", [](GameState& s) { s.pileCount[1] = -1; }},
        {"a pile card of code 0", [](GameState& s) { SetPile(s, 1, {0}); }},
        {"a pile card of code 53", [](GameState& s) { SetPile(s, 1, {53}); }},
        {"the bomb card on a pile", [](GameState& s) { SetPile(s, 1, {CARD_BOMB}); }},
        {"a pile of 21, which is cleared",
         [](GameState& s) {
             SetPile(s, 1, {Card(K), Card(A)});
         }},
        {"a pile over 21",
         [](GameState& s) {
             SetPile(s, 1, {Card(K), Card(9), Card(5)});
         }},
        {"a pile that passed 21 on the way",
         [](GameState& s) {
             SetPile(s, 1, {Card(K), Card(Q), Card(A, 1)});
         }},
        {"no card in hand", [](GameState& s) { s.currentCard = CARD_NONE; }},
        {"a card in hand of code 0", [](GameState& s) { s.currentCard = 0; }},
        {"a card in hand still in the deck", [](GameState& s) { s.currentCard = Card(8, 3); }},
        {"a deck count beside its marks", [](GameState& s) { s.deckCount = 6; }},
        {"a negative score", [](GameState& s) { s.score = -1; }},
        {"a card in hand that fits nowhere",
         [](GameState& s) {
             for (int k = 0; k < 5; ++k)
                 SetPile(s, k, {Card(K), Card(Q)});
         }},
    };
    Play({{Card(9), 3}}, Card(2));
    view.Take();
    const GameState before = game.GetState();
    for (const Case& c : cases) {
        GameState state = MidGame();
        c.damage(state);
        EXPECT_FALSE(game.SetState(state)) << c.name;
        EXPECT_EQ(game.GetState(), before) << c.name;
        EXPECT_EQ(game.GetPileTotal(3), 9) << c.name;
    }
    EXPECT_TRUE(view.calls.empty());
}

TEST_F(GameFixture, SetStateTakesWhatPlayLeavesAndCountsItsTotals) {
    struct Case {
        const char* name;
        std::function<void(GameState&)> change;
        int totals[5];
    } cases[] = {
        {"a soft ace", [](GameState&) {}, {14, 0, 16, 0, 0}},
        {"an ace that had to count 1",
         [](GameState& s) {
             SetPile(s, 4, {Card(A, 1), Card(9, 1), Card(6, 1), Card(2, 1)});
         },
         {14, 0, 16, 0, 18}},
        {"the bomb card in hand of a fresh deck",
         [](GameState& s) {
             s = GameState{};
             s.currentCard = CARD_BOMB;
         },
         {0, 0, 0, 0, 0}},
        {"a deck all out",
         [](GameState& s) {
             for (bool& drawn : s.deckDrawn)
                 drawn = true;
             s.deckCount = 52;
         },
         {14, 0, 16, 0, 0}},
        {"only the bomb card fits",
         [](GameState& s) {
             for (int k = 0; k < 5; ++k)
                 SetPile(s, k, {Card(K), Card(Q)});
             s.currentCard = CARD_BOMB;
         },
         {20, 20, 20, 20, 20}},
    };
    for (const Case& c : cases) {
        GameState state = MidGame();
        c.change(state);
        ASSERT_TRUE(game.SetState(state)) << c.name;
        EXPECT_EQ(game.GetState(), state) << c.name;
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(game.GetPileTotal(k), c.totals[k]) << c.name << ", pile " << k;
    }
    EXPECT_TRUE(view.calls.empty()) << "taking a game up calls nothing on the view";
}

// Plays the same cards on a game read out and on the one it went into:
// every call on the view, the state and the totals stay the same. The deck
// is one card short of its end, so the pass's bonus and a draw that meets a
// card already out depend on its marks.
TEST_F(GameFixture, AGameTakenUpPlaysOnAsTheOneItWasReadFrom) {
    Start(1);
    for (int code = 2; code <= 49; ++code) {
        Next(code);
        game.DealNextCard();
    }
    Place(0, 50);
    Place(1, 51);
    Place(0, CARD_BOMB);
    view.Take();
    ASSERT_EQ(game.GetPileTotal(0), 20);
    const GameState kept = game.GetState();

    RecordingView otherView;
    CGame other(otherView);
    otherView.game = &other;
    ASSERT_TRUE(other.SetState(kept));

    // Each game: the bomb clears pile 1; then 30 draws a card out already and
    // 51 the last one in, which clears the deck; that king goes on pile 2 and
    // the ace of a new pass on pile 3.
    auto playOn = [this](CGame& g) {
        script.Raw(1);
        script.Raw(30);
        script.Raw(51);
        g.PlaceCard(0);
        Next(Card(A));
        g.PlaceCard(1);
        Next(Card(9));
        g.PlaceCard(2);
    };
    playOn(game);
    playOn(other);
    EXPECT_EQ(otherView.Take(), view.Take());
    EXPECT_EQ(other.GetState(), game.GetState());
    EXPECT_EQ(otherView.message, L"Cleared the deck! +60");
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(other.GetPileTotal(k), game.GetPileTotal(k)) << "pile " << k;
    EXPECT_EQ(other.GetPileTotal(1), 20);
    EXPECT_EQ(other.GetPileTotal(2), 11) << "the ace counts 11";
}

TEST_F(GameFixture, AGameTakenUpDuringTheGameOverAlertKeepsItsCardInHand) {
    const GameState kept = MidGame();
    view.duringAlert = [&](const std::wstring& text) {
        if (text == L"Game Over!") {
            ASSERT_TRUE(game.SetState(kept));
        }
    };
    StoreHighScore(1000);
    Play({{Card(K), 0},
          {Card(Q), 0},
          {Card(K, 1), 1},
          {Card(Q, 1), 1},
          {Card(K, 2), 2},
          {Card(Q, 2), 2},
          {Card(J), 3},
          {Card(J, 1), 3},
          {Card(J, 2), 4},
          {Card(10), 4}},
         Card(10, 1));
    EXPECT_EQ(game.GetState(), kept);
}

} // namespace
