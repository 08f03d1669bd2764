// Modules and resources on the headless device, on files built in bytes:
// resource names, the .res and PE readers, lookup by number, name and
// language, LoadLibraryW's search and reference counts, and LoadBitmapW on
// bitmaps of every depth and row order.
#include "platform/core/Handles.h"
#include "platform/gdi/Gdi.h"
#include "platform/loader/ModuleInternal.h"
#include "tests/platform/GdiRecords.h"
#include "tests/platform/HeadlessPlatform.h"
#include "tests/platform/ResourceImages.h"
#include "tests/support/TempFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace resimg;

// --- Resource names ----------------------------------------------------------

TEST(ResIdTest, FromEachForm) {
    const struct {
        LPCWSTR id;
        WORD ordinal;
        std::wstring name;
    } cases[] = {
        {MAKEINTRESOURCE(80), 80, L""},
        {MAKEINTRESOURCE(0xFFFF), 0xFFFF, L""},
        {L"#123", 123, L""},
        {L"Card", 0, L"CARD"},
        {L"#12a", 0, L"#12A"},
        {L"#65536", 0, L"#65536"},
        {L"#", 0, L"#"},
        {L"\u00e9t\u00e9", 0, L"\u00e9T\u00e9"},
    };
    for (const auto& c : cases) {
        ResId id = ResId::From(c.id);
        EXPECT_EQ(id.ordinal, c.ordinal) << c.ordinal;
        EXPECT_EQ(id.name, c.name) << c.ordinal;
    }
}

// --- The readers ---------------------------------------------------------------

// What a reader found, comparable and printable.
using Found = std::tuple<WORD, std::wstring, WORD, std::wstring, WORD, std::vector<BYTE>>;

std::vector<Found> Listing(const std::vector<ResourceEntry>& entries) {
    std::vector<Found> out;
    for (const ResourceEntry& e : entries)
        out.emplace_back(e.type.ordinal, e.type.name, e.name.ordinal, e.name.name, e.language,
                         std::vector<BYTE>(e.data, e.data + e.size));
    std::sort(out.begin(), out.end());
    return out;
}

// Names of every kind: short, mixed case, beyond the BMP (a surrogate pair), empty data.
std::vector<Resource> MixedResources() {
    return {
        {2, 1, 1033, {1, 2, 3}},
        {2, 1, 1031, {4, 5}},
        {2, u"Pic", 1033, {6}},
        {u"MyType", 7, 0, {7, 8, 9, 10}},
        {u"MyType", u"Ab\U0001F0A1", 0, {11}},
        {10, 5, 0, {}},
    };
}

// The same as the readers give them: names upper-cased, the surrogate pair one character.
std::vector<Found> MixedExpected() {
    std::vector<Found> expected{
        {2, L"", 1, L"", 1031, {4, 5}},
        {2, L"", 1, L"", 1033, {1, 2, 3}},
        {2, L"", 0, L"PIC", 1033, {6}},
        {0, L"MYTYPE", 7, L"", 0, {7, 8, 9, 10}},
        {0, L"MYTYPE", 0, L"AB\U0001F0A1", 0, {11}},
        {10, L"", 5, L"", 0, {}},
    };
    std::sort(expected.begin(), expected.end());
    return expected;
}

struct ReaderCase {
    const char* name;
    bool pe;
    PeOptions options;
};

void PrintTo(const ReaderCase& c, std::ostream* out) {
    *out << c.name;
}

