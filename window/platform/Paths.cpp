// Where the program finds its own files (help page, card libraries): the
// folder it runs from, then the install's data folder, never the current one.
#include "window/platform/Paths.h"

#include "window/platform/Platform.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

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

std::string PlatExecutablePath() {
    std::vector<char> buffer(256);
    for (;;) {
        ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0)
            return "";
        // A result that fills the buffer may have been cut short.
        if (static_cast<size_t>(n) < buffer.size())
            return std::string(buffer.data(), static_cast<size_t>(n));
        buffer.resize(buffer.size() * 2);
    }
}

std::string PlatDefaultProgramFolder() {
    std::string exe = PlatExecutablePath();
    size_t slash = exe.rfind('/');
    if (slash == std::string::npos)
        return "";
    return slash == 0 ? "/" : exe.substr(0, slash);
}

// A build tree keeps the program's files in "data" beside the executable;
// an installed program finds them in the install's share folder.
std::string PlatDefaultDataFolder() {
    std::string program = PlatDefaultProgramFolder();
    struct stat st;
    if (!program.empty() && stat((program + "/data").c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return program + "/data";
    return ZELVANE_DATADIR;
}

std::string PlatFindProgramFile(const std::string& name) {
    if (!IsBareFileName(name) || !PlatIsActive())
        return "";
    std::string path = FileIn(Plat().programFolder, name);
    return path.empty() ? FileIn(Plat().dataFolder, name) : path;
}
