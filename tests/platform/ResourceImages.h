// Resource files assembled byte by byte for the module tests: compiled
// resource files (.res), resource-only PE images with the offsets of their
// parts (so a test can damage one), and device-independent bitmaps drawn
// from a pattern of known colours.
#pragma once

#include "platform/core/Types.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace resimg {

// Appends little-endian fields; Put* rewrites one already written.
struct Bytes {
    std::vector<BYTE> v;
    size_t Size() const { return v.size(); }
    void U8(unsigned value) { v.push_back(static_cast<BYTE>(value)); }
    void U16(unsigned value) {
        U8(value & 0xFF);
        U8((value >> 8) & 0xFF);
    }
    void U32(std::uint32_t value) {
        U16(value & 0xFFFF);
        U16(value >> 16);
    }
    void Zeros(size_t count) { v.insert(v.end(), count, 0); }
    void Align(size_t to) { Zeros((to - Size() % to) % to); }
    void Append(const std::vector<BYTE>& bytes) { v.insert(v.end(), bytes.begin(), bytes.end()); }
    void Text16(const std::u16string& text) {
        for (char16_t c : text)
            U16(c);
    }
    void Put16(size_t at, unsigned value) {
        v[at] = static_cast<BYTE>(value);
        v[at + 1] = static_cast<BYTE>(value >> 8);
    }
    void Put32(size_t at, std::uint32_t value) {
        Put16(at, value & 0xFFFF);
        Put16(at + 2, value >> 16);
    }
};

inline std::uint32_t Get32(const std::vector<BYTE>& v, size_t at) {
    return v[at] | (v[at + 1] << 8) | (v[at + 2] << 16) | (std::uint32_t(v[at + 3]) << 24);
}
inline void Put32(std::vector<BYTE>& v, size_t at, std::uint32_t value) {
    for (size_t i = 0; i < 4; ++i)
        v[at + i] = static_cast<BYTE>(value >> (8 * i));
}
inline void Put16(std::vector<BYTE>& v, size_t at, unsigned value) {
    v[at] = static_cast<BYTE>(value);
    v[at + 1] = static_cast<BYTE>(value >> 8);
}

// A type or a name as a file holds it: an ordinal, or a name.
struct Id {
    Id(int number) : ordinal(static_cast<WORD>(number)) {}
    Id(const char16_t* text) : name(text) {}
    WORD ordinal = 0;
    std::u16string name;
    bool IsName() const { return !name.empty(); }
    // Resource directories list names first, then ordinals, each in order.
    friend bool operator<(const Id& a, const Id& b) {
        if (a.IsName() != b.IsName())
            return a.IsName();
        return a.IsName() ? a.name < b.name : a.ordinal < b.ordinal;
    }
    friend bool operator==(const Id& a, const Id& b) {
        return a.ordinal == b.ordinal && a.name == b.name;
    }
};

struct Resource {
    Id type;
    Id name;
    WORD language;
    std::vector<BYTE> data;
};

// --- Compiled resource files -------------------------------------------------

inline void ResId16(Bytes& out, const Id& id) {
    if (id.IsName()) {
        out.Text16(id.name);
        out.U16(0);
    } else {
        out.U16(0xFFFF);
        out.U16(id.ordinal);
    }
}

// Entries in the given order, after the empty entry every .res starts with;
// `starts` receives where each entry (the empty one first) begins.
inline std::vector<BYTE> ResFile(const std::vector<Resource>& resources,
                                 std::vector<size_t>* starts = nullptr) {
    Bytes out;
    auto entry = [&out, starts](const Id& type, const Id& name, WORD language,
                                const std::vector<BYTE>& data) {
        size_t start = out.Size();
        if (starts)
            starts->push_back(start);
        out.U32(static_cast<std::uint32_t>(data.size()));
        out.U32(0); // HeaderSize, below
        ResId16(out, type);
        ResId16(out, name);
        out.Align(4);
        out.U32(0);                         // DataVersion
        out.U16(data.empty() ? 0 : 0x1030); // MemoryFlags
        out.U16(language);
        out.U32(0); // Version
        out.U32(0); // Characteristics
        out.Put32(start + 4, static_cast<std::uint32_t>(out.Size() - start));
        out.Append(data);
        out.Align(4);
    };
    entry(0, 0, 0, {});
    for (const Resource& r : resources)
        entry(r.type, r.name, r.language, r.data);
    return out.v;
}

// --- PE images --------------------------------------------------------------

