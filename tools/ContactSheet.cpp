// contactsheet: one PNG that shows every picture the build draws, for review:
// each card library's pictures on the board's green, each card again as it
// shows in a pile (four cards, 12 or 24 pixels apart), then the toolbars,
// the bomb cards and the icon's images over light, green and dark grounds.
//
//   contactsheet <sheet.png> <zoom> <small cards> <large cards> <picture>...
//
// The card folders hold card01.bmp .. card80.bmp; a picture is a .bmp or an .ico.
#include "tools/Bitmap.h"
#include "tools/CardFace.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// SDL_image's PNG writer for the lifetime of the sheet.
class ImageLibrary {
public:
    ImageLibrary() {
        if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
            throw std::runtime_error(std::string("no PNG support: ") + IMG_GetError());
    }
    ~ImageLibrary() { IMG_Quit(); }
    ImageLibrary(const ImageLibrary&) = delete;
    ImageLibrary& operator=(const ImageLibrary&) = delete;
};

constexpr SDL_Colour kBoard = {0, 128, 0, 255};
constexpr SDL_Colour kGrounds[] = {{255, 255, 255, 255}, {0, 128, 0, 255}, {64, 64, 64, 255}};
constexpr int kMargin = 8;

Surface NewSurface(int width, int height) {
    Surface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XRGB8888));
    if (!surface)
        throw std::runtime_error(std::string("no surface: ") + SDL_GetError());
    return surface;
}

Surface LoadBmp(const std::string& path) {
    Surface surface(SDL_LoadBMP(path.c_str()));
    if (!surface)
        throw std::runtime_error(path + ": " + SDL_GetError());
    return surface;
}

// Each image of an icon file as a surface with its transparency.
std::vector<Surface> LoadIcon(const std::string& path) {
    std::optional<std::vector<DecodedIcon>> icons = DecodeIco(ReadFileBytes(path));
    if (!icons)
        throw std::runtime_error(path + ": not an icon this tool reads");
    std::vector<Surface> images;
    for (const DecodedIcon& icon : *icons) {
        Surface image(SDL_CreateRGBSurfaceWithFormat(0, icon.width, icon.height, 32,
                                                     SDL_PIXELFORMAT_ARGB8888));
        if (!image || SDL_LockSurface(image.get()) != 0)
            throw std::runtime_error(std::string("no surface: ") + SDL_GetError());
        for (int y = 0; y < icon.height; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(image->pixels) +
                                                         y * image->pitch);
            std::copy_n(icon.argb.begin() + y * icon.width, icon.width, row);
        }
        SDL_UnlockSurface(image.get());
        images.push_back(std::move(image));
    }
    return images;
}

void Fill(SDL_Surface* sheet, int x, int y, int width, int height, SDL_Colour colour) {
    SDL_Rect rect{x, y, width, height};
    SDL_FillRect(sheet, &rect, SDL_MapRGB(sheet->format, colour.r, colour.g, colour.b));
}

void Blit(SDL_Surface* picture, SDL_Surface* sheet, int x, int y) {
    SDL_Rect to{x, y, picture->w, picture->h};
    if (SDL_BlitSurface(picture, nullptr, sheet, &to) != 0)
        throw std::runtime_error(std::string("blit: ") + SDL_GetError());
}

// The sheet's bands, stacked from the top with a margin between them.
class Sheet {
public:
    explicit Sheet(int width) : m_width(width) {}

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Reserves a band of the given height below what is already placed and
    // tells where it starts.
    int Band(int height) {
        int top = m_height + kMargin;
        m_height = top + height;
        return top;
    }

private:
    int m_width;
    int m_height = 0;
};

int RowHeight(const std::vector<Surface>& pictures) {
    int height = 0;
    for (const Surface& picture : pictures)
        height = std::max(height, picture->h);
    return height;
}

int RowWidth(const std::vector<Surface>& pictures) {
    int width = 0;
    for (const Surface& picture : pictures)
        width += picture->w + kMargin;
    return pictures.empty() ? 0 : width - kMargin;
}

// Pictures side by side from (x, y); tells where the row ends, a margin after it.
int DrawRow(SDL_Surface* sheet, const std::vector<Surface>& pictures, int x, int y) {
    for (const Surface& picture : pictures) {
        Blit(picture.get(), sheet, x, y);
        x += picture->w + kMargin;
    }
    return x;
}

struct CardSet {
    std::vector<Surface> cards; // in the order of CardPictureNumbers()
    int width = 0, height = 0, strip = 0;
};

