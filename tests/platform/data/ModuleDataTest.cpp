// Our readers on what the real tools make: llvm-readobj and our readers must
// list the same resources of the same sizes in the sample script compiled by
// llvm-rc, in the libraries lld-link made of it for three machines, in the
// program's resources and in the card libraries; this program's own module
// is the sample, linked in; and the pictures load, the cards at their sizes.
#include "platform/gdi/Gdi.h"
#include "platform/loader/ModuleInternal.h"
#include "tests/platform/GdiRecords.h"
#include "tests/platform/HeadlessPlatform.h"
#include "tests/platform/data/SamplePictures.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string SAMPLE_FOLDER = ZELVANE_SAMPLE_FOLDER;
const std::string CARD_FOLDER = ZELVANE_CARD_FOLDER;

std::vector<BYTE> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One resource as "type name language size", types and names as llvm-readobj
// gives them: a number as #n, a name as it is.
std::string Line(const std::string& type, const std::string& name, unsigned language,
                 unsigned long size) {
    return type + " " + name + " " + std::to_string(language) + " " + std::to_string(size);
}

std::string IdText(const ResId& id) {
    if (id.IsOrdinal())
        return "#" + std::to_string(id.ordinal);
    return std::string(id.name.begin(), id.name.end());
}

std::vector<std::string> OurListing(const std::vector<ResourceEntry>& entries) {
    std::vector<std::string> out;
    for (const ResourceEntry& e : entries)
        out.push_back(Line(IdText(e.type), IdText(e.name), e.language, e.size));
    std::sort(out.begin(), out.end());
    return out;
}

// A type or name as llvm-readobj prints it: "BITMAP (ID 2)", "(ID 1)" and
// "ID 241" are numbers, and so is "1" where the .res listing says "(int)".
std::string ReadobjId(const std::string& text, bool number) {
    static const std::regex known(R"(^(?:.* )?\(ID (\d+)\)$)");
    static const std::regex other(R"(^ID (\d+)$)");
    static const std::regex bare(R"(^(\d+)$)");
    std::smatch m;
    if (std::regex_match(text, m, known) || std::regex_match(text, m, other) ||
        (number && std::regex_match(text, m, bare)))
        return "#" + m[1].str();
    return text;
}

struct PipeCloser {
    void operator()(std::FILE* pipe) const { pclose(pipe); }
};

// What llvm-readobj lists: the tree of a PE image's resource directory, or
// the entries of a .res file, one line each.
std::vector<std::string> ReadobjListing(const std::string& path, bool pe) {
    std::string command = std::string("'") + ZELVANE_LLVM_READOBJ + "' " +
                          (pe ? "--coff-resources " : "") + "'" + path + "'";
    std::unique_ptr<std::FILE, PipeCloser> pipe(popen(command.c_str(), "r"));
    if (!pipe)
        return {};
    std::string text;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get()))
        text.append(buffer, n);

    static const std::regex peType(R"(^\s*Type: (.*) \[$)");
    static const std::regex peName(R"(^\s*Name: (.*) \[$)");
    static const std::regex peLanguage(R"(^\s*Language: \(ID (\d+)\) \[$)");
    static const std::regex peSize(R"(^\s*DataSize: (\d+)$)");
    static const std::regex resType(R"(^Resource type \((int|string)\): (.*)$)");
    static const std::regex resName(R"(^Resource name \((int|string)\): (.*)$)");
    static const std::regex resLanguage(R"(^Language ID: (\d+)$)");
    static const std::regex resSize(R"(^Data size: (\d+)$)");
    std::vector<std::string> out;
    std::string type, name;
    unsigned language = 0;
    std::istringstream lines(text);
    std::smatch m;
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_match(line, m, pe ? peType : resType)) {
            type = pe ? ReadobjId(m[1], false) : ReadobjId(m[2], m[1] == "int");
        } else if (std::regex_match(line, m, pe ? peName : resName)) {
            name = pe ? ReadobjId(m[1], false) : ReadobjId(m[2], m[1] == "int");
        } else if (std::regex_match(line, m, pe ? peLanguage : resLanguage)) {
            language = static_cast<unsigned>(std::stoul(m[1]));
        } else if (std::regex_match(line, m, pe ? peSize : resSize)) {
            out.push_back(Line(type, name, language, std::stoul(m[1])));
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

struct ToolFile {
    const char* what;
    std::string path;
    bool pe;
};

// Test names show the file.
void PrintTo(const ToolFile& f, std::ostream* out) {
    *out << f.path;
}

std::string SamplePath(const char* file) {
    return SAMPLE_FOLDER + "/" + file;
}

class ReadobjTest : public ::testing::TestWithParam<ToolFile> {};

TEST_P(ReadobjTest, AgreesWithOurReader) {
    const ToolFile& f = GetParam();
    std::vector<BYTE> bytes = ReadFile(f.path);
    ASSERT_FALSE(bytes.empty()) << f.path;
    std::vector<ResourceEntry> entries;
    ASSERT_TRUE(f.pe ? PlatReadPeResources(bytes.data(), bytes.size(), entries)
                     : PlatReadResFile(bytes.data(), bytes.size(), entries));
    std::vector<std::string> theirs = ReadobjListing(f.path, f.pe);
    ASSERT_FALSE(theirs.empty()) << "llvm-readobj listed nothing for " << f.path;
    EXPECT_EQ(OurListing(entries), theirs);
}

INSTANTIATE_TEST_SUITE_P(Sample, ReadobjTest,
                         ::testing::Values(ToolFile{"res", SamplePath("sample.res"), false},
                                           ToolFile{"arm", SamplePath("sample.arm.dll"), true},
                                           ToolFile{"x64", SamplePath("sample.x64.dll"), true},
                                           ToolFile{"x86", SamplePath("sample.x86.dll"), true}),
                         [](const auto& info) { return std::string(info.param.what); });

INSTANTIATE_TEST_SUITE_P(Program, ReadobjTest,
                         ::testing::Values(ToolFile{"res", ZELVANE_PROGRAM_RES, false},
                                           ToolFile{"dll", SamplePath("program.dll"), true}),
                         [](const auto& info) { return std::string(info.param.what); });

INSTANTIATE_TEST_SUITE_P(
    Cards, ReadobjTest,
    ::testing::Values(ToolFile{"pegcards", CARD_FOLDER + "/pegcards.dll", true},
                      ToolFile{"pegcards_96", CARD_FOLDER + "/pegcards.96.dll", true},
                      ToolFile{"pegcards_192", CARD_FOLDER + "/pegcards.192.dll", true}),
    [](const auto& info) { return std::string(info.param.what); });

// --- Through the platform ---------------------------------------------------------

LPCWSTR PictureId(const SamplePicture& p) {
    return p.name ? p.name : MAKEINTRESOURCE(p.id);
}

void ExpectSamplePicture(HMODULE module, const SamplePicture& p) {
    SCOPED_TRACE(p.file);
    HBITMAP bitmap = LoadBitmapW(module, PictureId(p));
    ASSERT_NE(bitmap, nullptr);
    SDL_Surface* surface = BitmapSurface(bitmap);
    int rows = p.height < 0 ? -p.height : p.height;
    ASSERT_EQ(surface->w, p.width);
    ASSERT_EQ(surface->h, rows);
    for (int y = 0; y < rows; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const BYTE*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < p.width; ++x) {
            resimg::Rgb want = resimg::PatternColor(p.format, x, y);
            resimg::Rgb got{BYTE(row[x] >> 16), BYTE(row[x] >> 8), BYTE(row[x])};
            ASSERT_TRUE(got == want) << "pixel " << x << "," << y;
        }
    }
    DeleteObject(bitmap);
}

