// Starting other programs the way the handheld did: detached, the program
// neither waiting for them nor talking to them.
#pragma once

#include <string>
#include <vector>

// Starts argv[0], looked up on PATH, with the given arguments: no shell, this
// program's environment, stdin from /dev/null. True when it started.
bool PlatSpawnDetached(const std::vector<std::string>& argv);
