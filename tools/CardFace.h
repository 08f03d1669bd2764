// The pictures of the card-image libraries, drawn from the pixel-art glyphs
// of one card size (cards/art/*.txt): rank characters, suit pips, the court
// figures, the blank card, the back's pattern and the empty-pile marker.
//
// Picture numbers are the game's card codes: n = 1..52 is the card of rank
// (n - 1) mod 13 (ace, 2..10, jack, queen, king) in suit (n - 1) / 13, the
// suits in the order clubs, diamonds, hearts, spades; 79 is the back shown
// when the hand holds no card, 80 the marker drawn where a pile is empty.
#pragma once

#include "tools/ArtFile.h"
#include "tools/Bitmap.h"

#include <vector>

constexpr int kCardBack = 79;
constexpr int kEmptyPile = 80;

// Every picture a card library holds: 1..52, 79 and 80.
std::vector<int> CardPictureNumbers();

// The colours of every card picture. In the glyph files two more names
// stand for no colour of their own: "clear" leaves what lies below, and "ink"
// takes the colour of the card's suit.
const Palette& CardPalette();

class CardPainter {
public:
    // Takes the glyphs of one size; the blank card's picture sets the size,
    // which must be 29 x 41 or 58 x 82. Throws ArtError when a glyph is
    // missing or uses a colour the palette lacks.
    explicit CardPainter(ArtFile art);

    int Width() const;
    int Height() const;
    // The picture of that number; throws std::out_of_range for a number
    // that is no card picture.
    Image Draw(int number) const;

    struct Layout; // where the index, pips and figures go on a card of one size

private:
    void Stamp(Image& card, const ArtPicture& picture, int left, int top, std::uint8_t ink,
               bool upsideDown) const;
    void StampCentred(Image& card, const ArtPicture& picture, int centreX2, int centreY2,
                      std::uint8_t ink, bool upsideDown) const;
    Image DrawFace(int rank, int suit) const;
    Image DrawBack() const;

    ArtFile m_art;
    const Layout* m_layout;
};
