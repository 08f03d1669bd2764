// Where the program finds its own files: its folder first (a build tree),
// then the install's data folder; never the current directory.
#pragma once

#include <string>

// The full path of a file of the program by its bare name, or "" when it is
// in neither folder or the name is not a bare file name.
std::string PlatFindProgramFile(const std::string& name);
