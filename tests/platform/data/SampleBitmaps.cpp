// Draws the sample resource script's pictures as .bmp files into the folder
// named on the command line, for llvm-rc to compile.
#include "tests/platform/data/SamplePictures.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: sample_bitmaps <folder>\n", stderr);
        return 2;
    }
    for (const SamplePicture& picture : SAMPLE_PICTURES) {
        std::vector<BYTE> bytes =
            resimg::BmpFile(resimg::PatternDib(picture.format, picture.width, picture.height));
        std::string path = std::string(argv[1]) + "/" + picture.file;
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
