// Damaged resource files, PE images and bitmaps: each is refused cleanly, and
// nothing outside its bytes is read. Every case lies in a heap block of
// exactly its size, so AddressSanitizer (-DZELVANE_SANITIZE=ON) catches a
// read one byte past the end.
#include "platform/loader/ModuleInternal.h"
#include "tests/platform/ResourceImages.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace resimg;

// The first `length` bytes in a block of their own.
std::vector<BYTE> Exact(const std::vector<BYTE>& bytes, size_t length) {
    return std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
}

bool ReadRes(const std::vector<BYTE>& bytes, std::vector<ResourceEntry>& entries) {
    std::vector<BYTE> exact = Exact(bytes, bytes.size());
    return PlatReadResFile(exact.data(), exact.size(), entries);
}

bool ReadPe(const std::vector<BYTE>& bytes) {
    std::vector<BYTE> exact = Exact(bytes, bytes.size());
    std::vector<ResourceEntry> entries{ResourceEntry{}};
    bool ok = PlatReadPeResources(exact.data(), exact.size(), entries);
    EXPECT_TRUE(ok || entries.empty()) << "a refused image leaves no entries";
    return ok;
}

// Named and numbered types and names, data of odd lengths (so entries need padding).
std::vector<Resource> SomeResources() {
    return {
        {2, 1, 1033, {1, 2, 3, 4, 5}},
        {2, u"LongName", 1033, {6, 7}},
        {u"TYPE", 3, 0, {8}},
        {10, 4, 1031, {9, 10, 11, 12}},
    };
}

// --- .res --------------------------------------------------------------------

TEST(DamagedResTest, TruncatedAtEveryLength) {
    std::vector<size_t> starts;
    std::vector<BYTE> full = ResFile(SomeResources(), &starts);
    std::vector<ResourceEntry> all;
    ASSERT_TRUE(PlatReadResFile(full.data(), full.size(), all));
    ASSERT_EQ(all.size(), SomeResources().size());
    // A cut right after an entry's data, or in its padding, leaves a shorter
    // but whole file; any other cut is damage. The empty entry ends where the first begins.
    std::vector<size_t> ends{starts[1]};
    for (const ResourceEntry& e : all)
        ends.push_back(static_cast<size_t>(e.data - full.data()) + e.size);
    starts.push_back(full.size());
    for (size_t length = 0; length < full.size(); ++length) {
        std::vector<ResourceEntry> entries;
        bool ok = ReadRes(Exact(full, length), entries);
        size_t whole = 0;
        bool boundary = false;
        for (size_t k = 0; k < ends.size(); ++k) {
            if (ends[k] <= length)
                whole = k;
            if (ends[k] <= length && length <= starts[k + 1])
                boundary = true;
        }
        EXPECT_EQ(ok, boundary) << "cut at " << length;
        EXPECT_EQ(entries.size(), ok ? whole : 0) << "cut at " << length;
    }
}

TEST(DamagedResTest, RefusesEachDamage) {
    std::vector<size_t> starts;
    const std::vector<BYTE> good = ResFile(SomeResources(), &starts);
    const size_t last = starts.back();
    // The second entry names itself "LONGNAME", right after its type.
    const size_t longName = starts[2] + 12;
    const struct {
        const char* what;
        std::function<void(std::vector<BYTE>&)> damage;
    } cases[] = {
        {"no empty entry first", [](auto& b) { Put32(b, 0, 1); }},
        {"an empty entry of another length", [](auto& b) { Put32(b, 4, 36); }},
        {"header size 0xFFFFFFFF", [&](auto& b) { Put32(b, starts[1] + 4, 0xFFFFFFFF); }},
        {"header one past the end",
         [&](auto& b) { Put32(b, last + 4, static_cast<DWORD>(b.size() - last + 1)); }},
        {"header too short for its fields", [&](auto& b) { Put32(b, starts[1] + 4, 24); }},
        {"data size 0xFFFFFFFF", [&](auto& b) { Put32(b, starts[1], 0xFFFFFFFF); }},
        {"data one past the end",
         [&](auto& b) {
             DWORD header = Get32(b, last + 4);
             Put32(b, last, static_cast<DWORD>(b.size() - last - header + 1));
         }},
        {"a name without its terminator",
         [&](auto& b) {
             for (size_t i = longName; i < starts[2] + Get32(b, starts[2] + 4); ++i)
                 b[i] = 'A';
         }},
        {"stray bytes after the last entry", [](auto& b) { b.insert(b.end(), 4, 0); }},
    };
    for (const auto& c : cases) {
        std::vector<BYTE> bytes = good;
        c.damage(bytes);
        std::vector<ResourceEntry> entries{ResourceEntry{}};
        EXPECT_FALSE(ReadRes(bytes, entries)) << c.what;
        EXPECT_TRUE(entries.empty()) << c.what;
    }
}

// --- PE ------------------------------------------------------------------------

