// A game's life: the state before the first game, new games, dealing with
// its bomb card and deck bonus, game over and the high score.
#include "GameFixture.h"

#include "engine/HighScore.h"

#include <optional>

namespace {

using Calls = std::vector<std::string>;

TEST_F(GameFixture, BeforeTheFirstGameTheHandIsEmpty) {
    EXPECT_EQ(game.GetCurrentCard(), CARD_NONE);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(game.GetPileCount(k), 0);
        EXPECT_EQ(game.GetPileTotal(k), 0);
    }
    EXPECT_TRUE(view.calls.empty()) << "building the game calls nothing on the view";
}

TEST_F(GameFixture, NewGameDealsThenRepaintsEverything) {
    Next(Card(7));
    game.NewGame();
    EXPECT_EQ(view.Take(), (Calls{"SetStatusText(0,Score: 0)", "SetStatusText(1,Cards Left: 51)",
                                  "InvalidateHand", "UpdateNow", "InvalidateBoard", "UpdateNow",
                                  "RefreshLabels"}));
    EXPECT_EQ(game.GetCurrentCard(), Card(7));
}

TEST_F(GameFixture, NewGameMidGameStartsAfreshStoresNothingAndKeepsTheMessage) {
    Play({{Card(9, 3), 4}, {Card(A), 0}, {Card(K), 0}}, Card(4));
    ASSERT_EQ(view.pane[0], L"Score: 35");
    ASSERT_EQ(view.message, L"Natural Blackjack! +35");

    Start(Card(A)); // the same ace: the deck was reset
    EXPECT_EQ(view.pane[0], L"Score: 0");
    EXPECT_EQ(view.pane[1], L"Cards Left: 51");
    EXPECT_EQ(game.GetPileCount(4), 0);
    EXPECT_EQ(view.message, L"Natural Blackjack! +35");
    EXPECT_EQ(ReadHighScore(), 0);
}

TEST_F(GameFixture, BombDealLeavesTheDeckAndItsPaneAlone) {
    Start(Card(2));
    Place(0, CARD_BOMB);
    EXPECT_EQ(game.GetCurrentCard(), CARD_BOMB);
    EXPECT_EQ(view.Take(), (Calls{"InvalidatePile(0)", "SetStatusText(0,Score: 0)",
                                  "InvalidateHand", "UpdateNow", "RefreshLabels"}));
    EXPECT_EQ(view.pane[1], L"Cards Left: 51");
    Place(1, Card(3));
    EXPECT_EQ(view.pane[1], L"Cards Left: 50") << "the bomb card took nothing from the deck";
}

TEST_F(GameFixture, EveryPassThroughTheDeckEarnsItsBonus) {
    Start(1);
    for (int pass = 1; pass <= 2; ++pass) {
        for (int code = pass == 1 ? 2 : 1; code <= 52; ++code) {
            Next(code);
            game.DealNextCard();
        }
        EXPECT_EQ(view.pane[1], L"Cards Left: 0");
        EXPECT_EQ(view.message, L"Cleared the deck! +60");
        EXPECT_EQ(view.pane[0], L"Score: " + std::to_wstring(60 * (pass - 1)));
        view.message.clear();
    }
    Next(5);
    game.DealNextCard();
    EXPECT_EQ(view.pane[0], L"Score: 120");
    EXPECT_EQ(view.pane[1], L"Cards Left: 51");
}

// Five piles of 15 to 19, none soft: nothing of value 10 fits any more.
const std::vector<Move> BLOCKED_BOARD = {
    {Card(K), 0},    {Card(9), 0},  {Card(Q), 1}, {Card(8), 1},    {Card(J), 2},
    {Card(7, 3), 2}, {Card(10), 3}, {Card(6), 3}, {Card(K, 1), 4}, {Card(5), 4},
};

// Three sevens on pile 1 before the board fills: 21 plus the board bonus.
std::vector<Move> ScoringBoard() {
    std::vector<Move> moves = {{Card(7), 0}, {Card(7, 1), 0}, {Card(7, 2), 0}};
    moves.insert(moves.end(), BLOCKED_BOARD.begin(), BLOCKED_BOARD.end());
    return moves;
}

TEST_F(GameFixture, OnlyACardThatFitsNowhereEndsTheGame) {
    for (int code : {CARD_BOMB, Card(A, 1)}) {
        Play(BLOCKED_BOARD, code);
        EXPECT_EQ(game.GetCurrentCard(), code) << code;
        EXPECT_FALSE(game.IsGameOver()) << code;
    }
    Play(BLOCKED_BOARD, Card(Q, 1));
    EXPECT_EQ(game.GetCurrentCard(), CARD_NONE);
}

