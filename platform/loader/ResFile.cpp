// The compiled resource file (.res) that llvm-rc writes and the build links
// into the program as its own module: a run of entries, each a header naming
// the resource followed by its bytes, every entry on a DWORD boundary.
#include "platform/loader/ModuleInternal.h"
#include "platform/loader/ResourceBytes.h"

namespace {
// DataSize and HeaderSize, before the type and the name.
const size_t SIZES_LENGTH = 8;
// DataVersion, MemoryFlags, LanguageId, Version and Characteristics, after them.
const size_t TRAILER_LENGTH = 16;
const size_t LANGUAGE_OFFSET = 6;
// The empty entry every .res starts with.
const DWORD EMPTY_ENTRY_LENGTH = 32;

size_t PaddingTo4(size_t offset) {
    return (4 - offset % 4) % 4;
}

// A type or a name at `offset` in the header: 0xFFFF and an ordinal, or a
// zero-terminated UTF-16 name.
bool ReadId(const ByteReader& header, size_t& offset, ResId& out) {
    WORD first = 0;
    if (!header.Word(offset, first))
        return false;
    if (first == 0xFFFF) {
        out = ResId{};
        if (!header.Word(offset + 2, out.ordinal))
            return false;
        offset += 4;
        return true;
    }
    size_t count = 0;
    for (WORD unit = first; unit != 0; ++count)
        if (!header.Word(offset + 2 * (count + 1), unit))
            return false;
    if (count == 0)
        return false;
    out = ResIdFromUtf16(header.At(offset), count);
    offset += 2 * (count + 1);
    return true;
}

// The entry at `offset`; `next` is where the following one starts.
bool ReadEntry(const ByteReader& file, size_t offset, ResourceEntry& out, size_t& next) {
    DWORD dataSize = 0, headerSize = 0;
    if (!file.Dword(offset, dataSize) || !file.Dword(offset + 4, headerSize))
        return false;
    if (!file.Has(offset, headerSize))
        return false;
    ByteReader header(file.At(offset), headerSize);
    size_t field = SIZES_LENGTH;
    if (!ReadId(header, field, out.type) || !ReadId(header, field, out.name))
        return false;
    field += PaddingTo4(field);
    if (!header.Has(field, TRAILER_LENGTH) || !header.Word(field + LANGUAGE_OFFSET, out.language))
        return false;
    size_t dataStart = offset + headerSize;
    if (!file.Has(dataStart, dataSize))
        return false;
    out.data = file.At(dataStart);
    out.size = dataSize;
    size_t end = dataStart + dataSize;
    // The last entry's padding may be missing.
    next = file.Has(end, PaddingTo4(end)) ? end + PaddingTo4(end) : file.Size();
    return true;
}

// `length`: the bytes the entry takes, its header and its data.
bool IsEmptyEntry(const ResourceEntry& entry, size_t length) {
    return length == EMPTY_ENTRY_LENGTH && entry.size == 0 && entry.type.IsOrdinal() &&
           entry.type.ordinal == 0 && entry.name.IsOrdinal() && entry.name.ordinal == 0;
}
} // namespace

bool PlatReadResFile(const BYTE* data, size_t size, std::vector<ResourceEntry>& out) {
    out.clear();
    ByteReader file(data, size);
    ResourceEntry first;
    size_t offset = 0;
    if (!ReadEntry(file, 0, first, offset) || !IsEmptyEntry(first, offset))
        return false;
    std::vector<ResourceEntry> entries;
    while (offset < file.Size()) {
        ResourceEntry entry;
        size_t next;
        if (!ReadEntry(file, offset, entry, next))
            return false;
        entries.push_back(std::move(entry));
        offset = next;
    }
    out.swap(entries);
    return true;
}
