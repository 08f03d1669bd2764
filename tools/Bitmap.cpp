// Bitmap and icon files: a BITMAPINFOHEADER, the palette as RGBQUADs, then
// rows from the bottom up, each padded to 4 bytes. An icon image is the same
// header with the height doubled, its colour rows, then its 1-bit mask rows.
#include "tools/Bitmap.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {
// Writes 4-bit and 8-bit bitmaps and 4-bit icons from palette-index images, and reads icons of 1,
// 4 or 8 bits back into ARGB pixels. The encoders check the indices first, then pack the rows, and
// only then write headers, because the headers hold sizes and offsets that depend on the packed
// data. Decoding goes through a ByteReader that checks each offset, and bad input gives an empty
// result, while the encoders and the file helpers throw. Multi-byte values are little-endian in
// both directions, whatever the machine's own order.
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kIconDirSize = 6;
constexpr std::uint32_t kIconEntrySize = 16;

class ByteWriter {
public:
    void U8(std::uint32_t v) { m_bytes.push_back(static_cast<std::uint8_t>(v)); }
    // The cast in U8 drops the higher bits, so a value above 0xFFFF is cut to its low 16 bits
    // without an error.
    void U16(std::uint32_t v) {
        U8(v & 0xFF);
        U8(v >> 8);
    }
    void U32(std::uint32_t v) {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    void Append(const std::vector<std::uint8_t>& bytes) {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    }
    // Moves the bytes out, so the writer is done with after this call.
    std::vector<std::uint8_t> Take() { return std::move(m_bytes); }

private:
    std::vector<std::uint8_t> m_bytes;
};

// Rounds a row up to whole 32-bit units: 9 pixels at 4 bits are 36 bits, (36 + 31) / 32 is 2
// units, so 8 bytes.
std::uint32_t RowBytes(int width, int bitsPerPixel) {
    return (static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(bitsPerPixel) + 31) /
           32 * 4;
}

// PackRows relies on this having passed: an index too big for its bits would spill into the
// neighbouring pixel or be cut off.
void CheckIndices(const Image& image, size_t colours) {
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            if (image.At(x, y) >= colours)
                throw std::invalid_argument("pixel (" + std::to_string(x) + ", " +
                                            std::to_string(y) + ") lies outside the palette");
        }
    }
}

// The colour rows, bottom row first; pixels at the lower bits' end of a byte
// are the right-hand ones. `black` replaces pixels marked in `transparent`.
std::vector<std::uint8_t> PackRows(const Image& image, int bitsPerPixel,
                                   const std::vector<bool>* transparent, std::uint8_t black) {
    std::uint32_t rowBytes = RowBytes(image.Width(), bitsPerPixel);
    std::vector<std::uint8_t> rows(rowBytes * static_cast<std::uint32_t>(image.Height()), 0);
    int perByte = 8 / bitsPerPixel;
    for (int y = 0; y < image.Height(); ++y) {
        // Row 0 of the image is the top one and goes last in the buffer.
        std::uint8_t* row =
            rows.data() + rowBytes * static_cast<std::uint32_t>(image.Height() - 1 - y);
        for (int x = 0; x < image.Width(); ++x) {
            std::uint8_t index = image.At(x, y);
            if (transparent && (*transparent)[static_cast<size_t>(y * image.Width() + x)])
                index = black;
            // The leftmost pixel takes the highest bits. At 4 bits, x = 0 gives shift 4 and x = 1
            // gives shift 0; at 8 bits the shift is 0 throughout. The buffer starts as zeros, so
            // OR is enough and the padding stays zero.
            int shift = 8 - bitsPerPixel * (x % perByte + 1);
            row[x / perByte] |= static_cast<std::uint8_t>(index << shift);
        }
    }
    return rows;
}

// A set bit means a clear pixel. The leftmost pixel is the top bit: x = 10 sets 0x20 in the row's
// second byte.
std::vector<std::uint8_t> PackMask(int width, int height, const std::vector<bool>& transparent) {
    std::uint32_t rowBytes = RowBytes(width, 1);
    std::vector<std::uint8_t> rows(rowBytes * static_cast<std::uint32_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = rows.data() + rowBytes * static_cast<std::uint32_t>(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            if (transparent[static_cast<size_t>(y * width + x)])
                row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        }
    }
    return rows;
}

