// Reads the program's version straight from its linked-in compiled resources:
// the module registry needs a platform instance, a version on the command
// line must not.
#include "platform/loader/ProgramVersion.h"
#include "platform/loader/ModuleInternal.h"
#include "platform/loader/ResourceFormats.h"
#include "platform/loader/WinBase.h"

#include <cstdint>
#include <vector>

// The program's compiled resources (zelvane_embed_res), weak as in Module.cpp.
extern "C" const unsigned char g_platProgramRes[] __attribute__((weak));
extern "C" const unsigned char g_platProgramResEnd[] __attribute__((weak));

namespace {
bool ReadProgramResources(std::vector<ResourceEntry>& out) {
    if (!g_platProgramRes || !g_platProgramResEnd)
        return false;
    std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(g_platProgramRes);
    std::uintptr_t end = reinterpret_cast<std::uintptr_t>(g_platProgramResEnd);
    return end >= begin && PlatReadResFile(g_platProgramRes, end - begin, out);
}

std::string FormatFileVersion(const VersionInfo& info) {
    std::string text = std::to_string(HIWORD(info.fileVersionMS)) + '.' +
                       std::to_string(LOWORD(info.fileVersionMS)) + '.' +
                       std::to_string(HIWORD(info.fileVersionLS));
    if (LOWORD(info.fileVersionLS) != 0)
        text += '.' + std::to_string(LOWORD(info.fileVersionLS));
    return text;
}
} // namespace

std::string PlatProgramVersion() {
    std::vector<ResourceEntry> resources;
    if (!ReadProgramResources(resources))
        return {};
    const ResId versionType = ResId::From(RT_VERSION);
    const ResId versionName = ResId::From(MAKEINTRESOURCE(1));
    for (const ResourceEntry& entry : resources) {
        VersionInfo info;
        if (entry.type == versionType && entry.name == versionName &&
            ParseVersionInfo(entry.data, entry.size, info))
            return FormatFileVersion(info);
    }
    return {};
}
