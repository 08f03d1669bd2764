// Reads the program's version straight from its linked-in compiled resources:
// the module registry needs a platform instance, a version on the command
// line must not.
#include "platform/loader/ProgramVersion.h"
#include "platform/loader/ModuleInternal.h"
#include "platform/loader/ResourceFormats.h"
#include "platform/loader/WinBase.h"

#include <vector>

namespace {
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
    if (!PlatReadProgramResources(resources))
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