// Writes exactly kInfoHeaderSize bytes, which the offsets in EncodeBmp count on. For an icon the
// caller passes the doubled height. A `coloursUsed` of 0 stands for the full palette of the bit
// depth.
void PutInfoHeader(ByteWriter& out, int width, int height, int bitsPerPixel,
                   std::uint32_t imageBytes, std::uint32_t coloursUsed) {
    out.U32(kInfoHeaderSize);
    out.U32(static_cast<std::uint32_t>(width));
    out.U32(static_cast<std::uint32_t>(height));
    out.U16(1); // planes
    out.U16(static_cast<std::uint32_t>(bitsPerPixel));
    out.U32(0); // no compression
    out.U32(imageBytes);
    out.U32(0); // no preferred resolution
    out.U32(0);
    out.U32(coloursUsed);
    out.U32(0); // all colours matter
}

void PutPalette(ByteWriter& out, const Palette& palette, size_t entries) {
    for (size_t i = 0; i < entries; ++i) {
        // Entries past the palette's end are filled up with Rgb{}, the value EncodeIco looks for
        // as black.
        Rgb rgb = i < palette.size() ? palette[i].rgb : Rgb{};
        out.U8(rgb.b);
        out.U8(rgb.g);
        out.U8(rgb.r);
        out.U8(0);
    }
}

// Reads little-endian values at checked offsets; any read past the end
// clears ok() and yields 0.
class ByteReader {
public:
    explicit ByteReader(const std::vector<std::uint8_t>& bytes) : m_bytes(bytes) {}

    bool Has(std::uint64_t offset, std::uint64_t count) const {
        // Subtracting, rather than adding offset and count, keeps a huge count from wrapping round
        // and passing the test.
        return offset <= m_bytes.size() && count <= m_bytes.size() - offset;
    }
    std::uint32_t U8(std::uint64_t offset) { return Has(offset, 1) ? m_bytes[offset] : Miss(); }
    std::uint32_t U16(std::uint64_t offset) { return U8(offset) | U8(offset + 1) << 8; }
    std::uint32_t U32(std::uint64_t offset) { return U16(offset) | U16(offset + 2) << 16; }
    bool ok() const { return m_ok; }

private:
    std::uint32_t Miss() {
        m_ok = false;
        return 0;
    }

    const std::vector<std::uint8_t>& m_bytes;
    // Stays false after the first miss, so a caller can read several fields and test ok() once.
    bool m_ok = true;
};

// One image of an icon file, from `offset` for `size` bytes.
std::optional<DecodedIcon> DecodeIconImage(ByteReader& in, std::uint64_t offset,
                                           std::uint64_t size) {
    std::uint32_t headerSize = in.U32(offset);
    std::int32_t width = static_cast<std::int32_t>(in.U32(offset + 4));
    // Read as signed, so a negative height, which in a bitmap means rows from the top down, fails
    // the range test below.
    std::int32_t doubledHeight = static_cast<std::int32_t>(in.U32(offset + 8));
    std::uint32_t planes = in.U16(offset + 12);
    std::uint32_t bits = in.U16(offset + 14);
    std::uint32_t compression = in.U32(offset + 16);
    std::uint32_t used = in.U32(offset + 32);
    if (!in.ok() || headerSize < kInfoHeaderSize || headerSize > size || width < 1 || width > 256 ||
        doubledHeight < 2 || doubledHeight > 512 || doubledHeight % 2 != 0 || planes != 1 ||
        (bits != 1 && bits != 4 && bits != 8) || compression != 0)
        return std::nullopt;
    // The bit depth is known to be 1, 4 or 8 by now, so the shift here and the division 8 / bits
    // further down are well defined.
    std::uint32_t maxColours = 1u << bits;
    std::uint32_t colours = used == 0 ? maxColours : used;
    if (colours > maxColours)
        return std::nullopt;

    int height = doubledHeight / 2;
    // The parts follow one another without gaps. A 16 by 16 image at 4 bits with a 40-byte header
    // has its palette at 40, colours at 104 and mask at 232, and ends at 296, all counted from
    // `offset`. The 64-bit sums can't wrap.
    std::uint64_t paletteAt = offset + headerSize;
    std::uint64_t colourAt = paletteAt + 4ull * colours;
    std::uint64_t colourRow = RowBytes(width, static_cast<int>(bits));
    std::uint64_t maskAt = colourAt + colourRow * static_cast<std::uint64_t>(height);
    std::uint64_t maskRow = RowBytes(width, 1);
    std::uint64_t end = maskAt + maskRow * static_cast<std::uint64_t>(height);
    // The image has to fit both the size its directory entry gives and the file itself. This comes
    // before the pixels are allocated and covers the reads in the loop below.
    if (end - offset > size || !in.Has(offset, end - offset))
        return std::nullopt;

    DecodedIcon icon;
    icon.width = width;
    icon.height = height;
    icon.argb.resize(static_cast<size_t>(width * height));
    std::uint32_t perByte = 8 / bits;
    for (int y = 0; y < height; ++y) {
        std::uint64_t row = colourAt + colourRow * static_cast<std::uint64_t>(height - 1 - y);
        std::uint64_t mask = maskAt + maskRow * static_cast<std::uint64_t>(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            std::uint32_t ux = static_cast<std::uint32_t>(x);
            std::uint32_t shift = 8 - bits * (ux % perByte + 1);
            std::uint32_t index = (in.U8(row + ux / perByte) >> shift) & (maxColours - 1);
            // Possible when the header names fewer colours than the bits can hold; the entry would
            // then lie in the pixel data.
            if (index >= colours)
                return std::nullopt;
            std::uint64_t entry = paletteAt + 4ull * index;
            std::uint32_t rgb = in.U8(entry + 2) << 16 | in.U8(entry + 1) << 8 | in.U8(entry);
            bool clear = (in.U8(mask + ux / 8) >> (7 - ux % 8)) & 1;
            // The | binds tighter than the ?:, so a clear pixel is 0 altogether and an opaque one
            // gets full alpha over its colour.
            icon.argb[static_cast<size_t>(y * width + x)] = clear ? 0 : 0xFF000000u | rgb;
        }
    }
    return in.ok() ? std::optional<DecodedIcon>(std::move(icon)) : std::nullopt;
}
} // namespace

