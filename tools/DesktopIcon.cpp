// desktopicon: the desktop's icon of one size (a PNG for the hicolor theme)
// from the program's icon art, kept crisp: the largest picture whose side
// divides the size is enlarged by that whole factor, each art pixel drawn as
// a square of pixels, never smoothed.
//
//   desktopicon [--background COLOUR] [--maskable] <source.txt> <size> <icon.png>
//
// Where no picture divides the size (22 and 24 from 16 and 32), the largest
// picture that fits is drawn unenlarged, centred on a clear canvas. The colour
// name "transparent" marks the clear pixels. A web app's icons are opaque:
// --background fills the clear pixels with one of the 16 standard colours.
// --maskable draws the picture, at the largest whole factor that keeps its
// corners inside the circle a launcher's mask always leaves (40 % of the
// size from the centre), centred on that background.
#include "tools/ArtFile.h"
#include "tools/Bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

namespace {
constexpr const char* kClear = "transparent";

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Which picture makes an icon of a size, enlarged how much, and where.
struct Layout {
    const ArtPicture* picture = nullptr;
    int scale = 1;
    int offset = 0; // of the picture's top left corner, both ways
};

// A maskable icon's picture: the largest whole enlargement of the largest
// square picture whose diagonal fits the safe circle's diameter, 0.8 size.
Layout ChooseMaskable(const ArtFile& art, int size) {
    Layout best;
    for (const ArtPicture& picture : art.Pictures()) {
        if (picture.width != picture.height)
            continue;
        // side * sqrt(2) <= 0.8 size, in whole numbers: 50 side^2 <= 16 size^2.
        int scale = 1;
        while (50L * (scale + 1) * (scale + 1) * picture.width * picture.width <= 16L * size * size)
            ++scale;
        if (50L * scale * scale * picture.width * picture.width > 16L * size * size)
            continue;
        if (!best.picture || picture.width * scale > best.picture->width * best.scale)
            best = {&picture, scale, (size - picture.width * scale) / 2};
    }
    if (!best.picture)
        throw ArtError(art.Source() + ": no square picture fits a maskable icon of " +
                       std::to_string(size));
    return best;
}

Layout Choose(const ArtFile& art, int size) {
    Layout whole, fitting;
    for (const ArtPicture& picture : art.Pictures()) {
        if (picture.width != picture.height)
            continue;
        if (size % picture.width == 0 && (!whole.picture || picture.width > whole.picture->width))
            whole = {&picture, size / picture.width, 0};
        if (picture.width <= size && (!fitting.picture || picture.width > fitting.picture->width))
            fitting = {&picture, 1, (size - picture.width) / 2};
    }
    if (whole.picture)
        return whole;
    if (fitting.picture)
        return fitting;
    throw ArtError(art.Source() + ": no square picture fits an icon of " + std::to_string(size));
}

// One of the 16 standard colours as 0xAARRGGBB, opaque; `where` names the
// place that asked for it.
Uint32 Standard(const std::string& name, const std::string& where) {
    std::optional<std::uint8_t> index = FindColour(StandardPalette(), name);
    if (!index)
        throw ArtError(where + ": '" + name + "' is not one of the 16 standard colours");
    const Rgb& rgb = StandardPalette()[*index].rgb;
    return 0xFF000000u | Uint32(rgb.r) << 16 | Uint32(rgb.g) << 8 | rgb.b;
}

// The colour of one art pixel; clear pixels take the background.
Uint32 Argb(const ArtFile& art, char c, int line, Uint32 background) {
    const std::string& name = art.ColourOf(c);
    if (name == kClear)
        return background;
    return Standard(name, art.Source() + ":" + std::to_string(line));
}

// How an icon is drawn besides its size: its background (0 is clear) and
// whether a launcher may mask it.
struct Style {
    Uint32 background = 0;
    bool maskable = false;
};

Surface Draw(const ArtFile& art, int size, const Style& style) {
    Layout layout = style.maskable ? ChooseMaskable(art, size) : Choose(art, size);
    Surface icon(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!icon)
        throw std::runtime_error(std::string("no surface: ") + SDL_GetError());
    SDL_FillRect(icon.get(), nullptr, style.background);
    const ArtPicture& picture = *layout.picture;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            SDL_Rect square{layout.offset + x * layout.scale, layout.offset + y * layout.scale,
                            layout.scale, layout.scale};
            SDL_FillRect(icon.get(), &square,
                         Argb(art, picture.At(x, y), picture.line, style.background));
        }
    }
    return icon;
}

int ParseSize(const char* text) {
    char* end = nullptr;
    long size = std::strtol(text, &end, 10);
    if (end == text || *end || size < 1 || size > 1024)
        throw ArtError(std::string("not an icon size: ") + text);
    return static_cast<int>(size);
}
} // namespace

int main(int argc, char** argv) {
    Style style;
    std::string background;
    int first = 1;
    for (; first < argc && argv[first][0] == '-' && argv[first][1] == '-'; ++first) {
        std::string option = argv[first];
        if (option == "--background" && first + 1 < argc)
            background = argv[++first];
        else if (option == "--maskable")
            style.maskable = true;
        else
            break;
    }
    if (argc - first != 3 || (style.maskable && background.empty())) {
        std::fprintf(stderr, "usage: desktopicon [--background COLOUR] [--maskable] <source.txt> "
                             "<size> <icon.png>\n"
                             "       (--maskable needs a --background)\n");
        return 2;
    }
    std::string output = argv[first + 2];
    try {
        if (!background.empty())
            style.background = Standard(background, "--background");
        int size = ParseSize(argv[first + 1]);
        Surface icon = Draw(ArtFile::Load(argv[first]), size, style);
        if (IMG_SavePNG(icon.get(), output.c_str()) != 0)
            throw std::runtime_error(output + ": " + IMG_GetError());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "desktopicon: %s\n", e.what());
        std::remove(output.c_str());
        return 1;
    }
    return 0;
}
