// Starting other programs the way the handheld did: detached, the program
// neither waiting for them nor talking to them; what fails is said on
// standard error. Its one use is the help viewer (HelpViewer.cpp), which
// shows a page of the program's: on a desktop through the URL opener
// (Process.cpp), in a browser build in a new tab (BrowserPage.cpp).
#pragma once

#include <string>
#include <vector>

// Starts argv[0], looked up on PATH, with the given arguments: no shell, this
// program's environment, stdin from /dev/null, the signals' usual handling.
// True when it started. A thread of its own waits for it and reaps it as soon
// as it ends, whatever the program is doing meanwhile; should it fail, that
// thread says so on standard error, offering the page, when given, to be
// opened by hand. Desktop only.
bool PlatSpawnDetached(const std::vector<std::string>& argv, const std::string& page = "");

// Shows the program's file at `path` scrolled to `fragment` ("#NAME", or ""
// for its top) where the user reads pages; true when it was handed on.
bool PlatShowPage(const std::string& path, const std::string& fragment);
// The file: URL of `path` at `fragment`, or "" when the path cannot be made absolute.
std::string PlatFileAddress(const std::string& path, const std::string& fragment);