CardSet LoadCards(const std::string& folder) {
    CardSet set;
    for (int number : CardPictureNumbers()) {
        char name[16];
        std::snprintf(name, sizeof name, "/card%02d.bmp", number);
        set.cards.push_back(LoadBmp(folder + name));
    }
    set.width = set.cards.front()->w;
    set.height = set.cards.front()->h;
    set.strip = set.height * 12 / 41; // 12 of 41 rows stay visible under the next card
    return set;
}

// A picture by its place in the library: 0..51 the deck, 52 the back, 53 the empty pile.
SDL_Surface* Card(const CardSet& set, int index) {
    return set.cards[static_cast<size_t>(index)].get();
}

// Pictures as drawn, the piles, for one card size.
struct CardSection {
    int gridTop = 0;
    int pilesTop = 0;
};

CardSection PlanCards(Sheet& sheet, const CardSet& set) {
    CardSection section;
    int step = set.height + kMargin;
    section.gridTop = sheet.Band(5 * step - kMargin);
    int pile = set.height + 3 * set.strip;
    section.pilesTop = sheet.Band(2 * (pile + kMargin) - kMargin);
    return section;
}

void DrawCards(SDL_Surface* surface, const CardSet& set, const CardSection& section) {
    int stepX = set.width + kMargin;
    int stepY = set.height + kMargin;
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 0; rank < 13; ++rank)
            Blit(Card(set, suit * 13 + rank), surface, kMargin + rank * stepX,
                 section.gridTop + suit * stepY);
    }
    Blit(Card(set, 52), surface, kMargin, section.gridTop + 4 * stepY);
    Blit(Card(set, 53), surface, kMargin + stepX, section.gridTop + 4 * stepY);

    // Each rank once with clubs on top of the pile and once at its bottom,
    // so every card shows both covered and whole.
    int pileHeight = set.height + 3 * set.strip + kMargin;
    for (int order = 0; order < 2; ++order) {
        for (int rank = 0; rank < 13; ++rank) {
            for (int place = 0; place < 4; ++place) {
                int suit = order == 0 ? 3 - place : place;
                Blit(Card(set, suit * 13 + rank), surface, kMargin + rank * stepX,
                     section.pilesTop + order * pileHeight + place * set.strip);
            }
        }
    }
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: contactsheet <sheet.png> <zoom> <small cards> <large cards> "
                             "<picture.bmp|icon.ico>...\n");
        return 2;
    }
    try {
        ImageLibrary library;
        int zoom = std::atoi(argv[2]);
        if (zoom < 1 || zoom > 8)
            throw std::runtime_error("the zoom is 1 to 8");
        CardSet small = LoadCards(argv[3]);
        CardSet large = LoadCards(argv[4]);

        std::vector<Surface> bitmaps;
        std::vector<Surface> icons;
        for (int i = 5; i < argc; ++i) {
            std::string path = argv[i];
            if (path.size() > 4 && path.compare(path.size() - 4, 4, ".ico") == 0) {
                for (Surface& image : LoadIcon(path))
                    icons.push_back(std::move(image));
            } else {
                bitmaps.push_back(LoadBmp(path));
            }
        }

        Sheet sheet(kMargin + 13 * (large.width + kMargin));
        CardSection smallSection = PlanCards(sheet, small);
        CardSection largeSection = PlanCards(sheet, large);
        int bitmapsTop = sheet.Band(RowHeight(bitmaps));
        int iconsTop = sheet.Band(RowHeight(icons) + 4);

        Surface surface = NewSurface(sheet.Width(), sheet.Height() + kMargin);
        Fill(surface.get(), 0, 0, surface->w, surface->h, kBoard);
        DrawCards(surface.get(), small, smallSection);
        DrawCards(surface.get(), large, largeSection);
        int right = DrawRow(surface.get(), bitmaps, kMargin, bitmapsTop);
        // The icon's images over each ground, to show what their masks let through.
        int x = kMargin;
        for (const SDL_Colour& ground : kGrounds) {
            int width = RowWidth(icons) + 4;
            Fill(surface.get(), x, iconsTop, width, RowHeight(icons) + 4, ground);
            x = DrawRow(surface.get(), icons, x + 2, iconsTop + 2) + 2;
        }
        if (std::max(right, x) > sheet.Width())
            throw std::runtime_error("the pictures are wider than the sheet");

        Surface zoomed = NewSurface(surface->w * zoom, surface->h * zoom);
        if (SDL_BlitScaled(surface.get(), nullptr, zoomed.get(), nullptr) != 0)
            throw std::runtime_error(std::string("zoom: ") + SDL_GetError());
        if (IMG_SavePNG(zoomed.get(), argv[1]) != 0)
            throw std::runtime_error(std::string(argv[1]) + ": " + IMG_GetError());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "contactsheet: %s\n", e.what());
        return 1;
    }
    return 0;
}