TEST_F(GameFixture, GameOverShowsTheCardThenAlertsThenEmptiesTheHand) {
    std::vector<Move> moves = ScoringBoard();
    Start(moves.front().code);
    for (size_t i = 0; i + 1 < moves.size(); ++i)
        Place(moves[i].pile, moves[i + 1].code);
    view.Take();

    Place(moves.back().pile, Card(Q, 1));
    EXPECT_EQ(view.Take(), (Calls{"InvalidatePile(4)", "SetStatusText(0,Score: 66)",
                                  "SetStatusText(1,Cards Left: 38)", "InvalidateHand", "UpdateNow",
                                  "ShowAlert(Game Over!)", "ShowAlert(New High Score!)",
                                  "InvalidateHand", "UpdateNow", "RefreshLabels"}));
    EXPECT_EQ(view.handAtAlert, (std::vector<int>{Card(Q, 1), Card(Q, 1)}));
    EXPECT_EQ(game.GetCurrentCard(), CARD_NONE);
    EXPECT_EQ(ReadHighScore(), 66);

    // The finished board stays, and taps do nothing until a new game.
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(game.GetPileCount(k), 2);
    EXPECT_EQ(game.GetPileTotal(4), 15);
    game.PlaceCard(0);
    EXPECT_TRUE(view.calls.empty());
}

TEST_F(GameFixture, ANewGameDuringTheAlertsLeavesTheEndedGamesScoreStored) {
    for (const wchar_t* alert : {L"Game Over!", L"New High Score!"}) {
        SCOPED_TRACE(testing::Message() << "during " << (alert[0] == L'G' ? "Game Over" : "High"));
        StoreHighScore(10);
        bool started = false;
        view.duringAlert = [&](const std::wstring& text) {
            if (text != alert || started)
                return;
            started = true;
            Next(Card(5, 2));
            game.NewGame();
        };
        Play(ScoringBoard(), Card(Q, 1));
        view.duringAlert = nullptr;
        EXPECT_TRUE(started);
        EXPECT_EQ(ReadHighScore(), 66) << "the ended game's score, not the new game's 0";
        EXPECT_EQ(game.GetCurrentCard(), Card(5, 2)) << "the new game keeps its card in hand";
        EXPECT_FALSE(game.IsGameOver());
    }
}

struct HighScoreCase {
    const char* name;
    bool scoring;             // 66 points before the end, or none
    std::optional<int> saved; // high score stored before the game
    bool newHigh;
    int savedAfter;
};

const HighScoreCase HIGH_SCORE_CASES[] = {
    {"FirstScoreAboveZeroIsStored", true, std::nullopt, true, 66},
    {"ScoreZeroWithNothingStored", false, std::nullopt, false, 0},
    {"ScoreAboveTheStoredOne", true, 65, true, 66},
    {"EqualScoreIsNoNewHighScore", true, 66, false, 66},
    {"ScoreBelowTheStoredOne", true, 100, false, 100},
};

void PrintTo(const HighScoreCase& c, std::ostream* os) {
    *os << c.name;
}

class GameOverHighScore : public GameFixture,
                          public ::testing::WithParamInterface<HighScoreCase> {};

TEST_P(GameOverHighScore, ComparedStoredAndAlerted) {
    const HighScoreCase& c = GetParam();
    if (c.saved)
        WriteHighScore(*c.saved);
    Play(c.scoring ? ScoringBoard() : BLOCKED_BOARD, Card(Q, 1));

    Calls alerts;
    for (const std::string& call : view.calls)
        if (call.rfind("ShowAlert", 0) == 0)
            alerts.push_back(call);
    Calls expected = {"ShowAlert(Game Over!)"};
    if (c.newHigh)
        expected.push_back("ShowAlert(New High Score!)");
    EXPECT_EQ(alerts, expected);
    EXPECT_EQ(ReadHighScore(), c.savedAfter);
}

INSTANTIATE_TEST_SUITE_P(Engine, GameOverHighScore, ::testing::ValuesIn(HIGH_SCORE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameSeed, SameSeedDealsTheSameCardsAndBombCards) {
    RecordingView view;
    CGame game(view);
    auto deal = [&](unsigned seed) {
        std::srand(seed);
        game.NewGame();
        std::vector<int> hands;
        for (int i = 0; i < 500; ++i) { // with empty piles no deal ends the game
            game.DealNextCard();
            hands.push_back(game.GetCurrentCard());
        }
        return hands;
    };
    std::vector<int> first = deal(99);
    EXPECT_EQ(deal(99), first);
    EXPECT_NE(deal(100), first);
}

} // namespace
