// Finding the program's own files (help page, card libraries) by bare name:
// in the instance's program folder, then its data folder, never the current one.
#include "platform/loader/Paths.h"

#include "platform/core/Platform.h"

#include <algorithm>

#include <sys/stat.h>

namespace {
bool IsRegularFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The name in the folder, or "" when there is no such file. An unset folder
// holds nothing (it must not turn into the root).
std::string FileIn(const std::string& folder, const std::string& name) {
    if (folder.empty())
        return "";
    std::string path = folder + "/" + name;
    return IsRegularFile(path) ? path : "";
}
} // namespace

bool PlatIsPortableName(const std::string& name) {
    auto portable = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '.' || c == '_' || c == '-';
    };
    return !name.empty() && std::all_of(name.begin(), name.end(), portable);
}

bool PlatIsBareFileName(const std::string& name) {
    return PlatIsPortableName(name) && name != "." && name != "..";
}

std::string PlatFindProgramFile(const std::string& name) {
    if (!PlatIsBareFileName(name) || !PlatIsActive())
        return "";
    std::string path = FileIn(Plat().programFolder, name);
    return path.empty() ? FileIn(Plat().dataFolder, name) : path;
}