const Palette& StandardPalette() {
    // Pixels are stored as positions in this list, so reordering it changes what existing indices
    // mean. With 16 entries it fits the 4-bit formats, and it holds the black that EncodeIco asks
    // for.
    static const Palette palette = {
        {"black", {0, 0, 0}},       {"darkred", {128, 0, 0}},    {"darkgreen", {0, 128, 0}},
        {"olive", {128, 128, 0}},   {"navy", {0, 0, 128}},       {"purple", {128, 0, 128}},
        {"teal", {0, 128, 128}},    {"silver", {192, 192, 192}}, {"grey", {128, 128, 128}},
        {"red", {255, 0, 0}},       {"lime", {0, 255, 0}},       {"yellow", {255, 255, 0}},
        {"blue", {0, 0, 255}},      {"fuchsia", {255, 0, 255}},  {"aqua", {0, 255, 255}},
        {"white", {255, 255, 255}},
    };
    return palette;
}

std::optional<std::uint8_t> FindColour(const Palette& palette, std::string_view name) {
    // The limit of 256 keeps the position within a byte. The name must match exactly, case
    // included, and the first match wins.
    for (size_t i = 0; i < palette.size() && i < 256; ++i) {
        if (palette[i].name == name)
            return static_cast<std::uint8_t>(i);
    }
    return std::nullopt;
}

Image::Image(int width, int height, std::uint8_t fill) : m_width(width), m_height(height) {
    // The limit also keeps width * height in an int: 4096 * 4096 is 16777216.
    if (width < 1 || height < 1 || width > 4096 || height > 4096)
        throw std::invalid_argument("a picture is 1 to 4096 pixels on each side");
    m_pixels.assign(static_cast<size_t>(width * height), fill);
}

// Clips the rectangle to the image: x = -2 with width 5 fills columns 0 to 2. One that lies wholly
// outside, or has no width or height, draws nothing.
void Image::Fill(int x, int y, int width, int height, std::uint8_t index) {
    for (int row = std::max(y, 0); row < std::min(y + height, m_height); ++row) {
        for (int column = std::max(x, 0); column < std::min(x + width, m_width); ++column)
            Set(column, row, index);
    }
}

std::vector<std::uint8_t> EncodeBmp(const Image& image, const Palette& palette) {
    if (palette.empty() || palette.size() > 256)
        throw std::invalid_argument("a bitmap's palette holds 1 to 256 colours");
    CheckIndices(image, palette.size());
    // Up to 16 colours take half a byte per pixel, 17 or more a whole one.
    int bits = palette.size() <= 16 ? 4 : 8;
    std::vector<std::uint8_t> rows = PackRows(image, bits, nullptr, 0);
    auto paletteBytes = static_cast<std::uint32_t>(4 * palette.size());
    // With 16 colours the pixels start at 14 + 40 + 64 = 118.
    std::uint32_t pixelsAt = kFileHeaderSize + kInfoHeaderSize + paletteBytes;

    ByteWriter out;
    out.U8('B');
    out.U8('M');
    out.U32(pixelsAt + static_cast<std::uint32_t>(rows.size()));
    out.U32(0); // two reserved words
    out.U32(pixelsAt);
    PutInfoHeader(out, image.Width(), image.Height(), bits, static_cast<std::uint32_t>(rows.size()),
                  static_cast<std::uint32_t>(palette.size()));
    PutPalette(out, palette, palette.size());
    out.Append(rows);
    return out.Take();
}