const WORD MACHINE_I386 = 0x14C;
const WORD MACHINE_ARMNT = 0x1C4; // what lld-link /machine:arm makes
const WORD MACHINE_ARM = 0x1C0;   // the handheld's own libraries
const WORD MACHINE_AMD64 = 0x8664;
const WORD MACHINE_ARM64 = 0xAA64;
const DWORD SECTION_RVA = 0x1000;
const DWORD SECTION_FILE_OFFSET = 0x200;
const DWORD HIGH_BIT = 0x80000000u;

struct PeOptions {
    WORD machine = MACHINE_ARMNT;
    bool plus = false; // PE32+
};

// A resource-only image and where its parts lie, as file offsets.
struct PeImage {
    std::vector<BYTE> bytes;
    size_t peHeader = 0; // "PE\0\0"
    size_t optionalHeader = 0;
    size_t resourceDataDirectory = 0; // its RVA, then its size
    size_t sectionHeader = 0;
    size_t section = 0; // the resource directory's root
    size_t sectionSize = 0;
    std::vector<size_t> directories; // root, then the types', then the names'
    std::vector<size_t> dataEntries; // in the directory's order
    std::vector<size_t> names;       // each name string's length word
    // Offsets inside the section, as the directory's entries hold them.
    DWORD InSection(size_t fileOffset) const { return static_cast<DWORD>(fileOffset - section); }
};

