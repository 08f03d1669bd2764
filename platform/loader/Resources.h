// A module's resources as the rest of the platform reads them: found by type
// and name, their bytes checked to lie inside the module's image.
#pragma once

#include "platform/core/Types.h"

#include <cstddef>
#include <string>

struct SDL_Surface;

// A resource type or name: an ordinal, or a string (kept upper-cased, since
// lookups by name ignore case).
struct ResId {
    WORD ordinal = 0;
    std::wstring name;
    bool IsOrdinal() const { return name.empty(); }
    // From the pointer-or-ordinal form Win32 uses (MAKEINTRESOURCE, or a string; "#123" is 123).
    static ResId From(LPCWSTR id);
    friend bool operator==(const ResId& a, const ResId& b) {
        return a.ordinal == b.ordinal && a.name == b.name;
    }
};

// One resource: its bytes lie inside the module's image, checked to be in bounds.
struct ResourceEntry {
    ResId type;
    ResId name;
    WORD language = 0;
    const BYTE* data = nullptr;
    DWORD size = 0;
};

// The resource of the module by type and name in the first of the user's
// languages it has, as FindResourceW finds it; nullptr when missing.
const ResourceEntry* PlatFindResource(HMODULE module, LPCWSTR type, LPCWSTR name);

// A device-independent bitmap as stored in RT_BITMAP (no file header), or
// nullptr when damaged. Bit depths 1, 4, 8, 16, 24 and 32.
SDL_Surface* PlatDecodeDib(const BYTE* data, size_t size);