TEST(DamagedPeTest, TruncatedAtEveryLength) {
    // The resource section ends the file, so every cut loses part of it.
    std::vector<BYTE> full = PeFile(SomeResources()).bytes;
    ASSERT_TRUE(ReadPe(full));
    for (size_t length = 0; length < full.size(); ++length)
        EXPECT_FALSE(ReadPe(Exact(full, length))) << "cut at " << length;
}

TEST(DamagedPeTest, RefusesEachDamage) {
    const PeImage good = PeFile(SomeResources());
    const size_t fileHeader = good.peHeader + 4;
    const size_t root = good.section;
    const size_t firstType = root + 16; // its name, then its target
    const size_t typeDir = good.directories[1];
    const size_t languageDir = good.directories.back();
    const DWORD sectionSize = static_cast<DWORD>(good.sectionSize);
    const DWORD pastSection16 = sectionSize - 16 + 1; // 16 bytes that end one past the section
    const struct {
        const char* what;
        std::function<void(std::vector<BYTE>&)> damage;
    } cases[] = {
        {"no MZ", [](auto& b) { b[0] = 'X'; }},
        {"no PE signature", [&](auto& b) { b[good.peHeader + 1] = 'X'; }},
        {"PE header one past the end",
         [](auto& b) { Put32(b, 0x3C, static_cast<DWORD>(b.size() - 24 + 1)); }},
        {"PE header at 0xFFFFFFFF", [](auto& b) { Put32(b, 0x3C, 0xFFFFFFFF); }},
        {"optional header past the end", [&](auto& b) { Put16(b, fileHeader + 16, 0xFFFF); }},
        {"optional header cut before the data directories",
         [&](auto& b) { Put16(b, fileHeader + 16, 96); }},
        {"unknown optional header", [&](auto& b) { Put16(b, good.optionalHeader, 0x107); }},
        {"section table past the end", [&](auto& b) { Put16(b, fileHeader + 2, 0xFFFF); }},
        {"section data one past the end",
         [&](auto& b) { Put32(b, good.sectionHeader + 16, sectionSize + 1); }},
        {"section size 0xFFFFFFFF",
         [&](auto& b) { Put32(b, good.sectionHeader + 16, 0xFFFFFFFF); }},
        {"section data at 0xFFFFFFFF",
         [&](auto& b) { Put32(b, good.sectionHeader + 20, 0xFFFFFFFF); }},
        {"resources outside every section",
         [&](auto& b) { Put32(b, good.resourceDataDirectory, 0x8000); }},
        {"more directory entries than the section holds",
         [&](auto& b) { Put16(b, root + 14, 0xFFFF); }},
        {"a directory one past the section",
         [&](auto& b) { Put32(b, firstType + 4, HIGH_BIT | pastSection16); }},
        {"a directory that loops to itself",
         [&](auto& b) { Put32(b, firstType + 4, HIGH_BIT | 0); }},
        {"a name directory that loops to its type",
         [&](auto& b) { Put32(b, typeDir + 16 + 4, HIGH_BIT | good.InSection(typeDir)); }},
        {"two types sharing one directory",
         [&](auto& b) { Put32(b, firstType + 8 + 4, Get32(b, firstType + 4)); }},
        {"a language that leads one level deeper",
         [&](auto& b) {
             Put32(b, languageDir + 16 + 4, HIGH_BIT | good.InSection(good.dataEntries[0]));
         }},
        {"a type that leads straight to data",
         [&](auto& b) { Put32(b, firstType + 4, good.InSection(good.dataEntries[0])); }},
        {"a numbered entry counted as named", [&](auto& b) { Put16(b, root + 12, 2); }},
        {"a name string one past the section",
         [&](auto& b) { Put32(b, firstType, HIGH_BIT | (sectionSize - 1)); }},
        {"a name string longer than the section",
         [&](auto& b) { Put16(b, good.names[0], 0xFFFF); }},
        {"an empty name string", [&](auto& b) { Put16(b, good.names[0], 0); }},
        {"a data entry one past the section",
         [&](auto& b) { Put32(b, languageDir + 16 + 4, pastSection16); }},
        {"data one past the section",
         [&](auto& b) {
             DWORD size = Get32(b, good.dataEntries[0] + 4);
             Put32(b, good.dataEntries[0], SECTION_RVA + sectionSize - size + 1);
         }},
        {"data size 0xFFFFFFFF", [&](auto& b) { Put32(b, good.dataEntries[0] + 4, 0xFFFFFFFF); }},
        {"data at RVA 0xFFFFFFFF", [&](auto& b) { Put32(b, good.dataEntries[0], 0xFFFFFFFF); }},
    };
    for (const auto& c : cases) {
        std::vector<BYTE> bytes = good.bytes;
        c.damage(bytes);
        EXPECT_FALSE(ReadPe(bytes)) << c.what;
    }
}

// --- Bitmaps -------------------------------------------------------------------

