// iconsheet: one PNG that shows the desktop's icons for review, a band of
// rows each: every icon at its own size over a light, the board's green and
// a dark ground, then each enlarged by the whole factor that brings it
// nearest 256 pixels, its pixels kept square, over the light ground.
//
//   iconsheet <sheet.png> <icon.png>... [--row <icon.png>...]...
//
// Each --row starts another band (the PNG sizes, then the SVGs as rendered,
// say).
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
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
using Row = std::vector<Surface>;

constexpr SDL_Colour kGrounds[] = {{240, 240, 240, 255}, {0, 128, 0, 255}, {48, 48, 48, 255}};
constexpr int kMargin = 8;
constexpr int kEnlarged = 256;

Surface NewSurface(int width, int height) {
    Surface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface)
        throw std::runtime_error(std::string("no surface: ") + SDL_GetError());
    return surface;
}

Surface LoadIcon(const std::string& path) {
    Surface loaded(IMG_Load(path.c_str()));
    if (!loaded)
        throw std::runtime_error(path + ": " + IMG_GetError());
    Surface icon(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!icon)
        throw std::runtime_error(path + ": " + SDL_GetError());
    // Copied as they are into an enlargement, which is what blends.
    SDL_SetSurfaceBlendMode(icon.get(), SDL_BLENDMODE_NONE);
    return icon;
}

int Factor(const Surface& icon) {
    return std::max(1, kEnlarged / icon->w);
}

void Fill(SDL_Surface* sheet, int x, int y, int width, int height, SDL_Colour colour) {
    SDL_Rect rect{x, y, width, height};
    SDL_FillRect(sheet, &rect, SDL_MapRGB(sheet->format, colour.r, colour.g, colour.b));
}

// The icon at (x, y), each of its pixels a square of `factor`, blended over
// what is there.
void Draw(const Surface& icon, SDL_Surface* sheet, int x, int y, int factor) {
    Surface enlarged = NewSurface(icon->w * factor, icon->h * factor);
    if (SDL_BlitScaled(icon.get(), nullptr, enlarged.get(), nullptr) != 0)
        throw std::runtime_error(std::string("enlarge: ") + SDL_GetError());
    SDL_SetSurfaceBlendMode(enlarged.get(), SDL_BLENDMODE_BLEND);
    SDL_Rect to{x, y, enlarged->w, enlarged->h};
    if (SDL_BlitSurface(enlarged.get(), nullptr, sheet, &to) != 0)
        throw std::runtime_error(std::string("blit: ") + SDL_GetError());
}

int ActualWidth(const Row& row) {
    int width = 0;
    for (const Surface& icon : row)
        width += icon->w + kMargin;
    return width + kMargin;
}

int ActualHeight(const Row& row) {
    int height = 0;
    for (const Surface& icon : row)
        height = std::max(height, icon->h);
    return height + 2 * kMargin;
}

int EnlargedWidth(const Row& row) {
    int width = 0;
    for (const Surface& icon : row)
        width += icon->w * Factor(icon) + kMargin;
    return width + kMargin;
}

int EnlargedHeight(const Row& row) {
    int height = 0;
    for (const Surface& icon : row)
        height = std::max(height, icon->h * Factor(icon));
    return height + 2 * kMargin;
}

std::vector<Row> LoadRows(int argc, char** argv) {
    std::vector<Row> rows(1);
    for (int i = 2; i < argc; ++i) {
        if (std::string(argv[i]) == "--row")
            rows.emplace_back();
        else
            rows.back().push_back(LoadIcon(argv[i]));
    }
    for (const Row& row : rows) {
        if (row.empty())
            throw std::runtime_error("a row without icons");
    }
    return rows;
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: iconsheet <sheet.png> <icon.png>... [--row <icon.png>...]...\n");
        return 2;
    }
    try {
        std::vector<Row> rows = LoadRows(argc, argv);
        int width = 0, height = 0;
        for (const Row& row : rows) {
            width = std::max({width, 3 * ActualWidth(row), EnlargedWidth(row)});
            height += ActualHeight(row) + EnlargedHeight(row) + kMargin;
        }
        Surface sheet = NewSurface(width, height);
        Fill(sheet.get(), 0, 0, width, height, {255, 255, 255, 255});
        int top = 0;
        for (const Row& row : rows) {
            int left = 0;
            for (const SDL_Colour& ground : kGrounds) {
                Fill(sheet.get(), left, top, ActualWidth(row), ActualHeight(row), ground);
                int x = left + kMargin;
                for (const Surface& icon : row) {
                    Draw(icon, sheet.get(), x, top + kMargin, 1);
                    x += icon->w + kMargin;
                }
                left += ActualWidth(row);
            }
            top += ActualHeight(row);
            Fill(sheet.get(), 0, top, EnlargedWidth(row), EnlargedHeight(row), kGrounds[0]);
            int x = kMargin;
            for (const Surface& icon : row) {
                Draw(icon, sheet.get(), x, top + kMargin, Factor(icon));
                x += icon->w * Factor(icon) + kMargin;
            }
            top += EnlargedHeight(row) + kMargin;
        }
        if (IMG_SavePNG(sheet.get(), argv[1]) != 0)
            throw std::runtime_error(std::string(argv[1]) + ": " + IMG_GetError());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "iconsheet: %s\n", e.what());
        return 1;
    }
    return 0;
}
