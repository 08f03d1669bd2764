// Finding the program's own files (help page, card libraries) by bare name:
// in the instance's program folder, then its data folder, never the current one.
#include "platform/loader/Paths.h"

#include "platform/core/Platform.h"

#include <sys/stat.h>

namespace {
// Only plain names: nothing that could climb out of the folder or be read
// differently by the file system.
bool IsBareFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    for (char c : name) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                  c == '.' || c == '_' || c == '-';
        if (!ok)
            return false;
    }
    return true;
}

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

std::string PlatFindProgramFile(const std::string& name) {
    if (!IsBareFileName(name) || !PlatIsActive())
        return "";
    std::string path = FileIn(Plat().programFolder, name);
    return path.empty() ? FileIn(Plat().dataFolder, name) : path;
}
