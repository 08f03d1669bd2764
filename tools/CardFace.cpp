// Composes the card pictures: a blank card, its corner index (rank glyph and
// a small pip, legible in the top strip that stays visible in a pile), then
// the body: pips in the usual patterns, one large pip for an ace, a framed
// figure for a court card.
#include "tools/CardFace.h"

#include <array>
#include <stdexcept>
#include <string>

// Where things go on a card of one size. Horizontal and vertical centres are
// doubled, so that the middle of a card of even width (between two pixels)
// can be named too.
struct CardPainter::Layout {
    int width, height;
    int indexLeft, indexTop;       // the rank glyph's top left corner
    int indexGap;                  // between the rank glyph and the index pip
    std::array<int, 3> columns2;   // centres of the left, middle and right pip columns
    int top2, bottom2;             // centres of the top and bottom pip rows
    int body2;                     // vertical centre of an ace's pip and a court figure
    bool turnLowerPips;            // whether pips below the middle stand upside down
    int courtPipLeft, courtPipTop; // the pip's place in a court figure's clear corner
    int backInset;                 // width of the back's white border, edge included
};

namespace {
const char* const kRanks[13] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
const char* const kSuits[4] = {"clubs", "diamonds", "hearts", "spades"};
constexpr bool kRedSuit[4] = {false, true, true, false};

// A covered card shows its top 12 (24) rows: the index sits inside them.
constexpr CardPainter::Layout kLayouts[] = {
    {.width = 29,
     .height = 41,
     .indexLeft = 2,
     .indexTop = 2,
     .indexGap = 1,
     .columns2 = {17, 29, 41},
     .top2 = 31,
     .bottom2 = 73,
     .body2 = 52,
     .turnLowerPips = false,
     .courtPipLeft = 2,
     .courtPipTop = 2,
     .backInset = 3},
    {.width = 58,
     .height = 82,
     .indexLeft = 3,
     .indexTop = 3,
     .indexGap = 2,
     .columns2 = {30, 58, 86},
     .top2 = 64,
     .bottom2 = 148,
     .body2 = 105,
     .turnLowerPips = true,
     .courtPipLeft = 4,
     .courtPipTop = 4,
     .backInset = 4},
};

// A pip's place: its column (0 left, 1 middle, 2 right) and its height in
// twelfths from the top row (0) to the bottom row (12). On the large cards
// pips below the middle stand upside down, as on printed cards; the small
// ones are too few pixels to read that way.
struct PipPlace {
    int column;
    int twelfths;
};
// By the card's number of pips, 2 to 10.
const std::vector<PipPlace> kPipPlaces[11] = {
    {},
    {},
    {{1, 0}, {1, 12}},
    {{1, 0}, {1, 6}, {1, 12}},
    {{0, 0}, {2, 0}, {0, 12}, {2, 12}},
    {{0, 0}, {2, 0}, {1, 6}, {0, 12}, {2, 12}},
    {{0, 0}, {2, 0}, {0, 6}, {2, 6}, {0, 12}, {2, 12}},
    {{0, 0}, {2, 0}, {1, 3}, {0, 6}, {2, 6}, {0, 12}, {2, 12}},
    {{0, 0}, {2, 0}, {1, 3}, {0, 6}, {2, 6}, {1, 9}, {0, 12}, {2, 12}},
    {{0, 0}, {2, 0}, {0, 4}, {2, 4}, {1, 6}, {0, 8}, {2, 8}, {0, 12}, {2, 12}},
    {{0, 0}, {2, 0}, {1, 2}, {0, 4}, {2, 4}, {0, 8}, {2, 8}, {1, 10}, {0, 12}, {2, 12}},
};

std::uint8_t Colour(std::string_view name) {
    std::optional<std::uint8_t> index = FindColour(CardPalette(), name);
    if (!index)
        throw std::logic_error("the card palette lacks " + std::string(name));
    return *index;
}

// Every picture the painter takes from a glyph file besides the blank card
// and the empty-pile marker.
std::vector<std::string> GlyphNames() {
    std::vector<std::string> names = {"back-tile", "court-J", "court-Q", "court-K"};
    for (const char* rank : kRanks)
        names.push_back(std::string("rank-") + rank);
    for (const char* suit : kSuits) {
        for (const char* kind : {"index-", "pip-", "ace-"})
            names.push_back(kind + std::string(suit));
    }
    return names;
}

// The doubled centre of a pip row, measured from the nearer end so that the
// pattern stays symmetric when the rows don't divide evenly.
int PipRow2(int top2, int bottom2, int twelfths) {
    int span = bottom2 - top2;
    if (twelfths <= 6)
        return top2 + (span * twelfths + 6) / 12;
    return bottom2 - (span * (12 - twelfths) + 6) / 12;
}
} // namespace

