// Writes small valid inputs for the resource fuzzers into <folder>/res,
// <folder>/pe and <folder>/dib: a .res and PE32 and PE32+ libraries holding
// names, numbers, languages and bitmaps, and a bitmap of each kind we decode.
#include "tests/platform/ResourceImages.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace resimg;

bool Write(const std::filesystem::path& path, const std::vector<BYTE>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: fuzz_seeds <folder>\n", stderr);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const DibFormat formats[] = {
        {1},
        {4},
        {8},
        {16},
        {16, Layout::Bitfields, 40, {0xF800, 0x07E0, 0x001F}},
        {24},
        {32},
        {32, Layout::Bitfields, 124, {0xFF0000, 0xFF00, 0xFF}},
        {8, Layout::Core, 12},
    };
    std::vector<Resource> resources = {
        {10, 1, 1033, {1, 2, 3}},
        {u"TYPE", u"NAME", 0, {4}},
        {6, 1, 1031, {5, 6}},
    };
    bool ok = true;
    int n = 0;
    for (const DibFormat& format : formats) {
        Dib dib = PatternDib(format, 5, n % 2 ? -3 : 3);
        ok &= Write(folder / "dib" / ("dib" + std::to_string(++n)), dib.bytes);
        resources.push_back({2, n, 1033, dib.bytes});
    }
    ok &= Write(folder / "res" / "sample.res", ResFile(resources));
    ok &= Write(folder / "pe" / "pe32.dll", PeFile(resources, {MACHINE_ARMNT, false}).bytes);
    ok &= Write(folder / "pe" / "pe32plus.dll", PeFile(resources, {MACHINE_AMD64, true}).bytes);
    if (!ok) {
        std::fputs("cannot write the seeds\n", stderr);
        return 1;
    }
    return 0;
}