// The resource directory of `resources` in a .rsrc section, behind the
// headers of a PE32 or PE32+ library for the given machine.
inline PeImage PeFile(std::vector<Resource> resources, PeOptions options = {}) {
    std::stable_sort(resources.begin(), resources.end(), [](const Resource& a, const Resource& b) {
        return std::tie(a.type, a.name, a.language) < std::tie(b.type, b.name, b.language);
    });
    // The tree: types, their names, their languages (indices into resources).
    struct NameNode {
        Id id;
        std::vector<size_t> languages;
    };
    struct TypeNode {
        Id id;
        std::vector<NameNode> names;
    };
    std::vector<TypeNode> types;
    for (size_t i = 0; i < resources.size(); ++i) {
        const Resource& r = resources[i];
        if (types.empty() || !(types.back().id == r.type))
            types.push_back(TypeNode{r.type, {}});
        std::vector<NameNode>& names = types.back().names;
        if (names.empty() || !(names.back().id == r.name))
            names.push_back(NameNode{r.name, {}});
        names.back().languages.push_back(i);
    }
    auto named = [](const auto& nodes) {
        return static_cast<unsigned>(
            std::count_if(nodes.begin(), nodes.end(), [](const auto& n) { return n.id.IsName(); }));
    };

    // Section layout: directories, data entries, name strings, then the data.
    std::vector<size_t> typeDirs, nameDirs;
    size_t at = 16 + 8 * types.size();
    for (const TypeNode& t : types) {
        typeDirs.push_back(at);
        at += 16 + 8 * t.names.size();
    }
    for (const TypeNode& t : types) {
        for (const NameNode& n : t.names) {
            nameDirs.push_back(at);
            at += 16 + 8 * n.languages.size();
        }
    }
    size_t dataEntries = at;
    at += 16 * resources.size();
    std::vector<size_t> typeNames(types.size()), nameNames;
    for (size_t i = 0; i < types.size(); ++i) {
        if (types[i].id.IsName()) {
            typeNames[i] = at;
            at += 2 + 2 * types[i].id.name.size();
        }
    }
    for (const TypeNode& t : types) {
        for (const NameNode& n : t.names) {
            nameNames.push_back(at);
            if (n.id.IsName())
                at += 2 + 2 * n.id.name.size();
        }
    }

    Bytes rsrc;
    auto directory = [&rsrc](unsigned namedCount, unsigned numberedCount) {
        rsrc.Zeros(12);
        rsrc.U16(namedCount);
        rsrc.U16(numberedCount);
    };
    auto nameField = [](const Id& id, size_t stringAt) {
        return id.IsName() ? HIGH_BIT | static_cast<DWORD>(stringAt) : id.ordinal;
    };
    directory(named(types), static_cast<unsigned>(types.size() - named(types)));
    for (size_t i = 0; i < types.size(); ++i) {
        rsrc.U32(nameField(types[i].id, typeNames[i]));
        rsrc.U32(HIGH_BIT | static_cast<DWORD>(typeDirs[i]));
    }
    size_t nameIndex = 0;
    for (const TypeNode& t : types) {
        directory(named(t.names), static_cast<unsigned>(t.names.size() - named(t.names)));
        for (const NameNode& n : t.names) {
            rsrc.U32(nameField(n.id, nameNames[nameIndex]));
            rsrc.U32(HIGH_BIT | static_cast<DWORD>(nameDirs[nameIndex]));
            ++nameIndex;
        }
    }
    for (const TypeNode& t : types) {
        for (const NameNode& n : t.names) {
            directory(0, static_cast<unsigned>(n.languages.size()));
            for (size_t i : n.languages) {
                rsrc.U32(resources[i].language);
                rsrc.U32(static_cast<DWORD>(dataEntries + 16 * i));
            }
        }
    }
    size_t dataEntryTable = rsrc.Size();
    rsrc.Zeros(16 * resources.size());
    for (const TypeNode& t : types) {
        if (t.id.IsName()) {
            rsrc.U16(static_cast<unsigned>(t.id.name.size()));
            rsrc.Text16(t.id.name);
        }
    }
    for (const TypeNode& t : types) {
        for (const NameNode& n : t.names) {
            if (n.id.IsName()) {
                rsrc.U16(static_cast<unsigned>(n.id.name.size()));
                rsrc.Text16(n.id.name);
            }
        }
    }
    for (size_t i = 0; i < resources.size(); ++i) {
        rsrc.Align(4);
        rsrc.Put32(dataEntryTable + 16 * i, SECTION_RVA + static_cast<DWORD>(rsrc.Size()));
        rsrc.Put32(dataEntryTable + 16 * i + 4, static_cast<DWORD>(resources[i].data.size()));
        rsrc.Append(resources[i].data);
    }

    PeImage image;
    Bytes out;
    out.U16('M' | ('Z' << 8));
    out.Zeros(0x3C - 2);
    out.U32(0x40); // e_lfanew
    image.peHeader = out.Size();
    out.U8('P');
    out.U8('E');
    out.U16(0);
    out.U16(options.machine);
    out.U16(1); // one section
    out.Zeros(12);
    const unsigned optionalLength = options.plus ? 240 : 224;
    out.U16(optionalLength);
    out.U16(0x2102); // an executable DLL
    image.optionalHeader = out.Size();
    out.U16(options.plus ? 0x20B : 0x10B);
    out.Zeros(options.plus ? 106 : 90);
    out.U32(16); // NumberOfRvaAndSizes
    image.resourceDataDirectory = out.Size() + 2 * 8;
    out.Zeros(16 * 8);
    out.Put32(image.resourceDataDirectory, SECTION_RVA);
    out.Put32(image.resourceDataDirectory + 4, static_cast<DWORD>(rsrc.Size()));
    image.sectionHeader = out.Size();
    for (char c : std::string(".rsrc\0\0\0", 8))
        out.U8(static_cast<unsigned char>(c));
    out.U32(static_cast<DWORD>(rsrc.Size())); // VirtualSize
    out.U32(SECTION_RVA);
    out.U32(static_cast<DWORD>(rsrc.Size())); // SizeOfRawData
    out.U32(SECTION_FILE_OFFSET);
    out.Zeros(12);
    out.U32(0x40000040); // initialised, readable data
    out.Zeros(SECTION_FILE_OFFSET - out.Size());
    out.Append(rsrc.v);

    image.bytes = std::move(out.v);
    image.section = SECTION_FILE_OFFSET;
    image.sectionSize = rsrc.Size();
    image.directories.push_back(image.section);
    for (size_t d : typeDirs)
        image.directories.push_back(image.section + d);
    for (size_t d : nameDirs)
        image.directories.push_back(image.section + d);
    for (size_t i = 0; i < resources.size(); ++i)
        image.dataEntries.push_back(image.section + dataEntries + 16 * i);
    for (size_t i = 0; i < types.size(); ++i)
        if (types[i].id.IsName())
            image.names.push_back(image.section + typeNames[i]);
    nameIndex = 0;
    for (const TypeNode& t : types)
        for (const NameNode& n : t.names)
            if (n.id.IsName())
                image.names.push_back(image.section + nameNames[nameIndex++]);
            else
                ++nameIndex;
    return image;
}

// --- Device-independent bitmaps -----------------------------------------------

struct Rgb {
    BYTE r, g, b;
    friend bool operator==(const Rgb& a, const Rgb& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b;
    }
};

// The corners of the colour cube: exact in every depth, 5- and 6-bit channels too.
inline Rgb CubeColor(unsigned index) {
    return Rgb{BYTE(index & 1 ? 255 : 0), BYTE(index & 2 ? 255 : 0), BYTE(index & 4 ? 255 : 0)};
}

// The pattern every test picture shows: at most `colors` colours, each row
// different, so a picture decoded upside down or shifted shows it.
inline unsigned PatternIndex(int x, int y, unsigned colors) {
    return static_cast<unsigned>(3 * x + 5 * y + (x * y) % 3) % colors;
}

