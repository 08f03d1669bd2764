// Where the program's own files are looked for, in order: the folders of the
// program and of its install, then the system's data folders. The instance
// starts with this list; a test may give it another.
#pragma once

#include <string>
#include <vector>

// The running executable, "" when unknown; in a browser, where the desktop's
// install puts the program (the page's file system is laid out as it).
std::string PlatExecutablePath();
// The executable's file name without its extension, as the handheld names an
// application: the default caption of its message boxes.
std::wstring PlatProgramName();
std::string PlatDefaultProgramFolder(); // the folder of the running executable
std::string PlatConfiguredDataFolder(); // the install's data folder, as configured at build time

// What the search depends on, so that a test can give its own.
struct PlatFolderSources {
    std::string programFolder;    // "" when unknown
    std::string relativeDataPath; // from the program's folder to the install's data folder
    std::string configuredFolder;
    const char* xdgDataDirs = nullptr; // $XDG_DATA_DIRS; nullptr when unset
};

// The program's folder; its "data" subfolder when there is one (a build
// tree); the data folder relative to the program's (an install moved as a
// whole); the configured one; each absolute entry of XDG_DATA_DIRS (by
// default /usr/local/share:/usr/share) + "/zelvane21". Each folder once, and
// never the current one.
std::vector<std::string> PlatFileFolders(const PlatFolderSources& sources);
// The list for the running program and its environment.
std::vector<std::string> PlatDefaultFileFolders();