std::vector<int> CardPictureNumbers() {
    std::vector<int> numbers;
    for (int n = 1; n <= 52; ++n)
        numbers.push_back(n);
    numbers.push_back(kCardBack);
    numbers.push_back(kEmptyPile);
    return numbers;
}

const Palette& CardPalette() {
    static const Palette palette = {
        {"white", {255, 255, 255}},  {"black", {0, 0, 0}},        {"red", {208, 0, 0}},
        {"darkred", {128, 0, 0}},    {"corner", {0, 72, 0}},      {"board", {0, 128, 0}},
        {"marker", {48, 164, 48}},   {"gold", {240, 184, 0}},     {"darkgold", {168, 112, 0}},
        {"blue", {32, 80, 200}},     {"navy", {16, 32, 112}},     {"skin", {252, 212, 168}},
        {"grey", {128, 128, 128}},   {"silver", {208, 208, 208}}, {"backlight", {96, 136, 232}},
        {"backdark", {24, 56, 160}},
    };
    return palette;
}

CardPainter::CardPainter(ArtFile art) : m_art(std::move(art)), m_layout(nullptr) {
    const ArtPicture& blank = m_art.Picture("blank");
    for (const Layout& layout : kLayouts) {
        if (layout.width == blank.width && layout.height == blank.height)
            m_layout = &layout;
    }
    if (!m_layout)
        throw ArtError(m_art.Source() + ": the blank card is " + std::to_string(blank.width) +
                       " x " + std::to_string(blank.height) + ", not 29 x 41 or 58 x 82");
    // Everything is checked now, so that drawing can't fail half-way.
    const ArtPicture& empty = m_art.Picture("empty");
    if (empty.width != blank.width || empty.height != blank.height)
        throw ArtError(m_art.Source() + ": the empty-pile marker must be the card's size");
    for (const std::string& name : GlyphNames())
        m_art.Picture(name);
    for (const ArtPicture& picture : m_art.Pictures()) {
        for (char c : picture.pixels) {
            const std::string& name = m_art.ColourOf(c);
            if (name != "clear" && name != "ink" && !FindColour(CardPalette(), name))
                throw ArtError(m_art.Source() + ":" + std::to_string(picture.line) + ": '" + name +
                               "' is no card colour");
        }
    }
}

int CardPainter::Width() const {
    return m_layout->width;
}

int CardPainter::Height() const {
    return m_layout->height;
}

void CardPainter::Stamp(Image& card, const ArtPicture& picture, int left, int top, std::uint8_t ink,
                        bool upsideDown) const {
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::string& name = m_art.ColourOf(picture.At(x, y));
            int cx = left + x;
            int cy = top + (upsideDown ? picture.height - 1 - y : y);
            if (name == "clear" || !card.Contains(cx, cy))
                continue;
            card.Set(cx, cy, name == "ink" ? ink : Colour(name));
        }
    }
}

