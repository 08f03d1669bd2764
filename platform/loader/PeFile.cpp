// The resources of a PE image (PE32 or PE32+, for any machine: the handheld's
// own libraries are ARM, ours may be x86 or x64): the headers lead to the
// resource directory, a tree of type, name and language whose leaves give
// each resource's place in the file.
#include "platform/loader/ModuleInternal.h"
#include "platform/loader/ResourceBytes.h"

#include <set>

namespace {
const size_t DOS_HEADER_LENGTH = 64;
const size_t LFANEW_OFFSET = 0x3C;
const size_t FILE_HEADER_LENGTH = 20;
const size_t SECTION_HEADER_LENGTH = 40;
const WORD PE32_MAGIC = 0x10B;
const WORD PE32_PLUS_MAGIC = 0x20B;
// Where each kind of optional header keeps NumberOfRvaAndSizes; the data
// directories follow it.
const size_t PE32_DIRECTORY_COUNT_OFFSET = 92;
const size_t PE32_PLUS_DIRECTORY_COUNT_OFFSET = 108;
const DWORD RESOURCE_DIRECTORY_INDEX = 2;

const size_t DIRECTORY_LENGTH = 16;
const size_t DIRECTORY_ENTRY_LENGTH = 8;
const size_t DATA_ENTRY_LENGTH = 16;
const DWORD HIGH_BIT = 0x80000000u;
// Type, name, language.
const int TREE_LEVELS = 3;

struct Section {
    DWORD address = 0;
    DWORD rawSize = 0;
    DWORD rawOffset = 0;
};

class PeImage {
public:
    explicit PeImage(const ByteReader& file) : m_file(file) {}

    // The headers and the section table; `resources` is the resource
    // directory's RVA, 0 when the image has none.
    bool Read(DWORD& resources) {
        resources = 0;
        DWORD peOffset = 0;
        if (!m_file.Has(0, DOS_HEADER_LENGTH) || m_file.At(0)[0] != 'M' || m_file.At(0)[1] != 'Z' ||
            !m_file.Dword(LFANEW_OFFSET, peOffset))
            return false;
        const BYTE signature[] = {'P', 'E', 0, 0};
        if (!m_file.Has(peOffset, sizeof signature + FILE_HEADER_LENGTH))
            return false;
        for (size_t i = 0; i < sizeof signature; ++i)
            if (m_file.At(peOffset)[i] != signature[i])
                return false;
        size_t fileHeader = peOffset + sizeof signature;
        WORD sectionCount = 0, optionalLength = 0;
        if (!m_file.Word(fileHeader + 2, sectionCount) ||
            !m_file.Word(fileHeader + 16, optionalLength))
            return false;
        size_t optional = fileHeader + FILE_HEADER_LENGTH;
        if (!m_file.Has(optional, optionalLength))
            return false;
        ByteReader header(m_file.At(optional), optionalLength);
        if (!ReadResourceDirectory(header, resources))
            return false;
        return ReadSections(optional + optionalLength, sectionCount);
    }

    // Where `count` bytes at `rva` lie in the file, and how many bytes of the
    // same section follow from there.
    bool Map(DWORD rva, DWORD count, size_t& offset, size_t& available) const {
        for (const Section& s : m_sections) {
            // A section with no bytes in the file (uninitialised data) holds no resource.
            if (s.rawSize == 0 || rva < s.address || rva - s.address > s.rawSize)
                continue;
            DWORD into = rva - s.address;
            if (count > s.rawSize - into)
                return false;
            offset = size_t(s.rawOffset) + into;
            available = s.rawSize - into;
            return true;
        }
        return false;
    }

private:
    bool ReadResourceDirectory(const ByteReader& header, DWORD& resources) const {
        WORD magic = 0;
        if (!header.Word(0, magic))
            return false;
        size_t countOffset;
        if (magic == PE32_MAGIC)
            countOffset = PE32_DIRECTORY_COUNT_OFFSET;
        else if (magic == PE32_PLUS_MAGIC)
            countOffset = PE32_PLUS_DIRECTORY_COUNT_OFFSET;
        else
            return false;
        DWORD directories = 0;
        if (!header.Dword(countOffset, directories))
            return false;
        if (directories <= RESOURCE_DIRECTORY_INDEX)
            return true;
        size_t entry = countOffset + 4 + 8 * RESOURCE_DIRECTORY_INDEX;
        DWORD rva = 0, size = 0;
        if (!header.Dword(entry, rva) || !header.Dword(entry + 4, size))
            return false;
        resources = size == 0 ? 0 : rva;
        return true;
    }

