// Writes the art's pictures as SVG: the pixels of one kind covered by as few
// rectangles as rows of equal runs allow, each rectangle a subpath.
#include "tools/IconSvg.h"

#include "tools/Bitmap.h"

#include <cstdio>
#include <functional>
#include <map>
#include <vector>

namespace {
constexpr const char* kClear = "transparent";
// GNOME's symbolic icons are drawn in this dark grey, which themes replace.
constexpr const char* kSymbolicInk = "#2e3436";

struct Rect {
    int x, y, w, h;
};

// Rectangles covering exactly the pixels `wanted` picks: each row's runs, a
// run continuing the rectangle above it where that ended in the same columns.
std::vector<Rect> Cover(const ArtPicture& picture, const std::function<bool(char)>& wanted) {
    std::vector<Rect> rects;
    std::map<std::pair<int, int>, size_t> open; // (x, width) -> rectangle reaching this row
    for (int y = 0; y < picture.height; ++y) {
        std::map<std::pair<int, int>, size_t> next;
        for (int x = 0; x < picture.width;) {
            if (!wanted(picture.At(x, y))) {
                ++x;
                continue;
            }
            int start = x;
            while (x < picture.width && wanted(picture.At(x, y)))
                ++x;
            std::pair<int, int> run{start, x - start};
            auto above = open.find(run);
            if (above != open.end()) {
                ++rects[above->second].h;
                next[run] = above->second;
            } else {
                next[run] = rects.size();
                rects.push_back({start, y, x - start, 1});
            }
        }
        open = std::move(next);
    }
    return rects;
}

std::string PathData(const std::vector<Rect>& rects) {
    std::string data;
    for (const Rect& r : rects) {
        data += "M" + std::to_string(r.x) + " " + std::to_string(r.y) + "h" + std::to_string(r.w) +
                "v" + std::to_string(r.h) + "h-" + std::to_string(r.w) + "z";
    }
    return data;
}

std::string Path(const std::string& fill, const std::vector<Rect>& rects) {
    return "  <path fill=\"" + fill + "\" d=\"" + PathData(rects) + "\"/>\n";
}

const Rgb& Colour(const ArtFile& art, const ArtPicture& picture, char c) {
    const std::string& name = art.ColourOf(c);
    std::optional<std::uint8_t> index = FindColour(StandardPalette(), name);
    if (!index)
        throw ArtError(art.Source() + ":" + std::to_string(picture.line) + ": '" + name +
                       "' is not one of the 16 standard colours");
    return StandardPalette()[*index].rgb;
}

std::string Hex(const Rgb& rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb.r, rgb.g, rgb.b);
    return text;
}

std::string Document(const ArtPicture& picture, const std::string& paths) {
    std::string side = std::to_string(picture.width);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           side + "\" height=\"" + side + "\" viewBox=\"0 0 " + side + " " + side + "\">\n" +
           paths + "</svg>\n";
}

// The largest (or smallest) square picture of the art.
const ArtPicture& SquarePicture(const ArtFile& art, bool largest) {
    const ArtPicture* chosen = nullptr;
    for (const ArtPicture& picture : art.Pictures()) {
        if (picture.width != picture.height)
            continue;
        if (!chosen || (largest ? picture.width > chosen->width : picture.width < chosen->width))
            chosen = &picture;
    }
    if (!chosen)
        throw ArtError(art.Source() + ": no square picture to draw an icon from");
    return *chosen;
}
} // namespace

std::string ScalableIconSvg(const ArtFile& art) {
    const ArtPicture& picture = SquarePicture(art, true);
    auto opaque = [&](char c) { return art.ColourOf(c) != kClear; };
    auto clearAt = [&](int x, int y) {
        return x < 0 || y < 0 || x >= picture.width || y >= picture.height ||
               !opaque(picture.At(x, y));
    };
    // The colours in the order they first appear, and how many pixels of
    // each lie on the silhouette's edge.
    std::vector<char> colours;
    std::map<char, int> onEdge;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            char c = picture.At(x, y);
            if (!opaque(c))
                continue;
            if (!onEdge.count(c))
                colours.push_back(c);
            bool edge =
                clearAt(x - 1, y) || clearAt(x + 1, y) || clearAt(x, y - 1) || clearAt(x, y + 1);
            onEdge[c] += edge ? 1 : 0;
        }
    }
    if (colours.empty())
        throw ArtError(art.Source() + ":" + std::to_string(picture.line) + ": '" + picture.name +
                       "' has no pixel to draw");
    char outline = colours.front();
    for (char c : colours) {
        if (onEdge[c] > onEdge[outline])
            outline = c;
    }
    std::string paths = Path(Hex(Colour(art, picture, outline)), Cover(picture, opaque));
    for (char c : colours) {
        if (c != outline)
            paths +=
                Path(Hex(Colour(art, picture, c)), Cover(picture, [c](char p) { return p == c; }));
    }
    return Document(picture, paths);
}

std::string SymbolicIconSvg(const ArtFile& art) {
    const ArtPicture& picture = SquarePicture(art, false);
    auto ink = [&](char c) {
        if (art.ColourOf(c) == kClear)
            return false;
        const Rgb& rgb = Colour(art, picture, c);
        // Luma in thousandths; grey, 128 in every channel, is 128000.
        return 299 * rgb.r + 587 * rgb.g + 114 * rgb.b <= 128000;
    };
    std::vector<Rect> rects = Cover(picture, ink);
    if (rects.empty())
        throw ArtError(art.Source() + ":" + std::to_string(picture.line) + ": '" + picture.name +
                       "' has no dark pixel for a symbolic icon");
    return Document(picture, Path(kSymbolicInk, rects));
}
