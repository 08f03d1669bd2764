// Starting other programs the way the handheld did: detached, the program
// neither waiting for them nor talking to them; what fails is said on
// standard error. Its one use is the help viewer (HelpViewer.cpp), which
// shows a page of the program's: on a desktop through the URL opener
// (Process.cpp), in a browser build in a new tab (BrowserPage.cpp).
#pragma once

#include <string>
#include <vector>

// Starts argv[0], looked up on PATH, with the given arguments: no shell, this
// program's environment, stdin from /dev/null. True when it started. Should
// it fail once started, the line reporting it offers the page, when given,
// to be opened by hand. Desktop only.
bool PlatSpawnDetached(const std::vector<std::string>& argv, const std::string& page = "");
// Reaps the children that have ended, reporting on standard error those that
// failed. Each start does this first, and the message loop each time it wakes.
void PlatReapFinishedChildren();

// Shows the program's file at `path` scrolled to `fragment` ("#NAME", or ""
// for its top) where the user reads pages; true when it was handed on.
bool PlatShowPage(const std::string& path, const std::string& fragment);
// The file: URL of `path` at `fragment`, or "" when the path cannot be made absolute.
std::string PlatFileAddress(const std::string& path, const std::string& fragment);
