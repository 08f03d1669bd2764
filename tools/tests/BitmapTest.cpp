// The bitmap and icon writers, read back by SDL's own readers (an
// independent check of row order, padding and nibble order), and the icon
// reader of the contact sheet on damaged files.
#include "tools/Bitmap.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>

// Colours print as "(r, g, b)" when a comparison fails.
void PrintTo(const Rgb& rgb, std::ostream* os) {
    *os << "(" << int{rgb.r} << ", " << int{rgb.g} << ", " << int{rgb.b} << ")";
}

namespace {
// unique_ptr does not call its deleter on null, so a failed read simply gives an empty Surface,
// which the tests check with ASSERT_TRUE.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
struct StreamCloser {
    void operator()(SDL_RWops* stream) const { SDL_RWclose(stream); }
};
using Stream = std::unique_ptr<SDL_RWops, StreamCloser>;

// SDL reads straight from the vector's memory without copying it, so `bytes` must outlive the
// stream and stay unresized.
Stream ReadFrom(const std::vector<std::uint8_t>& bytes) {
    return Stream(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
}

// Red is the index itself, so up to 256 entries stay distinct. The channels run differently, which
// makes a swapped pair show: entry 16 is (16, 239, 112), and blue wraps past 255 from entry 37 on.
Palette DistinctPalette(size_t size) {
    Palette palette;
    for (size_t i = 0; i < size; ++i) {
        auto v = static_cast<std::uint8_t>(i);
        palette.push_back(
            {"c" + std::to_string(i),
             {v, static_cast<std::uint8_t>(255 - v), static_cast<std::uint8_t>(v * 7)}});
    }
    return palette;
}

// Every pixel differs from its neighbours, so a shifted row or swapped nibble shows.
Image Pattern(int width, int height, size_t colours) {
    // With 16 colours pixel (0, 0) is 1, its right neighbour 6 and the one below it 4.
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.Set(x, y, static_cast<std::uint8_t>((x * 5 + y * 3 + 1) % colours));
    }
    return image;
}

Surface ReadBmp(const std::vector<std::uint8_t>& bytes) {
    // The 0 tells SDL to leave the stream open, because the temporary Stream closes it at the end
    // of this statement. Passing 1 would close it twice.
    return Surface(SDL_LoadBMP_RW(ReadFrom(bytes).get(), 0));
}

Rgb PixelOf(SDL_Surface* surface, int x, int y) {
    // Brings indexed surfaces of any depth to one 32-bit layout. The whole surface is converted
    // for each pixel asked, which is affordable only because the test images are tiny.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_XRGB8888, 0);
    Surface owned(rgb);
    // The pitch counts bytes and may include padding, so the row is found on a byte pointer before
    // x steps in 32-bit pixels.
    auto* row = static_cast<std::uint8_t*>(rgb->pixels) + y * rgb->pitch;
    std::uint32_t value = reinterpret_cast<std::uint32_t*>(row)[x];
    // Red lies in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; the casts drop everything
    // above.
    return {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value)};
}

struct BmpCase {
    const char* name;
    int width, height;
    size_t colours;
    // The depth the writer must choose from the palette's size: 4 for up to 16 colours, 8 beyond
    // that.
    int bitsPerPixel;
};
void PrintTo(const BmpCase& c, std::ostream* os) {
    *os << c.name;
}

class BmpRoundTrip : public testing::TestWithParam<BmpCase> {};

TEST_P(BmpRoundTrip, SdlReadsBackEveryPixel) {
    const BmpCase& c = GetParam();
    Palette palette = DistinctPalette(c.colours);
    Image image = Pattern(c.width, c.height, c.colours);
    std::vector<std::uint8_t> bytes = EncodeBmp(image, palette);
    ASSERT_GT(bytes.size(), 28u);
    // The bit depth sits 14 bytes into the info header, which follows the 14-byte file header. Its
    // low byte is enough for values of 4 and 8.
    EXPECT_EQ(bytes[28], c.bitsPerPixel);

    Surface surface = ReadBmp(bytes);
    ASSERT_TRUE(surface) << SDL_GetError();
    ASSERT_EQ(surface->w, c.width);
    ASSERT_EQ(surface->h, c.height);
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x)
            ASSERT_EQ(PixelOf(surface.get(), x, y), palette[image.At(x, y)].rgb)
                << "at (" << x << ", " << y << ")";
    }
}

// BMP rows are padded to a multiple of 4 bytes. At 4 bits a width of 29 takes 15 bytes with half
// of the last unused, padded to 16; 58 fills 29 whole bytes, padded to 32. At 8 bits a width of 5
// takes 5 bytes, padded to 8.
INSTANTIATE_TEST_SUITE_P(Sizes, BmpRoundTrip,
                         testing::Values(BmpCase{"OnePixel", 1, 1, 2, 4},
                                         BmpCase{"CardWidthPadsRows", 29, 3, 16, 4},
                                         BmpCase{"EvenWidth", 58, 2, 16, 4},
                                         BmpCase{"SeventeenColoursTakeAByte", 5, 3, 17, 8}),
                         [](const testing::TestParamInfo<BmpCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(Bmp, RefusesPixelsOutsideThePalette) {
    // Every pixel is 3, one past the last index of a three-colour palette.
    Image image(2, 2, 3);
    EXPECT_THROW(EncodeBmp(image, DistinctPalette(3)), std::invalid_argument);
}

// A 32 x 32 and a 16 x 16 image, clear along a diagonal band.
std::vector<IconImage> TwoIcons() {
    std::vector<IconImage> icons;
    // The order matters: the SDL_image test takes the first icon as the 32, and the damage offsets
    // assume that the first image is 32 wide.
    for (int side : {32, 16}) {
        IconImage icon{Pattern(side, side, 16), {}};
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x)
                icon.transparent.push_back((x + y) % 5 == 0);
        }
        icons.push_back(std::move(icon));
    }
    return icons;
}

