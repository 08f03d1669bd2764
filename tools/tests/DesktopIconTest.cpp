// The desktop's icons as the build draws them (desktopicon, desktop/): each
// hicolor size has its size, and every pixel is the art pixel it enlarges,
// clear ones clear, with nothing drawn around the picture; the scalable and
// symbolic SVGs, as a desktop's renderer (rsvg-convert) shows them; the
// program's own icon resource; and a web app's opaque icons, plain and
// maskable, which the tool draws on a background.
#include "tools/ArtFile.h"
#include "tools/Bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

namespace {
struct IconCase {
    int size;
    const char* picture;
    int scale;
    int offset; // of the picture in the icon, both ways; below 0 where trimmed
};
void PrintTo(const IconCase& icon, std::ostream* os) {
    *os << icon.size << "x" << icon.size;
}

// 22 takes no whole enlargement of 16, 24 or 32: the 24, its clear border trimmed.
constexpr IconCase kIcons[] = {
    {16, "icon16", 1, 0}, {22, "icon24", 1, -1}, {24, "icon24", 1, 0},  {32, "icon32", 1, 0},
    {48, "icon24", 2, 0}, {64, "icon32", 2, 0},  {128, "icon32", 4, 0}, {256, "icon32", 8, 0},
};

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

std::string ThemePath(const std::string& folder, const std::string& name) {
    return std::string(ZELVANE_ICON_THEME) + "/" + folder + "/apps/" + name;
}

std::string IconPath(int size) {
    std::string side = std::to_string(size);
    return ThemePath(side + "x" + side, ZELVANE_APP_ID ".png");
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

Uint32 Opaque(const Rgb& rgb) {
    return 0xFF000000u | Uint32(rgb.r) << 16 | Uint32(rgb.g) << 8 | rgb.b;
}

const Rgb& ColourOf(const ArtFile& art, char c) {
    return StandardPalette()[*FindColour(StandardPalette(), art.ColourOf(c))].rgb;
}

// The art's colour as the icon must show it; every clear pixel reads as 0.
Uint32 Expected(const ArtFile& art, char c) {
    return art.ColourOf(c) == "transparent" ? 0 : Opaque(ColourOf(art, c));
}

// Any fully clear pixel, whatever colour it carries, counts as clear.
Uint32 Shown(Uint32 argb) {
    return (argb >> 24) == 0 ? 0 : argb;
}

// Every pixel of the icon at `path` is what `want(art x, art y)` says of the
// art pixel it enlarges, as `icon` places the picture; outside it, `margin`.
template <typename Want>
void ExpectPixels(const std::string& path, const IconCase& icon, int side, Uint32 margin,
                  Want want) {
    Surface png = LoadArgb(path);
    ASSERT_TRUE(png) << path << ": " << IMG_GetError();
    ASSERT_EQ(png->w, icon.size);
    ASSERT_EQ(png->h, icon.size);

    int extent = side * icon.scale;
    int wrong = 0;
    for (int y = 0; y < icon.size; ++y) {
        for (int x = 0; x < icon.size; ++x) {
            int ax = x - icon.offset, ay = y - icon.offset;
            bool inside = ax >= 0 && ay >= 0 && ax < extent && ay < extent;
            Uint32 wanted = inside ? want(ax / icon.scale, ay / icon.scale) : margin;
            Uint32 got = Shown(PixelAt(png.get(), x, y));
            if (got != wanted && ++wrong <= 5)
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << got
                              << ", the art's is " << wanted;
        }
    }
    EXPECT_EQ(wrong, 0);
}

// Every pixel of the icon at `path` is the art's, enlarged as `icon` says,
// its clear pixels and the margin around it `clear`.
void ExpectArt(const std::string& path, const IconCase& icon, Uint32 clear,
               const std::string& source = ZELVANE_ICON_ART) {
    const ArtFile art = ArtFile::Load(source);
    const ArtPicture& picture = art.Picture(icon.picture);
    ExpectPixels(path, icon, picture.width, clear, [&](int x, int y) {
        Uint32 want = Expected(art, picture.At(x, y));
        return want == 0 ? clear : want;
    });
}

class DesktopIcon : public testing::TestWithParam<IconCase> {};

TEST_P(DesktopIcon, IsTheArtEnlargedWholeAndCrisp) {
    ExpectArt(IconPath(GetParam().size), GetParam(), 0);
}

INSTANTIATE_TEST_SUITE_P(HicolorSizes, DesktopIcon, testing::ValuesIn(kIcons),
                         [](const auto& info) { return "size" + std::to_string(info.param.size); });

int RunTool(const std::string& arguments) {
    std::string command = std::string(ZELVANE_DESKTOPICON) + " " + arguments + " 2>/dev/null";
    return std::system(command.c_str());
}

// A size no picture divides takes the nearest picture unenlarged: a smaller
// one centred, a larger one trimmed only where it is clear, and only by the
// same on every side.
TEST(DesktopIconLayout, NearestPictureCentredOrTrimmedOnlyWhereClear) {
    const std::filesystem::path folder = testing::TempDir() + "nearest";
    std::filesystem::create_directories(folder);
    const std::string art = (folder / "art.txt").string();
    std::ofstream(art) << "colour r red\ncolour - transparent\n"
                          "picture small 5 5\nrrrrr\nr---r\nr-r-r\nr---r\nrrrrr\n"
                          "picture big 10 10\nr---------\n----------\n----------\n----------\n"
                          "----------\n----------\n----------\n----------\n----------\n"
                          "---------r\n";
    const std::string png = (folder / "icon.png").string();
    ASSERT_EQ(RunTool(art + " 7 " + png), 0);
    ExpectArt(png, {7, "small", 1, 1}, 0, art);
    EXPECT_NE(RunTool(art + " 8 " + png), 0) << "the big picture's corners would be cut";
    EXPECT_NE(RunTool(art + " 9 " + png), 0) << "one pixel cannot be trimmed from both sides";
    EXPECT_FALSE(std::filesystem::exists(png)) << "a failed icon leaves no file";
    std::filesystem::remove_all(folder);
}

// The program's own icon resource: the art's 32 and 16, as the handheld has them.
TEST(ProgramIcon, HoldsTheArtsThirtyTwoAndSixteen) {
    const ArtFile art = ArtFile::Load(ZELVANE_ICON_ART);
    std::optional<std::vector<DecodedIcon>> images = DecodeIco(ReadFileBytes(ZELVANE_PROGRAM_ICON));
    ASSERT_TRUE(images);
    ASSERT_EQ(images->size(), 2u);
    const char* names[] = {"icon32", "icon16"};
    for (size_t i = 0; i < images->size(); ++i) {
        const ArtPicture& picture = art.Picture(names[i]);
        const DecodedIcon& image = (*images)[i];
        ASSERT_EQ(image.width, picture.width);
        ASSERT_EQ(image.height, picture.height);
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x)
                ASSERT_EQ(image.argb[static_cast<size_t>(y * image.width + x)],
                          Expected(art, picture.At(x, y)))
                    << names[i] << " at " << x << "," << y;
        }
    }
}

