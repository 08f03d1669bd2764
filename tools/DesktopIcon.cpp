// desktopicon: the desktop's icons from the program's icon art, one picture
// drawn at a few sizes (res/art/zelvane21.txt). A PNG of one size for the
// hicolor theme is kept crisp: the largest picture whose side divides the
// size, enlarged by that whole factor, each art pixel drawn as a square of
// pixels, never smoothed. An SVG is the scalable or the symbolic icon
// (IconSvg.h).
//
//   desktopicon [--background COLOUR] [--maskable] <source.txt> <size> <icon.png>
//   desktopicon [--symbolic] <source.txt> <icon.svg>
//
// Where no picture divides the size (22 of 16, 24 and 32), the picture
// nearest it in size is drawn unenlarged: a larger one with its clear border
// trimmed, which must be clear where it is cut; a smaller one centred on a
// clear margin. The colour name "transparent" marks the clear pixels. A web
// app's icons are opaque: --background fills the clear pixels with one of
// the 16 standard colours. --maskable draws the picture, at the largest
// whole factor that keeps its corners inside the circle a launcher's mask
// always leaves (40 % of the size from the centre), centred on that
// background.
#include "tools/ArtFile.h"
#include "tools/Bitmap.h"
#include "tools/IconSvg.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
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
    int offset = 0; // of the picture's top left corner, both ways; below 0 when trimmed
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
        // At equal sides the larger picture, which has the more detail.
        int side = picture.width * scale,
            bestSide = best.picture ? best.picture->width * best.scale : 0;
        if (!best.picture || side > bestSide ||
            (side == bestSide && picture.width > best.picture->width))
            best = {&picture, scale, (size - side) / 2};
    }
    if (!best.picture)
        throw ArtError(art.Source() + ": no square picture fits a maskable icon of " +
                       std::to_string(size));
    return best;
}

// Whether every pixel of the picture within `margin` of its edge is clear.
bool BorderIsClear(const ArtFile& art, const ArtPicture& picture, int margin) {
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            bool border = x < margin || y < margin || x >= picture.width - margin ||
                          y >= picture.height - margin;
            if (border && art.ColourOf(picture.At(x, y)) != kClear)
                return false;
        }
    }
    return true;
}

// The picture a plain icon of `size` is drawn from, and how (the rules above).
Layout Choose(const ArtFile& art, int size) {
    Layout whole;
    const ArtPicture* nearest = nullptr;
    for (const ArtPicture& picture : art.Pictures()) {
        if (picture.width != picture.height)
            continue;
        if (size % picture.width == 0 && (!whole.picture || picture.width > whole.picture->width))
            whole = {&picture, size / picture.width, 0};
        int distance = std::abs(picture.width - size);
        int best = nearest ? std::abs(nearest->width - size) : 0;
        if (!nearest || distance < best || (distance == best && picture.width < nearest->width))
            nearest = &picture;
    }
    if (whole.picture)
        return whole;
    if (!nearest)
        throw ArtError(art.Source() + ": no square picture to draw an icon from");
    // The difference of sides is shared by the two edges alike, so it must be even.
    int excess = nearest->width - size;
    if (excess % 2 != 0)
        throw ArtError(art.Source() + ": '" + nearest->name + "' cannot be centred in an icon of " +
                       std::to_string(size) + " (an odd difference of sides)");
    if (excess > 0 && !BorderIsClear(art, *nearest, excess / 2))
        throw ArtError(art.Source() + ":" + std::to_string(nearest->line) + ": '" + nearest->name +
                       "' must be clear within " + std::to_string(excess / 2) +
                       " pixels of its edge to be trimmed to an icon of " + std::to_string(size));
    return {nearest, 1, -excess / 2};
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

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (!out)
        throw std::runtime_error(path + ": cannot be written");
}

bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}
} // namespace

int main(int argc, char** argv) {
    Style style;
    std::string background;
    bool symbolic = false;
    int first = 1;
    for (; first < argc && argv[first][0] == '-' && argv[first][1] == '-'; ++first) {
        std::string option = argv[first];
        if (option == "--background" && first + 1 < argc)
            background = argv[++first];
        else if (option == "--maskable")
            style.maskable = true;
        else if (option == "--symbolic")
            symbolic = true;
        else
            break;
    }
    int operands = argc - first;
    std::string output = operands > 0 ? argv[argc - 1] : "";
    bool svg = operands == 2 && EndsWith(output, ".svg") && background.empty() && !style.maskable;
    bool png = operands == 3 && !symbolic && (!style.maskable || !background.empty());
    if (!svg && !png) {
        std::fprintf(stderr, "usage: desktopicon [--background COLOUR] [--maskable] <source.txt> "
                             "<size> <icon.png>\n"
                             "       desktopicon [--symbolic] <source.txt> <icon.svg>\n"
                             "       (--maskable needs a --background)\n");
        return 2;
    }
    try {
        ArtFile art = ArtFile::Load(argv[first]);
        if (svg) {
            WriteText(output, symbolic ? SymbolicIconSvg(art) : ScalableIconSvg(art));
            return 0;
        }
        if (!background.empty())
            style.background = Standard(background, "--background");
        int size = ParseSize(argv[first + 1]);
        Surface icon = Draw(art, size, style);
        if (IMG_SavePNG(icon.get(), output.c_str()) != 0)
            throw std::runtime_error(output + ": " + IMG_GetError());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "desktopicon: %s\n", e.what());
        std::remove(output.c_str());
        return 1;
    }
    return 0;
}