// The pixel as a reader should give it, in 0xAARRGGBB. Opaque pixels carry alpha 255, so 0 can
// only mean a clear one, and callers may test for it.
std::uint32_t Expected(const IconImage& icon, int x, int y) {
    if (icon.transparent[static_cast<size_t>(y * icon.image.Width() + x)])
        return 0;
    Rgb rgb = StandardPalette()[icon.image.At(x, y)].rgb;
    return 0xFF000000u | std::uint32_t{rgb.r} << 16 | std::uint32_t{rgb.g} << 8 | rgb.b;
}

TEST(Ico, ReadsBackEveryImageWithItsMask) {
    std::vector<IconImage> icons = TwoIcons();
    std::optional<std::vector<DecodedIcon>> decoded =
        DecodeIco(EncodeIco(icons, StandardPalette()));
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->size(), 2u);
    for (size_t i = 0; i < icons.size(); ++i) {
        // Images are compared index by index, so the order in the file must survive as well.
        const DecodedIcon& image = (*decoded)[i];
        ASSERT_EQ(image.width, icons[i].image.Width());
        ASSERT_EQ(image.height, icons[i].image.Height());
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x)
                ASSERT_EQ(image.argb[static_cast<size_t>(y * image.width + x)],
                          Expected(icons[i], x, y))
                    << "image " << i << " at (" << x << ", " << y << ")";
        }
    }
}

TEST(Ico, SdlImageReadsTheLargeImageAndItsMask) {
    std::vector<IconImage> icons = TwoIcons();
    std::vector<std::uint8_t> bytes = EncodeIco(icons, StandardPalette());
    // This loader returns a single surface, and the size check below holds it to the 32-pixel
    // image. The stream is closed by its temporary owner.
    Surface surface(IMG_LoadICO_RW(ReadFrom(bytes).get()));
    ASSERT_TRUE(surface) << IMG_GetError();
    ASSERT_EQ(surface->w, 32);
    Surface argb(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    for (int y = 0; y < 32; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(argb->pixels) +
                                                     y * argb->pitch);
        for (int x = 0; x < 32; ++x) {
            std::uint32_t expected = Expected(icons[0], x, y);
            // For a clear pixel only the alpha is compared, since the colour a reader leaves
            // beneath it does not show.
            if (expected == 0)
                ASSERT_EQ(row[x] >> 24, 0u) << "at (" << x << ", " << y << ")";
            else
                ASSERT_EQ(row[x], expected) << "at (" << x << ", " << y << ")";
        }
    }
}

TEST(Ico, RefusesWhatItCannotWrite) {
    std::vector<IconImage> icons = TwoIcons();
    // The 16 x 16 image now has 255 mask entries for its 256 pixels.
    icons[1].transparent.pop_back();
    EXPECT_THROW(EncodeIco(icons, StandardPalette()), std::invalid_argument);
    EXPECT_THROW(EncodeIco({}, StandardPalette()), std::invalid_argument);
    Palette noBlack = {{"white", {255, 255, 255}}};
    // The single pixel is opaque and its index is valid, so the missing black alone is the reason
    // for refusal.
    EXPECT_THROW(EncodeIco({{Image(1, 1), {false}}}, noBlack), std::invalid_argument);
}

TEST(Ico, EveryShortenedFileIsRefused) {
    std::vector<std::uint8_t> bytes = EncodeIco(TwoIcons(), StandardPalette());
    // Stops one byte short of the whole file, so even the loss of the last mask byte must be
    // noticed; size 0 is the empty file.
    for (size_t size = 0; size < bytes.size(); ++size) {
        std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(size));
        EXPECT_FALSE(DecodeIco(cut)) << "cut to " << size << " bytes";
    }
}

// One byte overwritten in an otherwise good file. Fields are little-endian, so a value of 0x7F in
// the top byte of a 32-bit offset or size puts it near two thousand million. The header's height
// counts picture and mask together, 64 for the first image, and 63 cannot be halved.
struct Damage {
    const char* name;
    size_t offset;
    std::uint8_t value;
};
void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

class DamagedIco : public testing::TestWithParam<Damage> {};

TEST_P(DamagedIco, IsRefused) {
    std::vector<std::uint8_t> bytes = EncodeIco(TwoIcons(), StandardPalette());
    // The offset is not checked against the file's size, so a new case must point inside the
    // encoded bytes.
    bytes[GetParam().offset] = GetParam().value;
    EXPECT_FALSE(DecodeIco(bytes));
}

// Offsets: the directory (6 bytes), the first entry (16), then the first
// image's header at 38.
INSTANTIATE_TEST_SUITE_P(
    Fields, DamagedIco,
    testing::Values(Damage{"ACursor", 2, 2}, Damage{"NoImages", 4, 0},
                    Damage{"ImageOffsetPastTheEnd", 6 + 15, 0x7F},
                    Damage{"ImageSizePastTheEnd", 6 + 11, 0x7F}, Damage{"OddHeight", 38 + 8, 63},
                    Damage{"ThreeBitsPerPixel", 38 + 14, 3}, Damage{"Compressed", 38 + 16, 2},
                    Damage{"MoreColoursThanBits", 38 + 32, 17}),
    [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });
} // namespace
