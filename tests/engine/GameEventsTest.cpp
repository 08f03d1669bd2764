// The game's events, told in the order of the view's calls: the one list
// below holds both, so that a test sees where each event falls.
#include "GameFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

const char* const BONUS_NAMES[] = {"natural", "charlie", "board", "deck", "bomb"};

class RecordingEvents : public IGameEvents {
public:
    explicit RecordingEvents(RecordingView& view) : m_view(view) {}

    void OnGameBegun(bool cardsPlaced) override {
        m_view.calls.push_back(cardsPlaced ? "Begun(placed)" : "Begun");
    }
    void OnCardPlaced() override { m_view.calls.push_back("Placed"); }
    void OnBonus(GameBonus bonus) override {
        m_view.calls.push_back(std::string("Bonus(") + BONUS_NAMES[static_cast<int>(bonus)] + ")");
    }
    void OnGameFinished(int score) override {
        m_view.calls.push_back("Finished(" + std::to_string(score) + ")");
    }

private:
    RecordingView& m_view;
};

class GameEventsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        game.SetEvents(&events);
    }

    // The events alone, of the calls since the last Take.
    Calls Events() {
        Calls events;
        for (const std::string& call : view.Take())
            if (call.find('(') == std::string::npos
                    ? call == "Begun" || call == "Placed"
                    : call.rfind("Bonus(", 0) == 0 || call.rfind("Finished(", 0) == 0 ||
                          call.rfind("Begun(", 0) == 0)
                events.push_back(call);
        return events;
    }

    RecordingEvents events{view};
};

TEST_F(GameEventsTest, EachPlacementAndBonusIsTold) {
    Next(Card(A));
    game.NewGame();
    EXPECT_EQ(view.Take().front(), "Begun") << "told before the view's first call";
    // A natural on the only pile in play clears the board too.
    Place(0, Card(K));
    Place(0, Card(2));
    EXPECT_EQ(Events(), (Calls{"Placed", "Placed", "Bonus(natural)", "Bonus(board)"}));
    for (int next : {Card(2, 1), Card(2, 2), Card(2, 3), Card(3)})
        Place(1, next);
    Place(1, CARD_BOMB);
    EXPECT_EQ(Events(), (Calls{"Placed", "Placed", "Placed", "Placed", "Placed", "Bonus(charlie)",
                               "Bonus(board)"}));
    Place(2, Card(4));
    EXPECT_EQ(Events(), (Calls{"Placed", "Bonus(bomb)"}));
    // A refused card is no placement.
    Place(2, Card(Q, 2));
    Place(2, Card(K, 3));
    Events();
    game.PlaceCard(2);
    EXPECT_EQ(Events(), Calls{});
}

TEST_F(GameEventsTest, TheGameFinishesBeforeTheGameOverAlert) {
    StoreHighScore(10);
    bool started = false;
    view.duringAlert = [&](const std::wstring& text) {
        if (text != L"Game Over!" || started)
            return;
        started = true;
        Next(Card(5, 2));
        game.NewGame();
    };
    Play({{Card(7), 0},
          {Card(7, 1), 0},
          {Card(7, 2), 0},
          {Card(K), 0},
          {Card(9), 0},
          {Card(Q), 1},
          {Card(8), 1},
          {Card(J), 2},
          {Card(7, 3), 2},
          {Card(10), 3},
          {Card(6), 3},
          {Card(K, 1), 4},
          {Card(5), 4}},
         Card(Q, 1));
    const Calls calls = view.Take();
    auto finished = std::find(calls.begin(), calls.end(), "Finished(66)");
    ASSERT_TRUE(finished - calls.begin() >= 2 && calls.end() - finished >= 3);
    EXPECT_EQ(
        Calls(finished - 2, finished + 3),
        (Calls{"InvalidateHand", "UpdateNow", "Finished(66)", "ShowAlert(Game Over!)", "Begun"}))
        << "the new game begun during the alert is a game of its own";
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Finished(66)"), 1);
    EXPECT_EQ(ReadHighScore(), 66);
}

TEST_F(GameEventsTest, AGameTakenUpSaysWhetherItHadCardsPlaced) {
    Start(Card(5));
    const GameState fresh = game.GetState();
    Place(0, Card(6));
    const GameState played = game.GetState();
    view.Take();
    ASSERT_TRUE(game.SetState(fresh));
    ASSERT_TRUE(game.SetState(played));
    EXPECT_EQ(view.Take(), (Calls{"Begun", "Begun(placed)"}));
    GameState broken = played;
    broken.score = -1;
    EXPECT_FALSE(game.SetState(broken));
    EXPECT_EQ(view.Take(), Calls{});
}
} // namespace
