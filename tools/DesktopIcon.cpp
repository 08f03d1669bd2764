// desktopicon: the desktop's icon of one size (a PNG for the hicolor theme)
// from the program's icon art, kept crisp: the largest picture whose side
// divides the size is enlarged by that whole factor, each art pixel drawn as
// a square of pixels, never smoothed.
//
//   desktopicon <source.txt> <size> <icon.png>
//
// Where no picture divides the size (22 and 24 from 16 and 32), the largest
// picture that fits is drawn unenlarged, centred on a clear canvas. The colour
// name "transparent" marks the clear pixels.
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

// The colour of one art pixel as 0xAARRGGBB; clear pixels are transparent black.
Uint32 Argb(const ArtFile& art, char c, int line) {
    const std::string& name = art.ColourOf(c);
    if (name == kClear)
        return 0;
    std::optional<std::uint8_t> index = FindColour(StandardPalette(), name);
    if (!index)
        throw ArtError(art.Source() + ":" + std::to_string(line) + ": '" + name +
                       "' is not one of the 16 standard colours");
    const Rgb& rgb = StandardPalette()[*index].rgb;
    return 0xFF000000u | Uint32(rgb.r) << 16 | Uint32(rgb.g) << 8 | rgb.b;
}

Surface Draw(const ArtFile& art, int size) {
    Layout layout = Choose(art, size);
    Surface icon(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!icon)
        throw std::runtime_error(std::string("no surface: ") + SDL_GetError());
    SDL_FillRect(icon.get(), nullptr, 0);
    const ArtPicture& picture = *layout.picture;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            SDL_Rect square{layout.offset + x * layout.scale, layout.offset + y * layout.scale,
                            layout.scale, layout.scale};
            SDL_FillRect(icon.get(), &square, Argb(art, picture.At(x, y), picture.line));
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
    if (argc != 4) {
        std::fprintf(stderr, "usage: desktopicon <source.txt> <size> <icon.png>\n");
        return 2;
    }
    std::string output = argv[3];
    try {
        int size = ParseSize(argv[2]);
        Surface icon = Draw(ArtFile::Load(argv[1]), size);
        if (IMG_SavePNG(icon.get(), output.c_str()) != 0)
            throw std::runtime_error(output + ": " + IMG_GetError());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "desktopicon: %s\n", e.what());
        std::remove(output.c_str());
        return 1;
    }
    return 0;
}
