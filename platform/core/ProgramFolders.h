// Where the program's own files are by default: the folder it runs from (a
// build tree), then the install's data folder. The instance starts with these.
#pragma once

#include <string>

std::string PlatExecutablePath();       // the running executable, "" when unknown
std::string PlatDefaultProgramFolder(); // the folder of the running executable
std::string PlatDefaultDataFolder();    // the install's data folder