    bool ReadSections(size_t table, WORD count) {
        if (!m_file.Has(table, size_t(count) * SECTION_HEADER_LENGTH))
            return false;
        for (WORD i = 0; i < count; ++i) {
            size_t at = table + size_t(i) * SECTION_HEADER_LENGTH;
            Section s;
            m_file.Dword(at + 12, s.address);
            m_file.Dword(at + 16, s.rawSize);
            m_file.Dword(at + 20, s.rawOffset);
            if (s.rawSize != 0 && !m_file.Has(s.rawOffset, s.rawSize))
                return false;
            m_sections.push_back(s);
        }
        return true;
    }

    const ByteReader& m_file;
    std::vector<Section> m_sections;
};

// The resource directory: offsets in it count from its root, and all of it
// lies in the root's section.
class ResourceTree {
public:
    ResourceTree(const ByteReader& file, const PeImage& image, const ByteReader& tree)
        : m_file(file), m_image(image), m_tree(tree) {}

    bool Read(std::vector<ResourceEntry>& out) {
        ResourceEntry path;
        return ReadDirectory(0, 0, path, out);
    }

private:
    // A directory and what lies under it; `path` holds the type and name so far.
    bool ReadDirectory(DWORD offset, int level, ResourceEntry& path,
                       std::vector<ResourceEntry>& out) {
        // Each directory once: that refuses loops, and a tree whose branches
        // share directories cannot make more entries than its bytes allow.
        if (!m_seen.insert(offset).second)
            return false;
        WORD named = 0, numbered = 0;
        if (!m_tree.Has(offset, DIRECTORY_LENGTH) || !m_tree.Word(offset + 12, named) ||
            !m_tree.Word(offset + 14, numbered))
            return false;
        size_t count = size_t(named) + numbered;
        size_t entries = size_t(offset) + DIRECTORY_LENGTH;
        if (!m_tree.Has(entries, count * DIRECTORY_ENTRY_LENGTH))
            return false;
        for (size_t i = 0; i < count; ++i) {
            DWORD id = 0, target = 0;
            m_tree.Dword(entries + i * DIRECTORY_ENTRY_LENGTH, id);
            m_tree.Dword(entries + i * DIRECTORY_ENTRY_LENGTH + 4, target);
            // Named entries come first, then numbered ones.
            if (((id & HIGH_BIT) != 0) != (i < named))
                return false;
            if (!ReadEntry(id, target, level, path, out))
                return false;
        }
        return true;
    }

    bool ReadEntry(DWORD id, DWORD target, int level, ResourceEntry& path,
                   std::vector<ResourceEntry>& out) {
        bool leaf = level == TREE_LEVELS - 1;
        if (((target & HIGH_BIT) == 0) != leaf)
            return false;
        if (leaf) {
            if ((id & HIGH_BIT) != 0 || id > 0xFFFF)
                return false;
            path.language = static_cast<WORD>(id);
            return ReadData(target, path, out);
        }
        ResId& slot = level == 0 ? path.type : path.name;
        if (!ReadId(id, slot))
            return false;
        return ReadDirectory(target & ~HIGH_BIT, level + 1, path, out);
    }

    // An ordinal, or an offset to a length-prefixed UTF-16 name.
    bool ReadId(DWORD id, ResId& out) const {
        out = ResId{};
        if ((id & HIGH_BIT) == 0) {
            if (id > 0xFFFF)
                return false;
            out.ordinal = static_cast<WORD>(id);
            return true;
        }
        size_t at = id & ~HIGH_BIT;
        WORD length = 0;
        if (!m_tree.Word(at, length) || length == 0 || !m_tree.Has(at + 2, size_t(length) * 2))
            return false;
        out = ResIdFromUtf16(m_tree.At(at + 2), length);
        return true;
    }

    // A leaf: the RVA and size of the resource's bytes, which must lie in the file.
    bool ReadData(DWORD offset, const ResourceEntry& path, std::vector<ResourceEntry>& out) const {
        DWORD rva = 0, size = 0;
        if (!m_tree.Has(offset, DATA_ENTRY_LENGTH) || !m_tree.Dword(offset, rva) ||
            !m_tree.Dword(offset + 4, size))
            return false;
        size_t at, available;
        if (!m_image.Map(rva, size, at, available))
            return false;
        ResourceEntry entry = path;
        entry.data = m_file.At(at);
        entry.size = size;
        out.push_back(std::move(entry));
        return true;
    }

    const ByteReader& m_file;
    const PeImage& m_image;
    const ByteReader& m_tree;
    std::set<DWORD> m_seen;
};
} // namespace

bool PlatReadPeResources(const BYTE* data, size_t size, std::vector<ResourceEntry>& out) {
    out.clear();
    ByteReader file(data, size);
    PeImage image(file);
    DWORD root = 0;
    if (!image.Read(root))
        return false;
    if (root == 0)
        return true;
    size_t at, available;
    if (!image.Map(root, 0, at, available))
        return false;
    ByteReader tree(file.At(at), available);
    std::vector<ResourceEntry> entries;
    if (!ResourceTree(file, image, tree).Read(entries))
        return false;
    out.swap(entries);
    return true;
}