TEST(ProgramModuleTest, IsTheLinkedInSample) {
    HeadlessPlatform platform;
    HMODULE program = GetModuleHandleW(nullptr);
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(OurListing(PlatModule(program)->resources),
              ReadobjListing(SamplePath("sample.res"), false));
    for (const SamplePicture& p : SAMPLE_PICTURES)
        ExpectSamplePicture(program, p);
    HRSRC data = FindResourceW(nullptr, MAKEINTRESOURCE(7), RT_RCDATA);
    ASSERT_NE(data, nullptr);
    // Numbers in RCDATA are words.
    ASSERT_EQ(SizeofResource(nullptr, data), 6u);
    const BYTE* bytes = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, data)));
    EXPECT_EQ(std::vector<BYTE>(bytes, bytes + 6), (std::vector<BYTE>{1, 0, 2, 0, 3, 0}));
}

TEST(SampleLibraryTest, LoadsEveryPictureOfEachMachine) {
    HeadlessPlatform platform;
    Plat().fileFolders = {SAMPLE_FOLDER};
    for (LPCWSTR name : {L"sample.arm.dll", L"sample.x64.dll", L"sample.x86.dll"}) {
        HMODULE lib = LoadLibraryW(name);
        ASSERT_NE(lib, nullptr);
        for (const SamplePicture& p : SAMPLE_PICTURES)
            ExpectSamplePicture(lib, p);
        HRSRC face = FindResourceW(lib, L"face", L"deck");
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(SizeofResource(lib, face), 6u);
        EXPECT_TRUE(FreeLibrary(lib));
    }
}

struct CardLibrary {
    const wchar_t* name;
    int width;
    int height;
};

TEST(CardLibraryTest, HoldsEveryPictureAtItsSize) {
    HeadlessPlatform platform;
    Plat().fileFolders = {CARD_FOLDER};
    const CardLibrary libraries[] = {
        {L"pegcards.dll", 29, 41}, {L"pegcards.96.dll", 29, 41}, {L"pegcards.192.dll", 58, 82}};
    std::vector<int> pictures;
    for (int n = 1; n <= 52; ++n)
        pictures.push_back(n);
    pictures.push_back(79);
    pictures.push_back(80);
    int bitmapsBefore = PlatGdiCounts().bitmaps;
    for (const CardLibrary& c : libraries) {
        SCOPED_TRACE(std::string(c.name, c.name + wcslen(c.name)));
        HMODULE lib = LoadLibraryW(c.name);
        ASSERT_NE(lib, nullptr);
        for (int n : pictures) {
            HBITMAP bitmap = LoadBitmapW(lib, MAKEINTRESOURCE(n));
            ASSERT_NE(bitmap, nullptr) << "picture " << n;
            BITMAP info{};
            GetObjectW(bitmap, sizeof info, &info);
            EXPECT_EQ(info.bmWidth, c.width) << "picture " << n;
            EXPECT_EQ(info.bmHeight, c.height) << "picture " << n;
            DeleteObject(bitmap);
        }
        for (int missing : {0, 53, 61, 78, 81})
            EXPECT_EQ(LoadBitmapW(lib, MAKEINTRESOURCE(missing)), nullptr) << "picture " << missing;
        EXPECT_TRUE(FreeLibrary(lib));
    }
    EXPECT_EQ(PlatGdiCounts().bitmaps, bitmapsBefore);
}

} // namespace
