// Finding the program's own files (help page, card libraries) by bare name in
// the instance's folders, or in a subfolder of theirs by bare name (a
// language's), never the current one, and telling the user on standard
// error what could not be found or used.
#include "platform/loader/Paths.h"

#include "platform/core/Platform.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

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

std::vector<std::string> PlatFindProgramFiles(const std::string& name) {
    std::vector<std::string> found;
    if (!PlatIsBareFileName(name) || !PlatIsActive())
        return found;
    for (const std::string& folder : Plat().fileFolders) {
        std::string path = FileIn(folder, name);
        if (!path.empty())
            found.push_back(path);
    }
    return found;
}

std::string PlatFindProgramFile(const std::string& name) {
    std::vector<std::string> found = PlatFindProgramFiles(name);
    return found.empty() ? "" : found.front();
}

std::string PlatFindProgramFileIn(const std::string& subfolder, const std::string& name) {
    if (!PlatIsBareFileName(subfolder) || !PlatIsBareFileName(name) || !PlatIsActive())
        return "";
    for (const std::string& folder : Plat().fileFolders) {
        std::string path = FileIn(folder, subfolder + "/" + name);
        if (!path.empty())
            return path;
    }
    return "";
}

std::string PlatSearchedFolders() {
    std::string list;
    if (PlatIsActive())
        for (const std::string& folder : Plat().fileFolders)
            list += (list.empty() ? "" : ":") + folder;
    return list.empty() ? "(none)" : list;
}

// The program's name as the system started it, as other programs prefix their messages.
void PlatReportProblem(const std::string& message) {
    std::string line = std::string(program_invocation_short_name) + ": " + message + "\n";
    std::fputs(line.c_str(), stderr);
}