class ReaderTest : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(ReaderTest, FindsEveryResource) {
    const ReaderCase& c = GetParam();
    std::vector<BYTE> bytes =
        c.pe ? PeFile(MixedResources(), c.options).bytes : ResFile(MixedResources());
    std::vector<ResourceEntry> entries;
    bool ok = c.pe ? PlatReadPeResources(bytes.data(), bytes.size(), entries)
                   : PlatReadResFile(bytes.data(), bytes.size(), entries);
    ASSERT_TRUE(ok);
    EXPECT_EQ(Listing(entries), MixedExpected());
    for (const ResourceEntry& e : entries) {
        EXPECT_GE(e.data, bytes.data());
        EXPECT_LE(e.data + e.size, bytes.data() + bytes.size());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ReaderTest,
    ::testing::Values(ReaderCase{"res", false, {}},
                      ReaderCase{"pe32_armnt", true, {MACHINE_ARMNT, false}},
                      ReaderCase{"pe32_arm", true, {MACHINE_ARM, false}},
                      ReaderCase{"pe32_i386", true, {MACHINE_I386, false}},
                      ReaderCase{"pe32plus_amd64", true, {MACHINE_AMD64, true}},
                      ReaderCase{"pe32plus_arm64", true, {MACHINE_ARM64, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EmptyFileTest, HoldsNothing) {
    std::vector<ResourceEntry> entries{ResourceEntry{}};
    std::vector<BYTE> res = ResFile({});
    EXPECT_TRUE(PlatReadResFile(res.data(), res.size(), entries));
    EXPECT_TRUE(entries.empty());
    // A library without a resource directory.
    PeImage pe = PeFile({});
    Put32(pe.bytes, pe.resourceDataDirectory, 0);
    Put32(pe.bytes, pe.resourceDataDirectory + 4, 0);
    entries.resize(1);
    EXPECT_TRUE(PlatReadPeResources(pe.bytes.data(), pe.bytes.size(), entries));
    EXPECT_TRUE(entries.empty());
}

// --- Files on disk and the platform -------------------------------------------

// A library holding one RCDATA resource, 1, whose one byte tells copies apart.
std::vector<BYTE> MarkedLibrary(BYTE mark) {
    return PeFile({{10, 1, 1033, {mark}}}).bytes;
}

// The byte of a library made by MarkedLibrary, or -1 when it has none.
int MarkOf(HMODULE module) {
    HRSRC found = FindResourceW(module, MAKEINTRESOURCE(1), RT_RCDATA);
    if (!found || SizeofResource(module, found) != 1)
        return -1;
    return *static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
}

// A platform whose program and data folders are fresh temporary folders.
class ModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Plat().fileFolders = {folder.Path("program"), folder.Path("data")};
        for (const std::string& path : Plat().fileFolders)
            fs::create_directories(path);
    }
    HMODULE Install(const std::string& name, const std::vector<BYTE>& bytes) {
        folder.Write("program/" + name, bytes);
        std::wstring wide(name.begin(), name.end());
        return LoadLibraryW(wide.c_str());
    }

    HeadlessPlatform platform;
    TempFolder folder;
};

// --- Lookup ----------------------------------------------------------------------

TEST_F(ModuleTest, FindsByNumberNameAndLanguage) {
    // Each resource's bytes say which it is.
    HMODULE lib = Install("lookup.dll", PeFile({
                                                   {2, 1, 1031, {11}},
                                                   {2, 1, 1033, {12}},
                                                   {2, 1, 0, {13}},
                                                   {2, 2, 1031, {21}},
                                                   {2, 2, 0, {22}},
                                                   {2, 3, 1036, {31}},
                                                   {2, 3, 1031, {32}},
                                                   {u"DECK", u"FACE", 1033, {41}},
                                               })
                                            .bytes);
    ASSERT_NE(lib, nullptr);
    const struct {
        const char* what;
        LPCWSTR type;
        LPCWSTR name;
        std::optional<WORD> language; // FindResourceExW; none: FindResourceW
        int expected;                 // the resource's byte; 0: not found
    } cases[] = {
        {"English (United States) first", RT_BITMAP, MAKEINTRESOURCE(1), {}, 12},
        {"then language-neutral", RT_BITMAP, MAKEINTRESOURCE(2), {}, 22},
        {"then the first there is", RT_BITMAP, MAKEINTRESOURCE(3), {}, 32},
        {"a language asked for", RT_BITMAP, MAKEINTRESOURCE(1), 1031, 11},
        {"a language not there", RT_BITMAP, MAKEINTRESOURCE(2), 1036, 22},
        {"neutral asked for means any", RT_BITMAP, MAKEINTRESOURCE(1), 0, 12},
        {"numbers written as text", L"#2", L"#1", {}, 12},
        {"names in any case", L"deck", L"Face", {}, 41},
        {"missing number", RT_BITMAP, MAKEINTRESOURCE(4), {}, 0},
        {"missing type", RT_ICON, MAKEINTRESOURCE(1), {}, 0},
        {"missing name", L"DECK", L"BACK", {}, 0},
        {"a name is not its number", RT_BITMAP, L"1", {}, 0},
    };
    for (const auto& c : cases) {
        HRSRC found = c.language ? FindResourceExW(lib, c.type, c.name, *c.language)
                                 : FindResourceW(lib, c.name, c.type);
        if (c.expected == 0) {
            EXPECT_EQ(found, nullptr) << c.what;
            continue;
        }
        ASSERT_NE(found, nullptr) << c.what;
        EXPECT_EQ(SizeofResource(lib, found), 1u) << c.what;
        const void* bytes = LockResource(LoadResource(lib, found));
        ASSERT_NE(bytes, nullptr) << c.what;
        EXPECT_EQ(*static_cast<const BYTE*>(bytes), c.expected) << c.what;
    }
}

TEST_F(ModuleTest, FindsInTheUsersLanguagesFirst) {
    const WORD GERMAN = 0x0007, AUSTRIAN = 0x0C07, BRAZILIAN = 0x0416, US = 0x0409;
    HMODULE lib = Install("languages.dll", PeFile({
                                                      {10, 1, GERMAN, {70}},
                                                      {10, 1, BRAZILIAN, {60}},
                                                      {10, 1, US, {90}},
                                                      {10, 2, US, {91}},
                                                      {10, 3, AUSTRIAN, {72}},
                                                      {10, 3, GERMAN, {71}},
                                                      {10, 3, US, {92}},
                                                  })
                                               .bytes);
    ASSERT_NE(lib, nullptr);
    const struct {
        std::vector<std::string> languages;
        int name;
        std::optional<WORD> language; // FindResourceExW; none: FindResourceW
        int expected;
    } cases[] = {
        {{}, 1, {}, 90},
        {{"de_AT"}, 1, {}, 70},
        {{"de_AT"}, 3, {}, 72},
        {{"de"}, 3, {}, 71},
        {{"pt_BR"}, 1, {}, 60},
        {{"pt_PT"}, 1, {}, 90},
        {{"pt"}, 1, {}, 90},
        {{"xx"}, 1, {}, 90},
        {{"de"}, 2, {}, 91},
        {{"fr", "de"}, 1, {}, 70},
        {{"fr", "pt_BR", "de"}, 1, {}, 60},
        {{"de_AT"}, 1, BRAZILIAN, 60},
        {{"pt_BR"}, 3, AUSTRIAN, 72},
    };
    for (const auto& c : cases) {
        Plat().languages = c.languages;
        LPCWSTR name = MAKEINTRESOURCE(c.name);
        HRSRC found = c.language ? FindResourceExW(lib, RT_RCDATA, name, *c.language)
                                 : FindResourceW(lib, name, RT_RCDATA);
        ASSERT_NE(found, nullptr) << c.name;
        EXPECT_EQ(*static_cast<const BYTE*>(LockResource(LoadResource(lib, found))), c.expected)
            << testing::PrintToString(c.languages) << " " << c.name;
    }
}

TEST_F(ModuleTest, ResourceHandlesBelongToTheirModule) {
    HMODULE first = Install("first.dll", MarkedLibrary(1));
    HMODULE second = Install("second.dll", MarkedLibrary(2));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    HRSRC found = FindResourceW(first, MAKEINTRESOURCE(1), RT_RCDATA);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(LoadResource(second, found), nullptr);
    EXPECT_EQ(SizeofResource(second, found), 0u);
    EXPECT_EQ(LoadResource(first, nullptr), nullptr);
    HRSRC bogus = reinterpret_cast<HRSRC>(reinterpret_cast<BYTE*>(found) + 1);
    EXPECT_EQ(LoadResource(first, bogus), nullptr);
    EXPECT_EQ(SizeofResource(first, bogus), 0u);
}

TEST_F(ModuleTest, ProgramModuleIsAlwaysThere) {
    HMODULE program = GetModuleHandleW(nullptr);
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(GetModuleHandleW(nullptr), program);
    EXPECT_EQ(GetModuleHandleW(L"lookup.dll"), nullptr);
    EXPECT_NE(PlatModule(program), nullptr);
    EXPECT_EQ(PlatModule(nullptr), PlatModule(program));
    EXPECT_TRUE(FreeLibrary(program));
    EXPECT_NE(PlatModule(program), nullptr);
}

// --- LoadLibraryW ------------------------------------------------------------------

TEST_F(ModuleTest, LooksInTheProgramFolderThenTheDataFolder) {
    folder.Write("program/both.dll", MarkedLibrary(1));
    folder.Write("data/both.dll", MarkedLibrary(2));
    folder.Write("data/data.dll", MarkedLibrary(3));
    EXPECT_EQ(MarkOf(LoadLibraryW(L"both.dll")), 1);
    EXPECT_EQ(MarkOf(LoadLibraryW(L"data.dll")), 3);
    EXPECT_EQ(LoadLibraryW(L"none.dll"), nullptr);
}

TEST_F(ModuleTest, PassesOverADamagedCopyForAGoodOneLater) {
    std::vector<BYTE> damaged = MarkedLibrary(1);
    damaged.resize(damaged.size() / 2);
    folder.Write("program/pegcards.192.dll", damaged);
    folder.Write("data/pegcards.192.dll", MarkedLibrary(2));
    testing::internal::CaptureStderr();
    HMODULE lib = LoadLibraryW(L"pegcards.192.dll");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a library that loads is no problem";
    EXPECT_EQ(MarkOf(lib), 2);
}

// One line on standard error, under the program's name, for a library found
// nowhere or found only damaged.
TEST_F(ModuleTest, SaysWhyALibraryCannotBeLoaded) {
    folder.Write("program/broken.dll", {'M', 'Z'});
    folder.Write("data/broken.dll", {});
    const std::string program = folder.Path("program");
    const std::string data = folder.Path("data");
    const std::string self = fs::read_symlink("/proc/self/exe").filename().string();
    const struct {
        LPCWSTR name;
        std::string expected;
    } cases[] = {
        {L"none.dll", self + ": cannot load none.dll; searched " + program + ":" + data + "\n"},
        {L"broken.dll", self + ": cannot load broken.dll; searched " + program + ":" + data +
                            "; damaged copy: " + program + "/broken.dll; damaged copy: " + data +
                            "/broken.dll\n"},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(LoadLibraryW(c.name), nullptr);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expected);
    }
}

TEST_F(ModuleTest, NeverLooksInTheCurrentFolder) {
    folder.Write("current/here.dll", MarkedLibrary(1));
    InFolder current(folder.Path("current"));
    EXPECT_EQ(LoadLibraryW(L"here.dll"), nullptr);
}

TEST_F(ModuleTest, TakesOnlyBareFileNames) {
    std::string full = folder.Write("program/sub/inner.dll", MarkedLibrary(1));
    folder.Write("program/plain.dll", MarkedLibrary(1));
    std::wstring fullWide(full.begin(), full.end());
    const LPCWSTR names[] = {L"sub/inner.dll",
                             L"../program/plain.dll",
                             fullWide.c_str(),
                             L"sub\\inner.dll",
                             L".",
                             L"..",
                             L"",
                             nullptr,
                             L"PLAIN.DLL"};
    for (LPCWSTR name : names)
        EXPECT_EQ(LoadLibraryW(name), nullptr)
            << (name ? std::string(name, name + wcslen(name)) : std::string("NULL"));
    EXPECT_NE(LoadLibraryW(L"plain.dll"), nullptr);
}

TEST_F(ModuleTest, RefusesWhatIsNoLibrary) {
    std::vector<BYTE> notPe = ResFile({{10, 1, 1033, {1}}});
    folder.Write("program/res.dll", notPe);
    folder.Write("program/empty.dll", {});
    // Over the size limit: a sparse file, so nothing is written.
    std::string huge = folder.Write("program/huge.dll", MarkedLibrary(1));
    fs::resize_file(huge, (std::uintmax_t(64) << 20) + 1);
    EXPECT_EQ(LoadLibraryW(L"res.dll"), nullptr);
    EXPECT_EQ(LoadLibraryW(L"empty.dll"), nullptr);
    EXPECT_EQ(LoadLibraryW(L"huge.dll"), nullptr);
}

TEST_F(ModuleTest, CountsLoadsOfTheSameFile) {
    folder.Write("program/twice.dll", MarkedLibrary(7));
    HMODULE first = LoadLibraryW(L"twice.dll");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(LoadLibraryW(L"twice.dll"), first);
    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_EQ(MarkOf(first), 7) << "one load is left";
    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_EQ(MarkOf(first), -1);
    EXPECT_EQ(PlatModule(first), nullptr);
    EXPECT_FALSE(FreeLibrary(first));
    HMODULE again = LoadLibraryW(L"twice.dll");
    EXPECT_EQ(MarkOf(again), 7);
    EXPECT_FALSE(FreeLibrary(reinterpret_cast<HMODULE>(std::uintptr_t(0x1234))));
    EXPECT_FALSE(FreeLibrary(nullptr));
}

TEST(ModuleInstanceTest, HandlesOfAnEarlierInstanceFindNothing) {
    TempFolder folder;
    folder.Write("lib.dll", MarkedLibrary(5));
    auto load = [&folder] {
        Plat().fileFolders = {folder.Path("")};
        return LoadLibraryW(L"lib.dll");
    };
    HMODULE earlier, earlierProgram;
    {
        HeadlessPlatform platform;
        earlier = load();
        earlierProgram = GetModuleHandleW(nullptr);
        ASSERT_EQ(MarkOf(earlier), 5);
    }
    HeadlessPlatform platform;
    HMODULE now = load();
    EXPECT_EQ(MarkOf(now), 5);
    EXPECT_NE(now, earlier);
    EXPECT_NE(GetModuleHandleW(nullptr), earlierProgram);
    EXPECT_EQ(MarkOf(earlier), -1);
    EXPECT_FALSE(FreeLibrary(earlier));
}

TEST(ModuleInstanceTest, TheSameLoadsGetTheSameHandlesButForTheInstance) {
    TempFolder folder;
    folder.Write("a.dll", MarkedLibrary(1));
    folder.Write("b.dll", MarkedLibrary(2));
    auto load = [&folder] {
        Plat().fileFolders = {folder.Path("")};
        HMODULE a = LoadLibraryW(L"a.dll");
        FreeLibrary(a);
        return std::vector<HMODULE>{GetModuleHandleW(nullptr), a, LoadLibraryW(L"b.dll")};
    };
    auto withoutInstance = [](HMODULE module) {
        PlatHandleParts parts = PlatDecodeHandle(PlatHandleValue(module));
        parts.instance = 0;
        return PlatEncodeHandle(parts);
    };
    std::vector<HMODULE> earlier;
    {
        HeadlessPlatform platform;
        earlier = load();
    }
    HeadlessPlatform platform;
    std::vector<HMODULE> now = load();
    for (size_t i = 0; i < now.size(); ++i) {
        EXPECT_NE(now[i], earlier[i]) << i;
        EXPECT_EQ(withoutInstance(now[i]), withoutInstance(earlier[i])) << i;
    }
    EXPECT_EQ(MarkOf(now[2]), 2);
    EXPECT_EQ(MarkOf(earlier[2]), -1);
}

// --- LoadBitmapW ---------------------------------------------------------------------

struct BitmapCase {
    const char* what;
    DibFormat format;
    int width;
    int height; // negative: top-down
};

// Odd widths, so that rows end inside a byte and need padding.
const BitmapCase BITMAP_CASES[] = {
    {"1 bpp", {1}, 11, 3},
    {"1 bpp top-down", {1}, 11, -3},
    {"4 bpp", {4}, 11, 3},
    {"4 bpp top-down", {4}, 11, -3},
    {"8 bpp", {8}, 5, 4},
    {"8 bpp top-down", {8}, 5, -4},
    {"16 bpp 5-5-5", {16}, 5, 3},
    {"16 bpp 5-6-5 masks", {16, Layout::Bitfields, 40, {0xF800, 0x07E0, 0x001F}}, 5, 3},
    {"16 bpp 5-6-5 masks top-down", {16, Layout::Bitfields, 40, {0xF800, 0x07E0, 0x001F}}, 5, -3},
    {"16 bpp 5-5-5 masks in a V3 header",
     {16, Layout::Bitfields, 56, {0x7C00, 0x03E0, 0x001F}},
     3,
     2},
    {"24 bpp", {24}, 5, 3},
    {"24 bpp top-down", {24}, 5, -3},
    {"32 bpp", {32}, 3, 2},
    {"32 bpp top-down", {32}, 3, -2},
    {"32 bpp masks in a V5 header", {32, Layout::Bitfields, 124, {0xFF, 0xFF00, 0xFF0000}}, 3, 2},
    {"32 bpp masks top-down, V4", {32, Layout::Bitfields, 108, {0xFF, 0xFF00, 0xFF0000}}, 3, -2},
    {"8 bpp, core header", {8, Layout::Core, 12}, 5, 3},
    {"24 bpp, core header", {24, Layout::Core, 12}, 5, 3},
};

// Each pixel of the bitmap against the pattern.
void ExpectPattern(HBITMAP bitmap, const BitmapCase& c) {
    BITMAP info{};
    ASSERT_EQ(GetObjectW(bitmap, sizeof info, &info), int(sizeof info));
    int rows = c.height < 0 ? -c.height : c.height;
    ASSERT_EQ(info.bmWidth, c.width);
    ASSERT_EQ(info.bmHeight, rows);
    SDL_Surface* surface = BitmapSurface(bitmap);
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(surface->format->format, SDL_PIXELFORMAT_XRGB8888);
    for (int y = 0; y < rows; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const BYTE*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < c.width; ++x) {
            Rgb want = PatternColor(c.format, x, y);
            Rgb got{BYTE(row[x] >> 16), BYTE(row[x] >> 8), BYTE(row[x])};
            ASSERT_TRUE(got == want) << "pixel " << x << "," << y << ": " << int(got.r) << " "
                                     << int(got.g) << " " << int(got.b);
        }
    }
}