bool Decodes(const std::vector<BYTE>& bytes) {
    std::vector<BYTE> exact = Exact(bytes, bytes.size());
    SDL_Surface* surface = PlatDecodeDib(exact.data(), exact.size());
    SDL_FreeSurface(surface);
    return surface != nullptr;
}

TEST(DamagedDibTest, TruncatedAtEveryLength) {
    for (DibFormat format : {DibFormat{4}, DibFormat{24},
                             DibFormat{16, Layout::Bitfields, 40, {0xF800, 0x07E0, 0x1F}}}) {
        std::vector<BYTE> full = PatternDib(format, 5, 3).bytes;
        ASSERT_TRUE(Decodes(full)) << format.bitCount;
        for (size_t length = 0; length < full.size(); ++length)
            EXPECT_FALSE(Decodes(Exact(full, length)))
                << format.bitCount << " bpp cut at " << length;
    }
}

TEST(DamagedDibTest, RefusesHeadersThatLie) {
    // Offsets of the info header's fields.
    const size_t WIDTH = 4, HEIGHT = 8, PLANES = 12, BITS = 14, COMPRESSION = 16, COLORS = 32;
    const struct {
        const char* what;
        DibFormat format;
        std::function<void(std::vector<BYTE>&)> damage;
    } cases[] = {
        {"rows past the end", {24}, [](auto& b) { b.pop_back(); }},
        {"wider than the data", {24}, [&](auto& b) { Put32(b, WIDTH, 1000); }},
        {"taller than the data", {24}, [&](auto& b) { Put32(b, HEIGHT, 1000); }},
        {"taller than the data, top-down", {24}, [&](auto& b) { Put32(b, HEIGHT, DWORD(-1000)); }},
        {"width and height of 64K",
         {1},
         [&](auto& b) {
             Put32(b, WIDTH, 0x10000);
             Put32(b, HEIGHT, 0x10000);
         }},
        {"colour table past the end", {8}, [&](auto& b) { Put32(b, COLORS, 256); }},
        {"more colours than the depth has", {4}, [&](auto& b) { Put32(b, COLORS, 17); }},
        {"colour count 0xFFFFFFFF", {24}, [&](auto& b) { Put32(b, COLORS, 0xFFFFFFFF); }},
        {"header longer than the data", {24}, [](auto& b) { Put32(b, 0, 108); }},
        {"header length 0xFFFFFFFF", {24}, [](auto& b) { Put32(b, 0, 0xFFFFFFFF); }},
        {"header length 0", {24}, [](auto& b) { Put32(b, 0, 0); }},
        {"unknown header length", {24}, [](auto& b) { Put32(b, 0, 64); }},
        {"zero width", {24}, [&](auto& b) { Put32(b, WIDTH, 0); }},
        {"negative width", {24}, [&](auto& b) { Put32(b, WIDTH, DWORD(-5)); }},
        {"zero height", {24}, [&](auto& b) { Put32(b, HEIGHT, 0); }},
        {"the most negative height", {24}, [&](auto& b) { Put32(b, HEIGHT, DWORD(INT_MIN)); }},
        {"two planes", {24}, [&](auto& b) { Put16(b, PLANES, 2); }},
        {"2 bits a pixel", {24}, [&](auto& b) { Put16(b, BITS, 2); }},
        {"0 bits a pixel", {24}, [&](auto& b) { Put16(b, BITS, 0); }},
        {"run-length compressed", {8}, [&](auto& b) { Put32(b, COMPRESSION, 1); }},
        {"bit fields at 24 bpp", {24}, [&](auto& b) { Put32(b, COMPRESSION, 3); }},
        {"an empty mask",
         {16, Layout::Bitfields, 40, {0xF800, 0x07E0, 0x1F}},
         [](auto& b) { Put32(b, 44, 0); }},
        {"overlapping masks",
         {16, Layout::Bitfields, 40, {0xF800, 0x07E0, 0x1F}},
         [](auto& b) { Put32(b, 44, 0xFFE0); }},
        {"a mask wider than the pixel",
         {16, Layout::Bitfields, 40, {0xF800, 0x07E0, 0x1F}},
         [](auto& b) { Put32(b, 48, 0x1001F); }},
        {"masks past the end",
         {16, Layout::Bitfields, 40, {0xF800, 0x07E0, 0x1F}},
         [](auto& b) { b.resize(46); }},
        {"core header wider than the data",
         {8, Layout::Core, 12},
         [](auto& b) { Put16(b, 4, 1000); }},
        {"core header with 32 bits a pixel",
         {8, Layout::Core, 12},
         [](auto& b) { Put16(b, 10, 32); }},
    };
    for (const auto& c : cases) {
        std::vector<BYTE> bytes = PatternDib(c.format, 3, 2).bytes;
        ASSERT_TRUE(Decodes(bytes)) << c.what << ", undamaged";
        c.damage(bytes);
        EXPECT_FALSE(Decodes(bytes)) << c.what;
    }
    EXPECT_EQ(PlatDecodeDib(nullptr, 0), nullptr);
}

} // namespace
