// The desktop's icons as the build draws them (desktopicon, desktop/): each
// hicolor size has its size, and every pixel is the art pixel it enlarges,
// clear ones clear, with nothing drawn around the picture; and a web app's
// opaque icons, plain and maskable, which the tool draws on a background.
#include "tools/ArtFile.h"
#include "tools/Bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {
struct IconCase {
    int size;
    const char* picture;
    int scale;
    int offset; // of the picture in the icon, both ways
};
void PrintTo(const IconCase& icon, std::ostream* os) {
    *os << icon.size << "x" << icon.size;
}

// 22 and 24 take no whole enlargement of 16 or 32: the 16 art, centred.
constexpr IconCase kIcons[] = {
    {16, "icon16", 1, 0}, {22, "icon16", 1, 3}, {24, "icon16", 1, 4},  {32, "icon32", 1, 0},
    {48, "icon16", 3, 0}, {64, "icon32", 2, 0}, {128, "icon32", 4, 0}, {256, "icon32", 8, 0},
};

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

std::string IconPath(int size) {
    std::string side = std::to_string(size);
    return std::string(ZELVANE_ICON_THEME) + "/" + side + "x" + side +
           "/apps/" ZELVANE_APP_ID ".png";
}

// The icon file in 0xAARRGGBB, whatever format the PNG was written in.
Surface LoadArgb(const std::string& path) {
    Surface loaded(IMG_Load(path.c_str()));
    if (!loaded)
        return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

Uint32 PixelAt(const SDL_Surface* surface, int x, int y) {
    return static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
}

// The art's colour as the icon must show it; every clear pixel reads as 0.
Uint32 Expected(const ArtFile& art, char c) {
    const std::string& name = art.ColourOf(c);
    if (name == "transparent")
        return 0;
    const Rgb& rgb = StandardPalette()[*FindColour(StandardPalette(), name)].rgb;
    return 0xFF000000u | Uint32(rgb.r) << 16 | Uint32(rgb.g) << 8 | rgb.b;
}

// Any fully clear pixel, whatever colour it carries, counts as clear.
Uint32 Shown(Uint32 argb) {
    return (argb >> 24) == 0 ? 0 : argb;
}

// Every pixel of the icon at `path` is the art's, enlarged as `icon` says,
// its clear pixels and the margin around it `clear`.
void ExpectArt(const std::string& path, const IconCase& icon, Uint32 clear) {
    const ArtFile art = ArtFile::Load(ZELVANE_ICON_ART);
    const ArtPicture& picture = art.Picture(icon.picture);
    Surface png = LoadArgb(path);
    ASSERT_TRUE(png) << path << ": " << IMG_GetError();
    ASSERT_EQ(png->w, icon.size);
    ASSERT_EQ(png->h, icon.size);

    int extent = picture.width * icon.scale;
    int wrong = 0;
    for (int y = 0; y < icon.size; ++y) {
        for (int x = 0; x < icon.size; ++x) {
            int ax = x - icon.offset, ay = y - icon.offset;
            bool inside = ax >= 0 && ay >= 0 && ax < extent && ay < extent;
            Uint32 want = inside ? Expected(art, picture.At(ax / icon.scale, ay / icon.scale)) : 0;
            if (want == 0)
                want = clear;
            Uint32 got = Shown(PixelAt(png.get(), x, y));
            if (got != want && ++wrong <= 5)
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << got
                              << ", the art's is " << want;
        }
    }
    EXPECT_EQ(wrong, 0);
}

class DesktopIcon : public testing::TestWithParam<IconCase> {};

TEST_P(DesktopIcon, IsTheArtEnlargedWholeAndCrisp) {
    ExpectArt(IconPath(GetParam().size), GetParam(), 0);
}

INSTANTIATE_TEST_SUITE_P(HicolorSizes, DesktopIcon, testing::ValuesIn(kIcons),
                         [](const auto& info) { return "size" + std::to_string(info.param.size); });
// The web app's icons: the whole icon the art on dark green; the maskable
// ones keep the picture's corners inside the circle of 40 % of the size a
// launcher's mask leaves (a side of at most 0.566 of the size).
struct WebIconCase {
    const char* options;
    IconCase icon;
};
constexpr WebIconCase kWebIcons[] = {
    {"", {192, "icon32", 6, 0}},
    {"", {512, "icon32", 16, 0}},
    {"--maskable", {192, "icon32", 3, 48}},
    {"--maskable", {512, "icon32", 9, 112}},
};

TEST(WebAppIcon, IsOpaqueAndMaskableWithinTheSafeCircle) {
    const std::filesystem::path folder = testing::TempDir() + "webicons";
    std::filesystem::create_directories(folder);
    const Uint32 darkGreen = 0xFF008000u;
    for (const WebIconCase& web : kWebIcons) {
        std::string path = (folder / ("icon" + std::to_string(web.icon.size) +
                                      (web.options[0] ? "m" : "") + ".png"))
                               .string();
        std::string command = std::string(ZELVANE_DESKTOPICON) + " --background darkgreen " +
                              web.options + " " + ZELVANE_ICON_ART + " " +
                              std::to_string(web.icon.size) + " " + path;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        SCOPED_TRACE(command);
        ExpectArt(path, web.icon, darkGreen);
    }
    std::filesystem::remove_all(folder);
}

TEST(WebAppIcon, MaskableNeedsABackground) {
    std::string command = std::string(ZELVANE_DESKTOPICON) + " --maskable " + ZELVANE_ICON_ART +
                          " 192 " + testing::TempDir() + "unmasked.png 2>/dev/null";
    EXPECT_NE(std::system(command.c_str()), 0);
}
} // namespace
