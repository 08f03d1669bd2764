// The loader's own records: loaded modules, the program's own (its compiled
// resource file, linked into the executable) and resource-only libraries
// mapped from PE files, and the icons made from their resources.
#pragma once

#include "platform/core/Handles.h"
#include "platform/core/Platform.h"
#include "platform/core/SurfacePtr.h"
#include "platform/core/Types.h"
#include "platform/loader/Resources.h"

#include <array>
#include <map>
#include <string>
#include <vector>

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
    std::vector<PlatSurfacePtr> images;
};

struct ModuleState : PlatformPartState {
    static const PlatformPart PART = PlatformPart::Loader;
    ModuleState();
    ModuleState(const ModuleState&) = delete;
    ModuleState& operator=(const ModuleState&) = delete;
    PlatHandleTable<Module, HMODULE> modules;
    HMODULE program = nullptr;
    // The system's own module, holding its texts; no name finds it.
    HMODULE system = nullptr;
    PlatHandleTable<Icon, HICON> icons;
};

ModuleState& PlatModules();
// NULL is the program's own module, as for the resource functions.
Module* PlatModule(HMODULE module);

// The resources linked into the program (none when it was built without);
// false when they are damaged. Needs no platform instance.
bool PlatReadProgramResources(std::vector<ResourceEntry>& out);
// The same for the system's resources, which the loader links in.
bool PlatReadSystemResources(std::vector<ResourceEntry>& out);
// Reads the resources of a compiled resource file (.res); false on any damage.
bool PlatReadResFile(const BYTE* data, size_t size, std::vector<ResourceEntry>& out);
// Reads the resource directory of a PE image (PE32 or PE32+, any machine);
// false on any damage. Entries point into `data`.
bool PlatReadPeResources(const BYTE* data, size_t size, std::vector<ResourceEntry>& out);
