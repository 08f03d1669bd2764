// cardfaces: draws every picture of a card library at one size from that
// size's glyphs, as card01.bmp .. card52.bmp, card79.bmp and card80.bmp.
//
//   cardfaces <glyphs.txt> <output folder>
#include "tools/CardFace.h"

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: cardfaces <glyphs.txt> <output folder>\n");
        return 2;
    }
    try {
        CardPainter painter(ArtFile::Load(argv[1]));
        for (int number : CardPictureNumbers()) {
            char name[16];
            std::snprintf(name, sizeof name, "card%02d.bmp", number);
            WriteFileBytes(std::string(argv[2]) + "/" + name,
                           EncodeBmp(painter.Draw(number), CardPalette()));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cardfaces: %s\n", e.what());
        return 1;
    }
    return 0;
}