// The SVGs as a desktop draws them: rendered by librsvg, at `size`, into `png`.
class Svg : public testing::Test {
protected:
    void SetUp() override {
        if (std::system("command -v rsvg-convert >/dev/null") != 0)
            GTEST_SKIP() << "rsvg-convert is missing (Debian package librsvg2-bin)";
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::string Render(const std::string& svg, int size) {
        std::string png = (m_folder / (std::to_string(size) + ".png")).string();
        std::string side = std::to_string(size);
        std::string command = "rsvg-convert -w " + side + " -h " + side + " -o " + png + " " + svg;
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return png;
    }

private:
    // A folder of each test's own, which tests run at once do not share.
    std::filesystem::path m_folder = testing::TempDir() + "svg-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name() +
                                     "-" + std::to_string(getpid());
};

const std::string kScalable = ThemePath("scalable", ZELVANE_APP_ID ".svg");
const std::string kSymbolic = ThemePath("symbolic", ZELVANE_APP_ID "-symbolic.svg");

// How far two pictures of one size lie apart, seen at an eighth of their
// detail: the mean difference of their premultiplied channels averaged over
// blocks of an eighth of the side, 0 for the same picture, 1 for white
// against clear. `b` may be looked at moved `shift` pixels to the right.
double Difference(const SDL_Surface* a, const SDL_Surface* b, int shift = 0) {
    auto channel = [](const SDL_Surface* s, int x, int y, int bits) {
        Uint32 p = x >= 0 && x < s->w ? PixelAt(s, x, y) : 0;
        double alpha = (p >> 24) / 255.0;
        return bits == 24 ? alpha : alpha * ((p >> bits) & 0xFF) / 255.0;
    };
    const int block = a->w / 8;
    double sum = 0;
    for (int top = 0; top < 8 * block; top += block) {
        for (int left = 0; left < 8 * block; left += block) {
            for (int bits : {24, 16, 8, 0}) {
                double inA = 0, inB = 0;
                for (int y = top; y < top + block; ++y) {
                    for (int x = left; x < left + block; ++x) {
                        inA += channel(a, x, y, bits);
                        inB += channel(b, x - shift, y, bits);
                    }
                }
                sum += std::abs(inA - inB) / (block * block);
            }
        }
    }
    return sum / (4 * 8 * 8);
}

// At the largest picture's size and its multiples the scalable icon is that
// picture's pixels exactly.
TEST_F(Svg, ScalableIsTheLargestArtExactlyAtWholeMultiples) {
    for (int scale : {1, 2}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        ExpectArt(Render(kScalable, 32 * scale), {32 * scale, "icon32", scale, 0}, 0);
    }
}

// Whether the art pixels under the icon pixel (x, y), of an icon `size`
// wide drawn from the picture, are all opaque.
bool CoveredByArt(const ArtFile& art, const ArtPicture& picture, int size, int x, int y) {
    auto first = [&](int i) { return i * picture.width / size; };
    auto last = [&](int i) { return ((i + 1) * picture.width - 1) / size; };
    for (int ay = first(y); ay <= last(y); ++ay) {
        for (int ax = first(x); ax <= last(x); ++ax) {
            if (art.ColourOf(picture.At(ax, ay)) == "transparent")
                return false;
        }
    }
    return true;
}

// Between them it is smoothed, and still the picture the PNG of that size
// shows: nearer to that PNG than the PNG is to itself moved by an eighth;
// and opaque wherever the art is, so that no seam between two colours lets
// the desktop through.
TEST_F(Svg, ScalableShowsThePngsPictureAt16And48) {
    const ArtFile art = ArtFile::Load(ZELVANE_ICON_ART);
    const ArtPicture& picture = art.Picture("icon32");
    for (int size : {16, 48}) {
        SCOPED_TRACE("size " + std::to_string(size));
        Surface svg = LoadArgb(Render(kScalable, size));
        Surface png = LoadArgb(IconPath(size));
        ASSERT_TRUE(svg && png);
        ASSERT_EQ(svg->w, size);
        EXPECT_LT(Difference(svg.get(), png.get()), Difference(png.get(), png.get(), size / 8));
        int seams = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                if (CoveredByArt(art, picture, size, x, y) &&
                    (PixelAt(svg.get(), x, y) >> 24) < 255)
                    ++seams;
            }
        }
        EXPECT_EQ(seams, 0) << "pixels the art covers that let the desktop through";
    }
}

