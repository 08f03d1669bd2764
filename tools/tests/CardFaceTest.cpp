// The card pictures drawn from the real glyph files: the right size, told
// apart by their top strip alone (all a covered card shows of itself in a
// pile), in their suit's colour, and refused art that can't make them.
#include "tools/CardFace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {
struct CardSize {
    // Path of the glyph file, joined at compile time to the folder that the build defines as a
    // string literal.
    const char* glyphs;
    int width, height;
    int strip; // rows a card shows under the next one in a pile
};
void PrintTo(const CardSize& size, std::ostream* os) {
    *os << size.width << "x" << size.height;
}

// The second size doubles the first in width, height and strip alike.
constexpr CardSize kSizes[] = {
    {ZELVANE_CARD_ART "/cards29x41.txt", 29, 41, 12},
    {ZELVANE_CARD_ART "/cards58x82.txt", 58, 82, 24},
};

// The name must be in the card palette, as the lookup's result is dereferenced without a check.
std::uint8_t Colour(const char* name) {
    return *FindColour(CardPalette(), name);
}

// Copies the top rows, left to right and downwards, into a vector that can be compared or kept in
// a set. `rows` must not exceed the card's height.
std::vector<std::uint8_t> Strip(const Image& card, int rows) {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < card.Width(); ++x)
            pixels.push_back(card.At(x, y));
    }
    return pixels;
}

class CardFaces : public testing::TestWithParam<CardSize> {
protected:
    // GoogleTest builds a new fixture for each test, so the glyph file is loaded afresh every
    // time, and art that cannot be loaded fails that test.
    CardPainter painter{ArtFile::Load(GetParam().glyphs)};
};

TEST_P(CardFaces, EveryPictureHasTheCardsSize) {
    for (int number : CardPictureNumbers()) {
        Image card = painter.Draw(number);
        EXPECT_EQ(card.Width(), GetParam().width) << number;
        EXPECT_EQ(card.Height(), GetParam().height) << number;
    }
}

TEST_P(CardFaces, TheTopStripAloneTellsEveryCardApart) {
    std::set<std::vector<std::uint8_t>> strips;
    // insert() reports false in `second` when an equal strip is already in the set, so each card
    // is compared with all before it.
    for (int number = 1; number <= 52; ++number)
        EXPECT_TRUE(strips.insert(Strip(painter.Draw(number), GetParam().strip)).second)
            << "card " << number << " shows the same strip as an earlier card";
}

TEST_P(CardFaces, RedSuitsAreRedAndBlackSuitsBlack) {
    for (int number = 1; number <= 52; ++number) {
        // Thirteen cards to a suit, numbered from 1: 13 gives 0, 14 gives 1, 39 gives 2 and 40
        // gives 3.
        int suit = (number - 1) / 13; // clubs, diamonds, hearts, spades
        bool red = suit == 1 || suit == 2;
        std::vector<std::uint8_t> strip = Strip(painter.Draw(number), GetParam().strip);
        bool hasRed = std::count(strip.begin(), strip.end(), Colour("red")) > 0;
        // Checked both ways: a red suit must show red within the strip, and a black one must show
        // none there. Rows below the strip are not looked at.
        EXPECT_EQ(hasRed, red) << "card " << number;
    }
}

TEST_P(CardFaces, FacesAreWhiteCardsWithADarkEdge) {
    int w = GetParam().width, h = GetParam().height;
    for (int number = 1; number <= 52; ++number) {
        Image card = painter.Draw(number);
        // The middle of each side is sampled, leaving the corners free to be shaped. On the small
        // card these are (14, 0), (0, 20), (28, 20) and (14, 40).
        EXPECT_EQ(card.At(w / 2, 0), Colour("black")) << number;
        EXPECT_EQ(card.At(0, h / 2), Colour("black")) << number;
        EXPECT_EQ(card.At(w - 1, h / 2), Colour("black")) << number;
        EXPECT_EQ(card.At(w / 2, h - 1), Colour("black")) << number;
        // The strip's last row, just inside the right edge, must be blank card: (27, 11) on the
        // small size.
        EXPECT_EQ(card.At(w - 2, GetParam().strip - 1), Colour("white")) << number;
    }
}

TEST_P(CardFaces, TheEmptyPileLiesOnTheBoardsGreen) {
    Image empty = painter.Draw(kEmptyPile);
    EXPECT_EQ(empty.At(GetParam().width / 2, GetParam().height / 2), Colour("board"));
}

TEST_P(CardFaces, OtherNumbersAreNoPictures) {
    // 0 and 53 lie directly on either side of the 52 faces.
    for (int number : {0, 53, 61, 78, 81})
        EXPECT_THROW(painter.Draw(number), std::out_of_range) << number;
}

INSTANTIATE_TEST_SUITE_P(Sizes, CardFaces, testing::ValuesIn(kSizes),
                         [](const testing::TestParamInfo<CardSize>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST(CardPainter, RefusesAnotherCardSize) {
    // The art itself is well formed, so it is the painter that refuses it.
    EXPECT_THROW(CardPainter(ArtFile::Parse("colour . white\npicture blank 2 1\n..\n", "a.txt")),
                 ArtError);
}

TEST(CardPainter, RefusesMissingGlyphsAndUnknownColours) {
    // Starts from the real glyphs, so that the one edit made to each copy is its only fault.
    std::ifstream in(kSizes[0].glyphs);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    std::string noKing = text;
    // 15 is the length of the text sought. If the art's wording changes, find() returns npos and
    // replace() throws out_of_range, which fails the test instead of passing unnoticed.
    noKing.replace(noKing.find("picture rank-K "), 15, "picture rank-X ");
    EXPECT_THROW(CardPainter(ArtFile::Parse(noKing, "a.txt")), ArtError);

    std::string unknown = text;
    unknown.replace(unknown.find("colour g gold"), 13, "colour g pink");
    EXPECT_THROW(CardPainter(ArtFile::Parse(unknown, "a.txt")), ArtError);
}
} // namespace
