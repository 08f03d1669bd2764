// The program's own small files in the user's folders (the high score, the
// desktop window's settings): where they live, reading one whole and bounded,
// and replacing one so that a crash leaves the old or the new file and no
// temporary file outlives the next save. Standard C++ and POSIX only, below
// both the game and the platform. A desktop keeps them on its disk
// (DiskFiles.cpp); a browser keeps them in its own storage, one record per
// file read into memory at the start (BrowserFiles.cpp), and the build picks
// one. What the notes below say of folders, lock files and temporary files is
// the disk's; the calls and their results are the same in both.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Readies the store before the program's first read of a file: a browser's
// loads every file it keeps, and the program sleeps until then. A browser
// that keeps nothing leaves its files in memory for the visit, with one line
// on standard error. A disk's store has nothing to do.
void OpenUserFiles();

// The program's folder under an XDG base directory: $variable/zelvane21 when
// the variable holds an absolute path (a relative one is invalid and is
// ignored, not resolved against the current folder), else
// <home>/<homeFallback>/zelvane21; empty when the user has no home.
std::string UserFolder(const char* variable, const char* homeFallback);

// At most limit + 1 bytes of the regular file at `path`, enough to tell a
// file too long; nullopt when it is missing, not a regular file or cannot be
// read. A FIFO planted in its place cannot hang the caller.
std::optional<std::string> ReadUserFile(const std::string& path, size_t limit);

// Which temporary files a save clears besides its own kind, `name.tmp.` and
// six letters or digits: earlier versions of the high score wrote theirs
// without a lock as `name.` and the six.
enum class EarlierTemps { None, Unlocked };

// Why a change of a file failed: the errno of the step that failed and the
// path it failed on, the file itself (its temporary file's steps too), its
// lock file, its folder or a killed writer's temporary file. No error, and
// no path, when the change was made.
struct UserFileError {
    int error = 0;
    std::string path;

    explicit operator bool() const { return error != 0; }
};

// Replaces folder/name with `text`. The folder is made when missing (0700);
// writers take turns under an advisory lock on folder/name.lock, which stays;
// the writer holding it first removes the temporary files that killed writers
// left, then writes its own, syncs it, renames it over the file and syncs the
// folder. What failed, if anything. May throw std::bad_alloc before it writes
// anything.
UserFileError ReplaceUserFile(const std::string& folder, std::string_view name,
                              std::string_view text, EarlierTemps earlier = EarlierTemps::None);

// What an update writes, given what the file holds when the writer has the
// lock (as ReadUserFile reads it, at most `limit` + 1 bytes; nullopt when
// missing or unreadable): the new text, or nullopt to leave the file as it is.
using UserFileUpdate = std::function<std::optional<std::string>(const std::optional<std::string>&)>;

// As ReplaceUserFile, with the text decided under the lock from the file's
// content then, so that the reading and the writing are one step for every
// other writer; the files named after it (name. and more) read as they are
// stored then too. Left as it is, the file still loses the temporary files
// killed writers left. May throw std::bad_alloc before it writes anything;
// the lock is released then. In a browser it sleeps until the write is
// stored, so it is called only on the program's own stack (a message
// handler), never from the page's events; the other calls never sleep.
UserFileError UpdateUserFile(const std::string& folder, std::string_view name, size_t limit,
                             const UserFileUpdate& update,
                             EarlierTemps earlier = EarlierTemps::None);

// Removes folder/name under the writers' lock, with the temporary files
// killed writers left. No error when it is gone (or was never there).
UserFileError RemoveUserFile(const std::string& folder, std::string_view name);

// One line on standard error, "zelvane21: cannot save WHAT to PATH: REASON"
// (without " to PATH" when there is no path): the game itself has no word
// for a failed save.
void ReportSaveFailure(const char* what, const std::string& path, const char* reason);
// The same line for a change that failed, naming the file it failed on.
void ReportSaveFailure(const char* what, const UserFileError& failure);
