// Icons: LoadIconW finds an icon group and the images it lists, decodes each
// image (its colours and its transparency mask) into an ARGB surface and keeps
// them together as one icon of the platform; DestroyIcon frees them.
#include "platform/loader/ModuleInternal.h"
#include "platform/loader/ResourceBytes.h"
#include "platform/loader/ResourceFormats.h"
#include "platform/loader/WinBase.h"

#include <SDL_surface.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

const size_t INFO_HEADER_SIZE = 40; // BITMAPINFOHEADER
const DWORD COMPRESSION_RGB = 0;

// Where the parts of an icon image lie, all checked to be inside its bytes.
struct IconLayout {
    int width = 0;
    int height = 0; // of the icon: half the DIB's
    int bitCount = 0;
    const BYTE* palette = nullptr;
    DWORD colors = 0;
    const BYTE* bits = nullptr;
    size_t bitsStride = 0;
    const BYTE* mask = nullptr;
    size_t maskStride = 0;
};

bool ReadLayout(const BYTE* data, size_t size, IconLayout& out) {
    ByteReader dib(data, size);
    DWORD headerSize = 0, rawWidth = 0, rawHeight = 0, compression = 0, colorsUsed = 0;
    WORD planes = 0, bitCount = 0;
    if (!dib.Dword(0, headerSize) || !dib.Dword(4, rawWidth) || !dib.Dword(8, rawHeight) ||
        !dib.Word(12, planes) || !dib.Word(14, bitCount) || !dib.Dword(16, compression) ||
        !dib.Dword(32, colorsUsed))
        return false;
    LONG width = static_cast<LONG>(rawWidth);
    LONG doubledHeight = static_cast<LONG>(rawHeight);
    bool paletted = bitCount == 1 || bitCount == 4 || bitCount == 8;
    bool direct = bitCount == 16 || bitCount == 24 || bitCount == 32;
    // Icon images are stored bottom-up, so a negative height is damage here.
    if (headerSize < INFO_HEADER_SIZE || headerSize > size || width <= 0 || doubledHeight <= 0 ||
        doubledHeight % 2 != 0 || planes != 1 || compression != COMPRESSION_RGB ||
        !(paletted || direct))
        return false;
    if (paletted && colorsUsed > (1u << bitCount))
        return false;
    out.width = width;
    out.height = doubledHeight / 2;
    out.bitCount = bitCount;
    out.colors = paletted && colorsUsed == 0 ? 1u << bitCount : colorsUsed;
    out.bitsStride = (static_cast<size_t>(width) * bitCount + 31) / 32 * 4;
    out.maskStride = (static_cast<size_t>(width) + 31) / 32 * 4;
    // Sizes in 64 bits: a damaged header cannot wrap them around.
    std::uint64_t paletteBytes = std::uint64_t(out.colors) * 4;
    std::uint64_t need = std::uint64_t(headerSize) + paletteBytes +
                         std::uint64_t(out.bitsStride + out.maskStride) * std::uint64_t(out.height);
    if (need > size)
        return false;
    out.palette = data + headerSize;
    out.bits = out.palette + paletteBytes;
    out.mask = out.bits + out.bitsStride * out.height;
    return true;
}

// The colour of one pixel as 0xAARRGGBB, alpha as the image stores it.
DWORD PixelColor(const IconLayout& l, const BYTE* row, int x) {
    auto rgb = [](DWORD r, DWORD g, DWORD b) { return (r << 16) | (g << 8) | b; };
    switch (l.bitCount) {
    case 1:
    case 4:
    case 8: {
        size_t bit = static_cast<size_t>(x) * l.bitCount;
        DWORD index = (row[bit / 8] >> (8 - l.bitCount - bit % 8)) & ((1u << l.bitCount) - 1);
        // An index past the palette is damage that cannot lead outside it: black.
        if (index >= l.colors)
            return 0;
        const BYTE* c = l.palette + index * 4;
        return rgb(c[2], c[1], c[0]);
    }
    case 16: {
        DWORD v = row[x * 2] | (row[x * 2 + 1] << 8);
        auto five = [](DWORD c) { return (c << 3) | (c >> 2); };
        return rgb(five((v >> 10) & 31), five((v >> 5) & 31), five(v & 31));
    }
    case 24: {
        const BYTE* c = row + x * 3;
        return rgb(c[2], c[1], c[0]);
    }
    default: {
        const BYTE* c = row + x * 4;
        return (DWORD(c[3]) << 24) | rgb(c[2], c[1], c[0]);
    }
    }
}

// A 32-bpp image whose alpha is not all zero carries its own transparency.
bool HasOwnAlpha(const IconLayout& l) {
    if (l.bitCount != 32)
        return false;
    for (int y = 0; y < l.height; ++y)
        for (int x = 0; x < l.width; ++x)
            if (l.bits[y * l.bitsStride + x * 4 + 3] != 0)
                return true;
    return false;
}

const Icon* FindIcon(HICON icon) {
    return PlatModules().icons.Find(icon);
}

} // namespace

SDL_Surface* PlatDecodeIconImage(const BYTE* data, size_t size) {
    IconLayout l;
    if (!ReadLayout(data, size, l))
        return nullptr;
    PlatSurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, l.width, l.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface)
        return nullptr;
    bool ownAlpha = HasOwnAlpha(l);
    for (int y = 0; y < l.height; ++y) {
        // Rows are stored bottom-up.
        size_t stored = static_cast<size_t>(l.height - 1 - y);
        const BYTE* bits = l.bits + stored * l.bitsStride;
        const BYTE* mask = l.mask + stored * l.maskStride;
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                              static_cast<size_t>(y) * surface->pitch);
        for (int x = 0; x < l.width; ++x) {
            DWORD color = PixelColor(l, bits, x);
            bool masked = (mask[x / 8] >> (7 - x % 8)) & 1;
            if (ownAlpha)
                out[x] = color;
            else
                out[x] = masked ? 0 : (color & 0x00FFFFFF) | 0xFF000000;
        }
    }
    return surface.release();
}

SDL_Surface* PlatIconImage(HICON icon, int size) {
    const Icon* found = FindIcon(icon);
    if (!found)
        return nullptr;
    SDL_Surface* best = nullptr;
    int bestDistance = 0;
    for (const PlatSurfacePtr& owned : found->images) {
        SDL_Surface* image = owned.get();
        int distance = std::abs(image->w - size) + std::abs(image->h - size);
        // Between two as close, the larger: shrinking looks better than enlarging.
        if (!best || distance < bestDistance || (distance == bestDistance && image->w > best->w)) {
            best = image;
            bestDistance = distance;
        }
    }
    return best;
}

HICON LoadIconW(HINSTANCE instance, LPCWSTR name) {
    const ResourceEntry* group = PlatFindResource(instance, RT_GROUP_ICON, name);
    std::vector<IconGroupEntry> entries;
    if (!group || !ParseIconGroup(group->data, group->size, entries) || entries.empty())
        return nullptr;
    std::vector<PlatSurfacePtr> images;
    for (const IconGroupEntry& entry : entries) {
        const ResourceEntry* image = PlatFindResource(instance, RT_ICON, MAKEINTRESOURCE(entry.id));
        PlatSurfacePtr surface(image ? PlatDecodeIconImage(image->data, image->size) : nullptr);
        if (!surface)
            return nullptr;
        images.push_back(std::move(surface));
    }
    return PlatModules().icons.Add(Icon{std::move(images)});
}

BOOL DestroyIcon(HICON icon) {
    return PlatModules().icons.Remove(icon) ? TRUE : FALSE;
}