// The symbolic icon is the 16's dark pixels in one colour, crisp at 16 and
// at three times that.
TEST_F(Svg, SymbolicIsTheSixteensDarkPixelsAt16And48) {
    const ArtFile art = ArtFile::Load(ZELVANE_ICON_ART);
    const ArtPicture& picture = art.Picture("icon16");
    auto ink = [&](int x, int y) -> Uint32 {
        char c = picture.At(x, y);
        if (art.ColourOf(c) == "transparent")
            return 0;
        const Rgb& rgb = ColourOf(art, c);
        return 299 * rgb.r + 587 * rgb.g + 114 * rgb.b <= 128000 ? 0xFF2E3436u : 0;
    };
    for (int scale : {1, 3}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        ExpectPixels(Render(kSymbolic, 16 * scale), {16 * scale, "icon16", scale, 0}, 16, 0, ink);
    }
}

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
        std::string arguments = std::string("--background darkgreen ") + web.options + " " +
                                ZELVANE_ICON_ART + " " + std::to_string(web.icon.size) + " " + path;
        ASSERT_EQ(RunTool(arguments), 0) << arguments;
        SCOPED_TRACE(arguments);
        ExpectArt(path, web.icon, darkGreen);
    }
    std::filesystem::remove_all(folder);
}

TEST(WebAppIcon, MaskableNeedsABackground) {
    EXPECT_NE(RunTool(std::string("--maskable ") + ZELVANE_ICON_ART + " 192 " + testing::TempDir() +
                      "unmasked.png"),
              0);
}
} // namespace
