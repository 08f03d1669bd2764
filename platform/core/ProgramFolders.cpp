// The folders the platform instance starts with for finding the program's
// files, from the running executable (in a browser, the installed program's
// path), the build's configuration and the XDG base directory variables.
#include "platform/core/ProgramFolders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {
// The system's data folders when XDG_DATA_DIRS is unset or empty.
const char DEFAULT_XDG_DATA_DIRS[] = "/usr/local/share:/usr/share";
// The program's folder under each of them.
const char DATA_SUBFOLDER[] = "/zelvane21";

bool IsFolder(const std::string& path) {
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A folder written without "." and ".." steps or a trailing slash, so that
// one folder written two ways is kept once.
std::string Normal(const std::string& folder) {
    std::string normal = std::filesystem::path(folder).lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/')
        normal.pop_back();
    return normal;
}

// Appends an absolute folder not yet in the list; relative ones would name
// somewhere under the current folder.
void AddFolder(std::vector<std::string>& folders, const std::string& folder) {
    if (folder.empty() || folder.front() != '/')
        return;
    std::string normal = Normal(folder);
    if (std::find(folders.begin(), folders.end(), normal) == folders.end())
        folders.push_back(normal);
}

// The entries of a colon-separated list, empty ones included.
std::vector<std::string> SplitOnColons(const std::string& list) {
    std::vector<std::string> entries;
    size_t start = 0;
    for (;;) {
        size_t colon = list.find(':', start);
        entries.push_back(list.substr(start, colon - start));
        if (colon == std::string::npos)
            return entries;
        start = colon + 1;
    }
}
} // namespace

std::string PlatExecutablePath() {
#ifdef __EMSCRIPTEN__
    // A page's program has no file of its own. Its file system is laid out as
    // the desktop's install, so it is the program that install holds, and
    // has the desktop program's name.
    return ZELVANE_INSTALLED_PROGRAM;
#else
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
#endif
}

std::wstring PlatProgramName() {
    std::string name = PlatExecutablePath();
    name = name.substr(name.find_last_of('/') + 1);
    if (size_t dot = name.find_last_of('.'); dot != std::string::npos && dot > 0)
        name.resize(dot);
    return std::wstring(name.begin(), name.end());
}

std::string PlatDefaultProgramFolder() {
    std::string exe = PlatExecutablePath();
    size_t slash = exe.rfind('/');
    if (slash == std::string::npos)
        return "";
    return slash == 0 ? "/" : exe.substr(0, slash);
}

std::string PlatConfiguredDataFolder() {
    return ZELVANE_DATADIR;
}

std::vector<std::string> PlatFileFolders(const PlatFolderSources& sources) {
    std::vector<std::string> folders;
    const std::string& program = sources.programFolder;
    if (!program.empty()) {
        AddFolder(folders, program);
        if (IsFolder(program + "/data"))
            AddFolder(folders, program + "/data");
        if (!sources.relativeDataPath.empty())
            AddFolder(folders, program + "/" + sources.relativeDataPath);
    }
    AddFolder(folders, sources.configuredFolder);
    std::string system = sources.xdgDataDirs ? sources.xdgDataDirs : "";
    for (const std::string& entry : SplitOnColons(system.empty() ? DEFAULT_XDG_DATA_DIRS : system))
        if (!entry.empty() && entry.front() == '/')
            AddFolder(folders, entry + DATA_SUBFOLDER);
    return folders;
}

std::vector<std::string> PlatDefaultFileFolders() {
    PlatFolderSources sources;
    sources.programFolder = PlatDefaultProgramFolder();
    sources.relativeDataPath = ZELVANE_RELATIVE_DATADIR;
    sources.configuredFolder = ZELVANE_DATADIR;
    sources.xdgDataDirs = std::getenv("XDG_DATA_DIRS");
    return PlatFileFolders(sources);
}
