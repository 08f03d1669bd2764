// Device-independent bitmaps as RT_BITMAP resources hold them: a header,
// colour masks or a colour table, then the rows of pixels, without the file
// header a .bmp file starts with. The layout is checked here against the
// bytes there are; SDL's BMP reader then decodes exactly those bytes.
#include "platform/loader/ResourceBytes.h"
#include "platform/loader/Resources.h"

#include <SDL_rwops.h>
#include <SDL_surface.h>

#include <algorithm>
#include <climits>
#include <new>
#include <vector>

namespace {
const DWORD CORE_HEADER_LENGTH = 12; // BITMAPCOREHEADER
const DWORD INFO_HEADER_LENGTH = 40; // BITMAPINFOHEADER
const DWORD V2_HEADER_LENGTH = 52;   // the first to hold the colour masks itself
const DWORD V3_HEADER_LENGTH = 56;
const DWORD V4_HEADER_LENGTH = 108;
const DWORD V5_HEADER_LENGTH = 124;
const size_t FILE_HEADER_LENGTH = 14;
const DWORD COMPRESSION_RGB = 0;
const DWORD COMPRESSION_BITFIELDS = 3;
// Far beyond any picture of the game; keeps a damaged header from asking for gigabytes.
const std::uint64_t MAX_PIXELS = std::uint64_t(1) << 24;

bool IsHeaderLength(DWORD length) {
    return length == CORE_HEADER_LENGTH || length == INFO_HEADER_LENGTH ||
           length == V2_HEADER_LENGTH || length == V3_HEADER_LENGTH || length == V4_HEADER_LENGTH ||
           length == V5_HEADER_LENGTH;
}

bool IsBitCount(WORD bits, bool core) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 24 ||
           (!core && (bits == 16 || bits == 32));
}

// Red, green and blue masks: each set, none overlapping, all within a pixel.
bool AreMasks(const ByteReader& dib, size_t at, WORD bitCount) {
    DWORD all = 0;
    for (size_t i = 0; i < 3; ++i) {
        DWORD mask = 0;
        if (!dib.Dword(at + 4 * i, mask) || mask == 0 || (mask & all) != 0)
            return false;
        all |= mask;
    }
    return bitCount == 32 || (all >> bitCount) == 0;
}

// How many bytes the bitmap takes, header to last row, and where its pixels
// start; false when its header is not one we decode or its parts do not fit.
bool Measure(const ByteReader& dib, std::uint64_t& length, std::uint64_t& bitsOffset) {
    DWORD headerLength = 0;
    if (!dib.Dword(0, headerLength) || !IsHeaderLength(headerLength) || !dib.Has(0, headerLength))
        return false;
    bool core = headerLength == CORE_HEADER_LENGTH;
    std::int64_t width, height;
    WORD planes = 0, bitCount = 0;
    DWORD compression = COMPRESSION_RGB, colorsUsed = 0;
    if (core) {
        WORD w = 0, h = 0;
        dib.Word(4, w);
        dib.Word(6, h);
        dib.Word(8, planes);
        dib.Word(10, bitCount);
        width = w;
        height = h;
    } else {
        DWORD w = 0, h = 0;
        dib.Dword(4, w);
        dib.Dword(8, h);
        dib.Word(12, planes);
        dib.Word(14, bitCount);
        dib.Dword(16, compression);
        dib.Dword(32, colorsUsed);
        width = static_cast<std::int32_t>(w);
        height = static_cast<std::int32_t>(h); // negative: the rows run top down
    }
    if (height < 0)
        height = -height;
    if (width <= 0 || height == 0 || planes != 1 || !IsBitCount(bitCount, core) ||
        std::uint64_t(width) * std::uint64_t(height) > MAX_PIXELS)
        return false;

    std::uint64_t offset = headerLength;
    if (compression == COMPRESSION_BITFIELDS) {
        if (bitCount != 16 && bitCount != 32)
            return false;
        // Right after the info header's fields: past a plain info header, or
        // inside a later one.
        if (!AreMasks(dib, INFO_HEADER_LENGTH, bitCount))
            return false;
        if (headerLength == INFO_HEADER_LENGTH)
            offset += 12;
    } else if (compression != COMPRESSION_RGB) {
        return false;
    }

    std::uint64_t colors = colorsUsed;
    if (bitCount <= 8) {
        std::uint64_t most = std::uint64_t(1) << bitCount;
        if (colors > most)
            return false;
        if (colors == 0)
            colors = most;
    }
    offset += colors * (core ? 3 : 4);
    std::uint64_t stride = (std::uint64_t(width) * bitCount + 31) / 32 * 4;
    bitsOffset = offset;
    length = offset + stride * std::uint64_t(height);
    return length <= dib.Size();
}
// A 16-bit picture in 32 bits, each channel's bits spread over its whole byte
// as Win32 does: SDL's own 5-6-5 conversion leaves full green at 254. Takes
// the surface.
SDL_Surface* Widen(SDL_Surface* narrow) {
    SDL_Surface* wide =
        SDL_CreateRGBSurfaceWithFormat(0, narrow->w, narrow->h, 32, SDL_PIXELFORMAT_XRGB8888);
    if (wide) {
        for (int y = 0; y < narrow->h; ++y) {
            const auto* from = reinterpret_cast<const Uint16*>(
                static_cast<const BYTE*>(narrow->pixels) + y * narrow->pitch);
            auto* to =
                reinterpret_cast<Uint32*>(static_cast<BYTE*>(wide->pixels) + y * wide->pitch);
            for (int x = 0; x < narrow->w; ++x) {
                Uint8 r, g, b;
                SDL_GetRGB(from[x], narrow->format, &r, &g, &b);
                to[x] = SDL_MapRGB(wide->format, r, g, b);
            }
        }
    }
    SDL_FreeSurface(narrow);
    return wide;
}
} // namespace

SDL_Surface* PlatDecodeDib(const BYTE* data, size_t size) {
    ByteReader dib(data, size);
    std::uint64_t length, bitsOffset;
    if (!Measure(dib, length, bitsOffset) || length > INT_MAX - FILE_HEADER_LENGTH)
        return nullptr;
    try {
        // The file header SDL's reader expects, then the bitmap's own bytes.
        std::vector<BYTE> file(FILE_HEADER_LENGTH + length);
        auto put32 = [&file](size_t at, std::uint64_t value) {
            for (size_t i = 0; i < 4; ++i)
                file[at + i] = static_cast<BYTE>(value >> (8 * i));
        };
        file[0] = 'B';
        file[1] = 'M';
        put32(2, file.size());
        put32(10, FILE_HEADER_LENGTH + bitsOffset);
        std::copy(data, data + length, file.begin() + FILE_HEADER_LENGTH);
        SDL_RWops* stream = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
        SDL_Surface* surface = stream ? SDL_LoadBMP_RW(stream, 1) : nullptr;
        return surface && surface->format->BitsPerPixel == 16 ? Widen(surface) : surface;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
