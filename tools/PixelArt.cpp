// pixelart: turns a pixel-art text file (ArtFile.h) into the bitmap or icon
// the resource script names, in the handheld's standard 16 colours.
//
//   pixelart <source.txt> <picture.bmp>   the file's one picture
//   pixelart <source.txt> <icon.ico> [picture...]
//                                         the pictures named, in that order,
//                                         as the icon's images (every picture,
//                                         in file order, when none is named);
//                                         the colour name "transparent" marks
//                                         the clear pixels
#include "tools/ArtFile.h"
#include "tools/Bitmap.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {
constexpr const char* kClear = "transparent";

bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The picture in palette indices; clear pixels, where `transparent` is
// given, are marked there and left black.
Image ToImage(const ArtFile& art, const ArtPicture& picture, std::vector<bool>* transparent) {
    Image image(picture.width, picture.height);
    if (transparent)
        transparent->assign(static_cast<size_t>(picture.width * picture.height), false);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::string& name = art.ColourOf(picture.At(x, y));
            if (transparent && name == kClear) {
                (*transparent)[static_cast<size_t>(y * picture.width + x)] = true;
                continue;
            }
            std::optional<std::uint8_t> index = FindColour(StandardPalette(), name);
            if (!index)
                throw ArtError(art.Source() + ":" + std::to_string(picture.line) + ": '" + name +
                               "' is not one of the 16 standard colours" +
                               (transparent ? "" : " (a bitmap has no clear pixels)"));
            image.Set(x, y, *index);
        }
    }
    return image;
}

std::vector<std::uint8_t> MakeBmp(const ArtFile& art) {
    if (art.Pictures().size() != 1)
        throw ArtError(art.Source() + ": a bitmap's source holds exactly one picture");
    return EncodeBmp(ToImage(art, art.Pictures().front(), nullptr), StandardPalette());
}

std::vector<std::uint8_t> MakeIco(const ArtFile& art, const std::vector<std::string>& names) {
    std::vector<const ArtPicture*> chosen;
    for (const std::string& name : names)
        chosen.push_back(&art.Picture(name));
    if (names.empty()) {
        for (const ArtPicture& picture : art.Pictures())
            chosen.push_back(&picture);
    }
    if (chosen.empty())
        throw ArtError(art.Source() + ": an icon's source holds at least one picture");
    std::vector<IconImage> images;
    for (const ArtPicture* picture : chosen) {
        std::vector<bool> transparent;
        Image image = ToImage(art, *picture, &transparent);
        images.push_back({std::move(image), std::move(transparent)});
    }
    return EncodeIco(images, StandardPalette());
}
} // namespace

int main(int argc, char** argv) {
    std::string output = argc >= 3 ? argv[2] : "";
    bool icon = EndsWith(output, ".ico");
    if (argc < 3 || (argc > 3 && !icon)) {
        std::fprintf(stderr, "usage: pixelart <source.txt> <output.bmp>\n"
                             "       pixelart <source.txt> <output.ico> [picture...]\n");
        return 2;
    }
    try {
        ArtFile art = ArtFile::Load(argv[1]);
        if (icon)
            WriteFileBytes(output, MakeIco(art, std::vector<std::string>(argv + 3, argv + argc)));
        else if (EndsWith(output, ".bmp"))
            WriteFileBytes(output, MakeBmp(art));
        else
            throw ArtError(output + ": the output is a .bmp or an .ico");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pixelart: %s\n", e.what());
        std::remove(output.c_str());
        return 1;
    }
    return 0;
}
