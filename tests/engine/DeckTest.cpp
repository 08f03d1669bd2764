// The deck: full passes, the draw after the last card, resets, and the
// sequence that one seed gives.
#include "engine/Deck.h"

#include "ScriptedRandom.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <set>
#include <vector>

namespace {

std::set<int> DrawPass(CDeck& deck) {
    std::set<int> codes;
    for (int i = 0; i < 52; ++i) {
        int c = deck.Draw();
        EXPECT_GE(c, 1);
        EXPECT_LE(c, 52);
        codes.insert(c);
    }
    return codes;
}

TEST(Deck, NewDeckHasDrawnNothing) {
    CDeck deck;
    EXPECT_EQ(deck.GetCount(), 0);
}

TEST(Deck, OnePassDealsEveryCodeOnce) {
    CDeck deck;
    EXPECT_EQ(DrawPass(deck).size(), 52u);
    EXPECT_EQ(deck.GetCount(), 52);
}

TEST(Deck, DrawAfterTheLastCardStartsANewPass) {
    CDeck deck;
    DrawPass(deck);
    int c = deck.Draw();
    EXPECT_GE(c, 1);
    EXPECT_LE(c, 52);
    EXPECT_EQ(deck.GetCount(), 1);
    // The other 51 flags were cleared: the rest of the pass is the other 51 codes.
    std::set<int> rest;
    for (int i = 0; i < 51; ++i)
        rest.insert(deck.Draw());
    EXPECT_EQ(rest.size(), 51u);
    EXPECT_EQ(rest.count(c), 0u);
}

TEST(Deck, ResetAtAnyPointStartsAFullPass) {
    for (int drawn : {0, 1, 30, 51, 52}) {
        CDeck deck;
        for (int i = 0; i < drawn; ++i)
            deck.Draw();
        deck.Reset();
        EXPECT_EQ(deck.GetCount(), 0) << "after " << drawn << " draws";
        EXPECT_EQ(DrawPass(deck).size(), 52u) << "after " << drawn << " draws";
    }
}

TEST(Deck, SameSeedDealsTheSameCards) {
    CDeck deck;
    auto deal = [&](unsigned seed) {
        std::srand(seed);
        deck.Reset();
        std::vector<int> codes;
        for (int i = 0; i < 120; ++i)
            codes.push_back(deck.Draw());
        return codes;
    };
    EXPECT_EQ(deal(1234), deal(1234));
    EXPECT_NE(deal(1234), deal(4321));
}

TEST(Deck, NumberBecomesCodeAndTakenCardsAreRetried) {
    ScriptedRandom script;
    CDeck deck;
    script.Raw(0);       // code 1
    script.Raw(51);      // code 52
    script.Raw(52 + 4);  // wraps to code 5
    script.Raw(-9);      // magnitude: code 10
    script.Raw(0);       // code 1 is taken: retried ...
    script.Raw(INT_MIN); // ... with a number whose magnitude overflows an int
    EXPECT_EQ(deck.Draw(), 1);
    EXPECT_EQ(deck.Draw(), 52);
    EXPECT_EQ(deck.Draw(), 5);
    EXPECT_EQ(deck.Draw(), 10);
    EXPECT_EQ(deck.Draw(), static_cast<int>(2147483648LL % 52) + 1);
    EXPECT_TRUE(script.Exhausted());
    EXPECT_FALSE(ScriptedRandom::Underflowed());
}

} // namespace