void CardPainter::StampCentred(Image& card, const ArtPicture& picture, int centreX2, int centreY2,
                               std::uint8_t ink, bool upsideDown) const {
    Stamp(card, picture, (centreX2 - picture.width) / 2, (centreY2 - picture.height) / 2, ink,
          upsideDown);
}

Image CardPainter::DrawFace(int rank, int suit) const {
    const Layout& layout = *m_layout;
    Image card(layout.width, layout.height);
    Stamp(card, m_art.Picture("blank"), 0, 0, 0, false);
    std::uint8_t ink = Colour(kRedSuit[suit] ? "red" : "black");
    std::string suitName = kSuits[suit];

    const ArtPicture& glyph = m_art.Picture(std::string("rank-") + kRanks[rank]);
    const ArtPicture& indexPip = m_art.Picture("index-" + suitName);
    Stamp(card, glyph, layout.indexLeft, layout.indexTop, ink, false);
    Stamp(card, indexPip, layout.indexLeft + glyph.width + layout.indexGap,
          layout.indexTop + (glyph.height - indexPip.height) / 2, ink, false);

    if (rank == 0) {
        StampCentred(card, m_art.Picture("ace-" + suitName), layout.columns2[1], layout.body2, ink,
                     false);
    } else if (rank >= 10) {
        const ArtPicture& figure = m_art.Picture(std::string("court-") + kRanks[rank]);
        int left = (layout.columns2[1] - figure.width) / 2;
        int top = (layout.body2 - figure.height) / 2;
        Stamp(card, figure, left, top, ink, false);
        Stamp(card, m_art.Picture("pip-" + suitName), left + layout.courtPipLeft,
              top + layout.courtPipTop, ink, false);
    } else {
        const ArtPicture& pip = m_art.Picture("pip-" + suitName);
        for (const PipPlace& place : kPipPlaces[rank + 1]) {
            StampCentred(card, pip, layout.columns2[static_cast<size_t>(place.column)],
                         PipRow2(layout.top2, layout.bottom2, place.twelfths), ink,
                         layout.turnLowerPips && place.twelfths > 6);
        }
    }
    return card;
}

// The back: the blank card with a white border, inside it the pattern tile
// repeated from the middle outwards, so both halves mirror each other.
Image CardPainter::DrawBack() const {
    const Layout& layout = *m_layout;
    Image card(layout.width, layout.height);
    Stamp(card, m_art.Picture("blank"), 0, 0, 0, false);
    const ArtPicture& tile = m_art.Picture("back-tile");
    int inset = layout.backInset;
    int originX = (layout.width - tile.width) / 2;
    int originY = (layout.height - tile.height) / 2;
    for (int y = inset; y < layout.height - inset; ++y) {
        for (int x = inset; x < layout.width - inset; ++x) {
            int tx = ((x - originX) % tile.width + tile.width) % tile.width;
            int ty = ((y - originY) % tile.height + tile.height) % tile.height;
            const std::string& name = m_art.ColourOf(tile.At(tx, ty));
            if (name != "clear" && name != "ink")
                card.Set(x, y, Colour(name));
        }
    }
    std::uint8_t frame = Colour("backdark");
    int right = layout.width - inset - 1;
    int bottom = layout.height - inset - 1;
    card.Fill(inset, inset, right - inset + 1, 1, frame);
    card.Fill(inset, bottom, right - inset + 1, 1, frame);
    card.Fill(inset, inset, 1, bottom - inset + 1, frame);
    card.Fill(right, inset, 1, bottom - inset + 1, frame);
    return card;
}

Image CardPainter::Draw(int number) const {
    if (number >= 1 && number <= 52)
        return DrawFace((number - 1) % 13, (number - 1) / 13);
    if (number == kCardBack)
        return DrawBack();
    if (number == kEmptyPile) {
        Image marker(m_layout->width, m_layout->height, Colour("board"));
        Stamp(marker, m_art.Picture("empty"), 0, 0, 0, false);
        return marker;
    }
    throw std::out_of_range("no card picture has the number " + std::to_string(number));
}