TEST_F(ModuleTest, LoadsBitmapsOfEveryDepth) {
    std::vector<Resource> resources;
    WORD id = 1;
    for (const BitmapCase& c : BITMAP_CASES)
        resources.push_back({2, id++, 1033, PatternDib(c.format, c.width, c.height).bytes});
    resources.push_back({2, u"CARD", 1033, PatternDib({8}, 2, 2).bytes});
    HMODULE lib = Install("pictures.dll", PeFile(resources).bytes);
    ASSERT_NE(lib, nullptr);
    int bitmapsBefore = PlatGdiCounts().bitmaps;

    id = 1;
    for (const BitmapCase& c : BITMAP_CASES) {
        SCOPED_TRACE(c.what);
        HBITMAP bitmap = LoadBitmapW(lib, MAKEINTRESOURCE(id++));
        ASSERT_NE(bitmap, nullptr);
        ExpectPattern(bitmap, c);
        EXPECT_TRUE(DeleteObject(bitmap));
    }
    HBITMAP named = LoadBitmapW(lib, L"card");
    EXPECT_NE(named, nullptr);
    DeleteObject(named);
    EXPECT_EQ(PlatGdiCounts().bitmaps, bitmapsBefore);
}

TEST_F(ModuleTest, MissingPicturesGiveNull) {
    HMODULE lib = Install("few.dll", PeFile({
                                                {2, 1, 1033, PatternDib({24}, 2, 2).bytes},
                                                {2, 2, 1033, {40, 0, 0, 0}},
                                                {10, 3, 1033, PatternDib({24}, 2, 2).bytes},
                                            })
                                         .bytes);
    ASSERT_NE(lib, nullptr);
    int bitmapsBefore = PlatGdiCounts().bitmaps;
    EXPECT_EQ(LoadBitmapW(lib, MAKEINTRESOURCE(99)), nullptr);
    EXPECT_EQ(LoadBitmapW(lib, MAKEINTRESOURCE(2)), nullptr) << "damaged";
    EXPECT_EQ(LoadBitmapW(lib, MAKEINTRESOURCE(3)), nullptr) << "not a bitmap resource";
    EXPECT_EQ(LoadBitmapW(nullptr, MAKEINTRESOURCE(1)), nullptr) << "no system bitmaps";
    EXPECT_EQ(PlatGdiCounts().bitmaps, bitmapsBefore);
    HBITMAP found = LoadBitmapW(lib, MAKEINTRESOURCE(1));
    EXPECT_NE(found, nullptr);
    DeleteObject(found);
}

} // namespace
