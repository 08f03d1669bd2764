// Where the program finds its own files: its folder first (a build tree),
// then the install's data folder; never the current directory.
#pragma once

#include <string>

// True when `name` is not empty and holds only the portable file-name
// characters (A-Z a-z 0-9 . _ -): nothing a file system, a shell or a URL
// reads differently.
bool PlatIsPortableName(const std::string& name);
// A portable name other than "." and "..": it names a file in a folder and
// cannot climb out of it.
bool PlatIsBareFileName(const std::string& name);

// The full path of a file of the program by its bare name, or "" when it is
// in neither folder or the name is not a bare file name.
std::string PlatFindProgramFile(const std::string& name);
