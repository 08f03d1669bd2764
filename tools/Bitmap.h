// Palette pictures and the two file formats the resource compiler takes them
// in: Windows bitmaps (.bmp) and icons (.ico), written byte by byte here so
// the build needs no image library to make them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct PaletteEntry {
    std::string name;
    Rgb rgb;
};
using Palette = std::vector<PaletteEntry>;

// The handheld's 16 colours in their usual order: black, darkred, darkgreen,
// olive, navy, purple, teal, silver, grey, red, lime, yellow, blue, fuchsia,
// aqua, white.
const Palette& StandardPalette();
// The index of the colour of that name, if the palette has it.
std::optional<std::uint8_t> FindColour(const Palette& palette, std::string_view name);

// A picture as palette indices, row 0 at the top.
class Image {
public:
    Image(int width, int height, std::uint8_t fill = 0);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    std::uint8_t At(int x, int y) const { return m_pixels[Offset(x, y)]; }
    void Set(int x, int y, std::uint8_t index) { m_pixels[Offset(x, y)] = index; }
    void Fill(int x, int y, int width, int height, std::uint8_t index);

private:
    size_t Offset(int x, int y) const { return static_cast<size_t>(y * m_width + x); }

    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_pixels;
};

// One image of an icon: its colours, and which pixels let the background show.
struct IconImage {
    Image image;
    std::vector<bool> transparent; // row after row, like the image
};

// A bitmap file: 4 bits per pixel for a palette of up to 16 colours, else 8.
// Throws std::invalid_argument when a pixel lies outside the palette.
std::vector<std::uint8_t> EncodeBmp(const Image& image, const Palette& palette);

// An icon file of 4-bit images (palette of up to 16 colours), each with its
// transparency mask, in the order given. Throws std::invalid_argument when an
// image is larger than 256 pixels, its mask has the wrong size, or a pixel
// lies outside the palette.
std::vector<std::uint8_t> EncodeIco(const std::vector<IconImage>& images, const Palette& palette);

// An icon image read back: 0xAARRGGBB, row 0 at the top, alpha 0 where the
// mask lets the background show.
struct DecodedIcon {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

// Reads an icon file of palette images (1, 4 or 8 bits per pixel) with their
// masks; nullopt when anything in it is damaged or of another kind.
std::optional<std::vector<DecodedIcon>> DecodeIco(const std::vector<std::uint8_t>& bytes);

// The whole file; throws std::runtime_error naming the path when it fails.
std::vector<std::uint8_t> ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