enum class Layout { Rgb, Bitfields, Core };

struct DibFormat {
    WORD bitCount;
    Layout layout = Layout::Rgb;
    DWORD headerLength = 40;    // 40, 52, 56, 108 or 124; 12 for Layout::Core
    DWORD masks[3] = {0, 0, 0}; // red, green, blue, for Layout::Bitfields
};

inline unsigned PatternColors(const DibFormat& format) {
    return format.bitCount == 1 ? 2 : format.bitCount == 4 ? 5 : 8;
}

inline Rgb PatternColor(const DibFormat& format, int x, int y) {
    return CubeColor(PatternIndex(x, y, PatternColors(format)));
}

// Which pixel value a mask gives a channel at full strength.
inline std::uint32_t Scale(BYTE channel, DWORD mask) {
    return channel ? mask : 0;
}

struct Dib {
    std::vector<BYTE> bytes;
    size_t bitsOffset = 0; // where the rows of pixels start
};

// The pattern in that format, `width` by |height| pixels, bottom-up unless
// height is negative.
inline Dib PatternDib(const DibFormat& format, int width, int height) {
    Bytes out;
    const int rows = height < 0 ? -height : height;
    const bool core = format.layout == Layout::Core;
    const bool indexed = format.bitCount <= 8;
    const unsigned colors = PatternColors(format);
    out.U32(format.headerLength);
    if (core) {
        out.U16(static_cast<unsigned>(width));
        out.U16(static_cast<unsigned>(height));
        out.U16(1);
        out.U16(format.bitCount);
    } else {
        out.U32(static_cast<std::uint32_t>(width));
        out.U32(static_cast<std::uint32_t>(height));
        out.U16(1);
        out.U16(format.bitCount);
        out.U32(format.layout == Layout::Bitfields ? 3 : 0);
        out.Zeros(12);
        out.U32(indexed ? colors : 0); // ClrUsed
        out.U32(0);
        // The masks follow the first 40 bytes: inside a longer header, or after a short one.
        if (format.layout == Layout::Bitfields)
            for (DWORD mask : format.masks)
                out.U32(mask);
        if (out.Size() < format.headerLength)
            out.Zeros(format.headerLength - out.Size());
    }
    if (indexed) {
        for (unsigned i = 0; i < (core ? 1u << format.bitCount : colors); ++i) {
            Rgb c = CubeColor(i % colors);
            out.U8(c.b);
            out.U8(c.g);
            out.U8(c.r);
            if (!core)
                out.U8(0);
        }
    }
    size_t bitsOffset = out.Size();
    for (int row = 0; row < rows; ++row) {
        int y = height < 0 ? row : rows - 1 - row;
        size_t start = out.Size();
        unsigned pending = 0, pendingBits = 0;
        for (int x = 0; x < width; ++x) {
            Rgb c = PatternColor(format, x, y);
            if (indexed) {
                pending = (pending << format.bitCount) | PatternIndex(x, y, colors);
                pendingBits += format.bitCount;
                if (pendingBits == 8) {
                    out.U8(pending);
                    pending = pendingBits = 0;
                }
            } else if (format.bitCount == 24) {
                out.U8(c.b);
                out.U8(c.g);
                out.U8(c.r);
            } else {
                const DWORD rgb555[3] = {0x7C00, 0x03E0, 0x001F};
                const DWORD rgb888[3] = {0xFF0000, 0x00FF00, 0x0000FF};
                const DWORD* m = format.layout == Layout::Bitfields ? format.masks
                                 : format.bitCount == 16            ? rgb555
                                                                    : rgb888;
                std::uint32_t value = Scale(c.r, m[0]) | Scale(c.g, m[1]) | Scale(c.b, m[2]);
                if (format.bitCount == 16)
                    out.U16(value);
                else
                    out.U32(value);
            }
        }
        if (pendingBits)
            out.U8(pending << (8 - pendingBits));
        out.Zeros((4 - (out.Size() - start) % 4) % 4);
    }
    return Dib{std::move(out.v), bitsOffset};
}

// A .bmp file of a bitmap: the file header, then the bitmap's own bytes.
inline std::vector<BYTE> BmpFile(const Dib& dib) {
    Bytes out;
    out.U8('B');
    out.U8('M');
    out.U32(static_cast<std::uint32_t>(14 + dib.bytes.size()));
    out.U32(0);
    out.U32(static_cast<std::uint32_t>(14 + dib.bitsOffset));
    out.Append(dib.bytes);
    return out.v;
}

} // namespace resimg
