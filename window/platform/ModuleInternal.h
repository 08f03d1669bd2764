// Loaded modules and their resources: the program's own (its compiled
// resource file, linked into the executable) and resource-only libraries
// mapped from PE files. Only the platform's module and resource files see these.
#pragma once

#include "window/platform/Types.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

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

struct Module {
    std::wstring fileName;   // as loaded; empty for the program
    std::string path;        // where it was found
    std::vector<BYTE> image; // the file's bytes; empty for the program, whose bytes are linked in
    std::vector<ResourceEntry> resources;
    int refs = 1;
    // String-table blocks by number, converted from UTF-16 on first use.
    std::map<WORD, std::array<std::wstring, 16>> strings;
};

// An icon: its images, each with an alpha channel made from the icon's mask.
struct Icon {
    std::vector<SDL_Surface*> images; // owned; freed with the icon
};

struct ModuleState {
    std::map<std::uintptr_t, std::unique_ptr<Module>> modules;
    std::uintptr_t nextHandle = 0x400000;
    HMODULE program = nullptr;
    std::map<std::uintptr_t, std::unique_ptr<Icon>> icons;
    std::uintptr_t nextIcon = 0x10000;
    ~ModuleState();
};

ModuleState* PlatNewModuleState();
ModuleState& PlatModules();
// NULL is the program's own module, as for the resource functions.
Module* PlatModule(HMODULE module);

// Reads the resources of a compiled resource file (.res); false on any damage.
bool PlatReadResFile(const BYTE* data, size_t size, std::vector<ResourceEntry>& out);
// Reads the resource directory of a PE image (PE32 or PE32+, any machine);
// false on any damage. Entries point into `data`.
bool PlatReadPeResources(const BYTE* data, size_t size, std::vector<ResourceEntry>& out);

// The resource of the module by type and name, preferring English (United
// States), then language-neutral, then any; nullptr when missing.
const ResourceEntry* PlatFindResource(HMODULE module, LPCWSTR type, LPCWSTR name);

// A device-independent bitmap as stored in RT_BITMAP (no file header), or
// nullptr when damaged. Bit depths 1, 4, 8, 16, 24 and 32.
SDL_Surface* PlatDecodeDib(const BYTE* data, size_t size);
