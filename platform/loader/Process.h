// Starting other programs the way the handheld did: detached, the program
// neither waiting for them nor talking to them; what fails is said on
// standard error.
#pragma once

#include <string>
#include <vector>

// Starts argv[0], looked up on PATH, with the given arguments: no shell, this
// program's environment, stdin from /dev/null. True when it started. Should
// it fail once started, the line reporting it offers the page, when given,
// to be opened by hand.
bool PlatSpawnDetached(const std::vector<std::string>& argv, const std::string& page = "");
// Reaps the children that have ended, reporting on standard error those that
// failed. Each start does this first, and the message loop each time it wakes.
void PlatReapFinishedChildren();
