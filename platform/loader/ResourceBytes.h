// Reading the resource formats' fields from bytes that may be damaged: every
// read says where it wants to read and fails unless all its bytes are there.
// Shared by the .res reader, the PE reader and the bitmap decoder.
#pragma once

#include "platform/loader/Resources.h"

#include <cstddef>

class ByteReader {
public:
    ByteReader(const BYTE* data, size_t size) : m_data(data), m_size(data ? size : 0) {}

    size_t Size() const { return m_size; }
    const BYTE* At(size_t offset) const { return m_data + offset; }

    // Whether `count` bytes start at `offset`, without overflowing.
    bool Has(size_t offset, size_t count) const {
        return offset <= m_size && count <= m_size - offset;
    }
    // Little-endian values, wherever they lie: the formats do not promise alignment.
    bool Word(size_t offset, WORD& out) const {
        if (!Has(offset, 2))
            return false;
        out = static_cast<WORD>(m_data[offset] | (m_data[offset + 1] << 8));
        return true;
    }
    bool Dword(size_t offset, DWORD& out) const {
        if (!Has(offset, 4))
            return false;
        out = static_cast<DWORD>(m_data[offset]) | (static_cast<DWORD>(m_data[offset + 1]) << 8) |
              (static_cast<DWORD>(m_data[offset + 2]) << 16) |
              (static_cast<DWORD>(m_data[offset + 3]) << 24);
        return true;
    }

private:
    const BYTE* m_data;
    size_t m_size;
};

// A resource name from `count` UTF-16 code units, upper-cased as ResId keeps it
// (ResId.cpp).
ResId ResIdFromUtf16(const BYTE* units, size_t count);
