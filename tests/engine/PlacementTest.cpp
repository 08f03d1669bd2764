// Placing the card in hand: the blackjack rules of a pile, scoring, refusals,
// the bomb card and the bonuses.
#include "GameFixture.h"

#include <cwchar>
#include <map>

namespace {

using Calls = std::vector<std::string>;

// After every accepted move: the pile, then the deal, then the labels.
Calls MoveTail(int k, int score, int left) {
    return {"InvalidatePile(" + std::to_string(k) + ")",
            "SetStatusText(0,Score: " + std::to_string(score) + ")",
            "SetStatusText(1,Cards Left: " + std::to_string(left) + ")",
            "InvalidateHand",
            "UpdateNow",
            "RefreshLabels"};
}

// Codes for ranks laid in order, each repeat of a rank taking the next suit.
std::vector<int> Codes(const std::vector<int>& ranks, int firstSuit = 0) {
    std::map<int, int> seen;
    std::vector<int> codes;
    for (int r : ranks)
        codes.push_back(Card(r, firstSuit + seen[r]++));
    return codes;
}

struct PileCase {
    const char* name;
    std::vector<int> ranks; // laid on pile 1, one after the other
    int total;              // pile 1 afterwards
    int count;
    int score;
    const wchar_t* message;
};

const PileCase PILE_CASES[] = {
    {"AceCountsEleven", {A}, 11, 1, 0, L""},
    {"AceDropsToOneWhenThePileWouldPass21", {A, 6, 8}, 15, 3, 0, L""},
    {"AceOnASoftPileCountsOne", {A, A}, 12, 2, 0, L""},
    {"SoftAceStillAbsorbsATenAfterASecondAce", {A, A, 10}, 12, 3, 0, L""},
    {"NewAceCountsOneAtOnceOnAHighPile", {10, 5, A}, 16, 3, 0, L""},
    {"AceThenKingIsANatural", {A, K}, 0, 0, 35, L"Natural Blackjack! +35"},
    {"KingThenAceIsANatural", {K, A}, 0, 0, 35, L"Natural Blackjack! +35"},
    {"TwentyOneWithTheThirdCard", {7, 7, 7}, 0, 0, 21, L""},
    {"SoftTwentyOneWithTheThirdCard", {A, 5, 5}, 0, 0, 21, L""},
    {"FiveCardsToExactly21", {2, 3, 4, 5, 7}, 0, 0, 21, L""},
    {"FiveCardCharlie", {2, 2, 2, 2, 3}, 0, 0, 11, L"Five Card Charlie!"},
    {"CharlieWithTheAceCountingOne", {A, 2, 2, 2, 9}, 0, 0, 16, L"Five Card Charlie!"},
};

void PrintTo(const PileCase& c, std::ostream* os) {
    *os << c.name;
}

class PileRules : public GameFixture, public ::testing::WithParamInterface<PileCase> {};

TEST_P(PileRules, TotalsScoresAndMessages) {
    const PileCase& c = GetParam();
    // A card on pile 5 keeps the board from being cleared.
    std::vector<Move> moves = {{Card(9, 3), 4}};
    std::vector<int> codes = Codes(c.ranks);
    for (int code : codes)
        moves.push_back({code, 0});
    Play(moves, Card(3, 3));

    EXPECT_EQ(game.GetPileTotal(0), c.total);
    ASSERT_EQ(game.GetPileCount(0), c.count);
    for (int j = 0; j < c.count; ++j)
        EXPECT_EQ(game.GetPileCard(0, j), codes[j]);
    EXPECT_EQ(view.pane[0], L"Score: " + std::to_wstring(c.score));
    EXPECT_EQ(view.message, c.message);
    EXPECT_EQ(game.GetPileCount(4), 1);
    EXPECT_EQ(game.GetCurrentCard(), Card(3, 3));
}

INSTANTIATE_TEST_SUITE_P(Engine, PileRules, ::testing::ValuesIn(PILE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameFixture, AcceptedMoveCallsPileDealAndLabelsInOrder) {
    Play({{Card(K), 2}}, Card(5));
    EXPECT_EQ(view.Take(), MoveTail(2, 0, 50));
}

struct RefusalCase {
    const char* name;
    std::vector<int> ranks; // already on pile 1
    int refused;            // rank of the card in hand
};

const RefusalCase REFUSAL_CASES[] = {
    {"TenOnFifteen", {10, 5}, 10},
    {"TenOnceTheAceCountsOne", {A, 6, 8}, 10},
    {"FiveOnTwenty", {10, K}, 5},
    {"KingOnTwelveOfTwoAces", {A, A, 10}, K},
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class Refusals : public GameFixture, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusals, CardStaysInHandAndNothingChanges) {
    const RefusalCase& c = GetParam();
    std::vector<Move> moves = {{Card(9, 3), 4}};
    for (int code : Codes(c.ranks))
        moves.push_back({code, 0});
    const int inHand = Card(c.refused, 2);
    Play(moves, inHand);
    const int total = game.GetPileTotal(0), count = game.GetPileCount(0);
    view.Take();

    game.PlaceCard(0);
    EXPECT_EQ(view.Take(), Calls{"ShowAlert(Cannot place card here!)"});
    EXPECT_EQ(game.GetCurrentCard(), inHand);
    EXPECT_EQ(game.GetPileTotal(0), total);
    EXPECT_EQ(game.GetPileCount(0), count);

    // The refused card can still go on another pile.
    Place(1, Card(3, 3));
    EXPECT_EQ(game.GetPileCount(1), 1);
    EXPECT_EQ(game.GetPileCard(1, 0), inHand);
}

INSTANTIATE_TEST_SUITE_P(Engine, Refusals, ::testing::ValuesIn(REFUSAL_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameFixture, PlacingWithNoCardInHandDoesNothing) {
    // Before the first new game.
    for (int k = 0; k < 5; ++k)
        game.PlaceCard(k);
    EXPECT_TRUE(view.calls.empty());
    EXPECT_EQ(game.GetCurrentCard(), CARD_NONE);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(game.GetPileCount(k), 0);
}

TEST_F(GameFixture, PlacingOnNoPileDoesNothing) {
    Start(Card(5));
    for (int k : {-1, 5, 1000})
        game.PlaceCard(k);
    EXPECT_TRUE(view.calls.empty());
    EXPECT_EQ(game.GetCurrentCard(), Card(5));
}

TEST_F(GameFixture, NaturalWithTheFirstTwoCardsAlsoClearsTheBoard) {
    Play({{Card(A), 2}, {Card(K), 2}}, Card(5));
    EXPECT_EQ(view.pane[0], L"Score: 80");
    EXPECT_EQ(view.message, L"Board Cleared! +45");
    EXPECT_EQ(game.GetPileCount(2), 0);
}

TEST_F(GameFixture, NaturalCallsMessagesThenPileDealAndLabels) {
    Play({{Card(A), 2}}, Card(K));
    view.Take();
    Place(2, Card(5));
    Calls expected = {"SetMessage(Natural Blackjack! +35)", "SetMessage(Board Cleared! +45)"};
    Calls tail = MoveTail(2, 80, 49);
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(view.Take(), expected);
}

struct BombCase {
    int pile;
    const wchar_t* message;
};

void PrintTo(const BombCase& c, std::ostream* os) {
    *os << "pile " << c.pile + 1;
}

class BombOnEmptyPile : public GameFixture, public ::testing::WithParamInterface<BombCase> {};

TEST_P(BombOnEmptyPile, ClearsItForNothingAndDealsAgain) {
    const BombCase& c = GetParam();
    script.Bomb();
    game.NewGame();
    EXPECT_EQ(game.GetCurrentCard(), CARD_BOMB);
    EXPECT_EQ(view.pane[1], L"") << "a bomb card leaves the cards-left pane alone";
    view.Take();

    Place(c.pile, Card(7));
    Calls expected = {"SetMessage(" + std::string(c.message, c.message + wcslen(c.message)) + ")"};
    Calls tail = MoveTail(c.pile, 0, 51);
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(view.Take(), expected);
    EXPECT_EQ(view.message, c.message);
    EXPECT_EQ(game.GetCurrentCard(), Card(7));
}

INSTANTIATE_TEST_SUITE_P(Engine, BombOnEmptyPile,
                         ::testing::Values(BombCase{0, L"Pile 1 Cleared!"},
                                           BombCase{1, L"Pile 2 Cleared!"},
                                           BombCase{2, L"Pile 3 Cleared!"},
                                           BombCase{3, L"Pile 4 Cleared!"},
                                           BombCase{4, L"Pile 5 Cleared!"}));

TEST_F(GameFixture, BombScoresASoftPileAndLeavesItFresh) {
    Play({{Card(9, 3), 4}, {Card(A), 0}, {Card(6), 0}, {CARD_BOMB, 0}}, Card(10));
    EXPECT_EQ(view.pane[0], L"Score: 17");
    EXPECT_EQ(view.message, L"Pile 1 Cleared!");
    EXPECT_EQ(game.GetPileCount(0), 0);
    EXPECT_EQ(game.GetPileTotal(0), 0);

    // No soft ace is left behind: ten, ten, then a five at 20 is refused.
    Place(0, Card(10, 1));
    Place(0, Card(5));
    EXPECT_EQ(game.GetPileTotal(0), 20);
    view.Take();
    game.PlaceCard(0);
    EXPECT_EQ(view.Take(), Calls{"ShowAlert(Cannot place card here!)"});
}

TEST_F(GameFixture, BombOnTheLastFullPileEarnsNoBoardBonus) {
    Play({{Card(5), 0}, {CARD_BOMB, 0}}, Card(7));
    EXPECT_EQ(view.pane[0], L"Score: 5");
    EXPECT_EQ(view.message, L"Pile 1 Cleared!");
}

TEST_F(GameFixture, DeckBonusMessageReplacesTheMovesMessage) {
    // The natural is laid with the 50th and 51st cards; its deal is the 52nd.
    std::vector<int> order;
    for (int code = 1; code <= 52; ++code)
        if (code != Card(A) && code != Card(K))
            order.push_back(code);
    order.insert(order.begin() + 49, {Card(A), Card(K)});
    Start(order[0]);
    for (int i = 1; i < 50; ++i) {
        Next(order[i]);
        game.DealNextCard();
    }
    Place(0, order[50]);
    Place(0, order[51]);
    EXPECT_EQ(view.message, L"Cleared the deck! +60");
    EXPECT_EQ(view.pane[0], L"Score: 80") << "the deck bonus shows from the next deal on";
    EXPECT_EQ(view.pane[1], L"Cards Left: 0");
    Calls calls = view.Take();
    Calls tail(calls.end() - 9, calls.end());
    EXPECT_EQ(tail, (Calls{"SetMessage(Natural Blackjack! +35)", "SetMessage(Board Cleared! +45)",
                           "InvalidatePile(0)", "SetStatusText(0,Score: 80)",
                           "SetMessage(Cleared the deck! +60)", "SetStatusText(1,Cards Left: 0)",
                           "InvalidateHand", "UpdateNow", "RefreshLabels"}));
}

} // namespace
