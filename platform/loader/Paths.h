// Where the program finds its own files: in the instance's folders, in order
// (its own folder, its install's, the system's data folders), never the
// current directory; and how it says on standard error what it could not find.
#pragma once

#include <string>
#include <vector>

// True when `name` is not empty and holds only the portable file-name
// characters (A-Z a-z 0-9 . _ -): nothing a file system, a shell or a URL
// reads differently.
bool PlatIsPortableName(const std::string& name);
// A portable name other than "." and "..": it names a file in a folder and
// cannot climb out of it.
bool PlatIsBareFileName(const std::string& name);

// The full paths of a file of the program by its bare name, one for each
// folder that holds it, in the order of the search; none when the name is not
// a bare file name.
std::vector<std::string> PlatFindProgramFiles(const std::string& name);
// The first of them, or "" when there is none.
std::string PlatFindProgramFile(const std::string& name);
// The first folder's file SUBFOLDER/NAME (a page in its language's folder),
// or "" when there is none or either is not a bare file name.
std::string PlatFindProgramFileIn(const std::string& subfolder, const std::string& name);
// The folders searched, as a user reads them: "/a:/b" ("(none)" for none).
std::string PlatSearchedFolders();

// Writes "<program>: <message>" as one line on standard error.
void PlatReportProblem(const std::string& message);