std::vector<std::uint8_t> EncodeIco(const std::vector<IconImage>& images, const Palette& palette) {
    if (images.empty() || images.size() > 0xFFFF)
        throw std::invalid_argument("an icon holds 1 to 65535 images");
    if (palette.empty() || palette.size() > 16)
        throw std::invalid_argument("an icon's palette holds 1 to 16 colours");
    // Clear pixels are stored as black because icons are drawn by masking the screen and then
    // XORing the colours in; any other colour would tint what shows through.
    std::optional<std::uint8_t> black;
    for (size_t i = 0; i < palette.size() && !black; ++i) {
        if (palette[i].rgb == Rgb{})
            black = static_cast<std::uint8_t>(i);
    }
    if (!black)
        throw std::invalid_argument("an icon's palette needs black for its clear pixels");

    // The bodies are built before the directory, which has to give each one's size and offset.
    std::vector<std::vector<std::uint8_t>> bodies;
    for (const IconImage& icon : images) {
        const Image& image = icon.image;
        if (image.Width() > 256 || image.Height() > 256)
            throw std::invalid_argument("an icon image is at most 256 pixels on each side");
        if (icon.transparent.size() != static_cast<size_t>(image.Width() * image.Height()))
            throw std::invalid_argument("an icon image's mask must match its size");
        CheckIndices(image, palette.size());
        std::vector<std::uint8_t> colours = PackRows(image, 4, &icon.transparent, *black);
        std::vector<std::uint8_t> mask = PackMask(image.Width(), image.Height(), icon.transparent);
        ByteWriter body;
        PutInfoHeader(body, image.Width(), 2 * image.Height(), 4,
                      static_cast<std::uint32_t>(colours.size() + mask.size()), 0);
        // The header above gives 0 colours used, so a reader expects all 16 entries, however short
        // the palette is.
        PutPalette(body, palette, 16);
        body.Append(colours);
        body.Append(mask);
        bodies.push_back(body.Take());
    }

    ByteWriter out;
    out.U16(0); // reserved
    out.U16(1); // an icon, not a cursor
    out.U16(static_cast<std::uint32_t>(images.size()));
    // The first body follows the whole directory: with two images it starts at 6 + 2 * 16 = 38.
    // The bodies are appended below in the same order as the entries, which keeps these offsets
    // true.
    auto offset = static_cast<std::uint32_t>(kIconDirSize + kIconEntrySize * images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        const Image& image = images[i].image;
        out.U8(static_cast<std::uint32_t>(image.Width()) & 0xFF); // 256 is written as 0
        out.U8(static_cast<std::uint32_t>(image.Height()) & 0xFF);
        out.U8(16); // colours
        out.U8(0);
        out.U16(1); // planes
        out.U16(4); // bits per pixel
        out.U32(static_cast<std::uint32_t>(bodies[i].size()));
        out.U32(offset);
        offset += static_cast<std::uint32_t>(bodies[i].size());
    }
    for (const std::vector<std::uint8_t>& body : bodies)
        out.Append(body);
    return out.Take();
}

// Gives all the images or none: one bad entry or image rejects the whole file. Sizes in pixels
// come from each image's own header, not from the directory.
std::optional<std::vector<DecodedIcon>> DecodeIco(const std::vector<std::uint8_t>& bytes) {
    ByteReader in(bytes);
    // Reading the count first proves that bytes 0 to 5 exist, so the two fields before it can be
    // read in the same test.
    std::uint32_t count = in.U16(4);
    if (!in.ok() || in.U16(0) != 0 || in.U16(2) != 1 || count == 0)
        return std::nullopt;
    std::vector<DecodedIcon> icons;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint64_t entry = kIconDirSize + kIconEntrySize * i;
        std::uint64_t size = in.U32(entry + 8);
        std::uint64_t offset = in.U32(entry + 12);
        if (!in.ok() || !in.Has(offset, size))
            return std::nullopt;
        std::optional<DecodedIcon> icon = DecodeIconImage(in, offset, size);
        if (!icon)
            return std::nullopt;
        icons.push_back(std::move(*icon));
    }
    return icons;
}

std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(path + ": can't be opened");
    // The extra brackets round the first iterator keep the line from being parsed as a function
    // declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (in.bad())
        throw std::runtime_error(path + ": can't be read");
    return bytes;
}

// Replaces what the file held; a write that fails midway can leave it cut short.
void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Tested once, after close, which flushes: a failed open, write or flush leaves the stream in
    // a failed state until here.
    if (!out)
        throw std::runtime_error(path + ": can't be written");
}
