// Calls the game's own code (engine/, window/) may not make, each an error
// that says what to use instead. The build puts this header before the first
// line of every file of those layers (cmake/ForbiddenCalls.cmake), so that a
// call through a header included for another reason fails as a call written
// there would: the environment, the file system, processes and the shell are
// reached through userfiles/ and the platform, and SDL only by the backends.
//
// A forbidden name becomes a macro that raises the error and then stands for
// itself, so one message comes out of each use. The C and POSIX headers that
// declare such names, and that the standard library's own headers include,
// come first, for their declarations to stay as they are; a header included
// later that declares one (<fstream>, <filesystem>, <dirent.h>, SDL's) fails
// at that declaration, which is as it should be. A name that is also a member
// of the standard library's classes (open, remove) is marked unavailable
// instead. Reading and writing a descriptor or a stream stays open: without
// the calls that open a file, only the standard streams are left, and the
// game reports what it cannot save on standard error.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <iosfwd>
#include <unistd.h>

#define ZELVANE_QUOTE_(...) #__VA_ARGS__
#define ZELVANE_QUOTE(...) ZELVANE_QUOTE_(__VA_ARGS__)
// The messages are words, not strings, for the name to be part of the one
// string that GCC's pragma takes; clang-format would space them as code.
// clang-format off
#define ZELVANE_FORBIDDEN(name, ...) \
    _Pragma(ZELVANE_QUOTE(GCC error ZELVANE_QUOTE(name is not for the game: __VA_ARGS__))) name

#define ZELVANE_ENVIRONMENT(name) \
    ZELVANE_FORBIDDEN(name, it reads the environment, which the layers below the game read; \
        take the folders from UserFolder of userfiles/UserFiles.h and the language and the \
        device from the platform (FindResourceW, GetDeviceCaps))
#define ZELVANE_FILES(name) \
    ZELVANE_FORBIDDEN(name, it reaches files and folders; keep files through \
        userfiles/UserFiles.h (ReadUserFile, ReplaceUserFile, UpdateUserFile, RemoveUserFile) \
        and read data through the loader (LoadLibraryW, FindResourceW))
#define ZELVANE_PROCESS(name) \
    ZELVANE_FORBIDDEN(name, it starts or ends a process; start a program with CreateProcessW \
        and end the game by closing its window (EndDialog, PostQuitMessage))
#define ZELVANE_SHELL(name) \
    ZELVANE_FORBIDDEN(name, it runs a shell command; start a program with CreateProcessW, \
        which runs no shell)
// Used by the list of SDL names the build writes from SDL's headers.
#define ZELVANE_SDL(name) \
    ZELVANE_FORBIDDEN(name, it belongs to SDL, which only the backends of the platform see; \
        draw, take input and keep time through platform/Win32.h (BitBlt, FillRect, DrawTextW, \
        GetKeyState, GetTickCount, SetTimer))
// clang-format on

// --- The environment ---------------------------------------------------------
#define getenv ZELVANE_ENVIRONMENT(getenv)
#define secure_getenv ZELVANE_ENVIRONMENT(secure_getenv)
#define setenv ZELVANE_ENVIRONMENT(setenv)
#define unsetenv ZELVANE_ENVIRONMENT(unsetenv)
#define putenv ZELVANE_ENVIRONMENT(putenv)
#define clearenv ZELVANE_ENVIRONMENT(clearenv)
#define environ ZELVANE_ENVIRONMENT(environ)

// --- Files and folders -------------------------------------------------------
#define fopen ZELVANE_FILES(fopen)
#define freopen ZELVANE_FILES(freopen)
#define fdopen ZELVANE_FILES(fdopen)
#define tmpfile ZELVANE_FILES(tmpfile)
#define tmpnam ZELVANE_FILES(tmpnam)
#define rename ZELVANE_FILES(rename)
#define renameat ZELVANE_FILES(renameat)
#define mkstemp ZELVANE_FILES(mkstemp)
#define mkdtemp ZELVANE_FILES(mkdtemp)
#define realpath ZELVANE_FILES(realpath)
#define openat ZELVANE_FILES(openat)
#define creat ZELVANE_FILES(creat)
#define unlink ZELVANE_FILES(unlink)
#define unlinkat ZELVANE_FILES(unlinkat)
#define mkdir ZELVANE_FILES(mkdir)
#define rmdir ZELVANE_FILES(rmdir)
#define chdir ZELVANE_FILES(chdir)
#define access ZELVANE_FILES(access)
#define truncate ZELVANE_FILES(truncate)
#define opendir ZELVANE_FILES(opendir)
#define symlink ZELVANE_FILES(symlink)
#define readlink ZELVANE_FILES(readlink)
#define dlopen ZELVANE_FILES(dlopen)
#define ifstream ZELVANE_FILES(ifstream)
#define ofstream ZELVANE_FILES(ofstream)
#define fstream ZELVANE_FILES(fstream)
#define wifstream ZELVANE_FILES(wifstream)
#define wofstream ZELVANE_FILES(wofstream)
#define wfstream ZELVANE_FILES(wfstream)
#define filebuf ZELVANE_FILES(filebuf)
#define wfilebuf ZELVANE_FILES(wfilebuf)
#define basic_ifstream ZELVANE_FILES(basic_ifstream)
#define basic_ofstream ZELVANE_FILES(basic_ofstream)
#define basic_fstream ZELVANE_FILES(basic_fstream)
#define basic_filebuf ZELVANE_FILES(basic_filebuf)
#define directory_iterator ZELVANE_FILES(directory_iterator)
#define create_directory ZELVANE_FILES(create_directory)
#define create_directories ZELVANE_FILES(create_directories)
#define current_path ZELVANE_FILES(current_path)
#define temp_directory_path ZELVANE_FILES(temp_directory_path)
// Refused by the compiler where the preprocessor cannot tell them from the
// members of the same names. GCC then refuses std::remove(path) too; clang
// only ::remove(path) and remove(path), since its std::remove names the
// declaration before this one.
extern "C" int remove(const char*) noexcept(noexcept(::remove("")))
    __attribute__((unavailable("remove is not for the game: it deletes a file; remove files "
                               "with RemoveUserFile of userfiles/UserFiles.h")));
extern "C" int open(const char*, int, ...) noexcept(noexcept(::open("", 0)))
    __attribute__((unavailable("open is not for the game: it opens a file; keep files through "
                               "userfiles/UserFiles.h (ReadUserFile, ReplaceUserFile)")));

// --- Processes ---------------------------------------------------------------
#define fork ZELVANE_PROCESS(fork)
#define vfork ZELVANE_PROCESS(vfork)
#define execl ZELVANE_PROCESS(execl)
#define execle ZELVANE_PROCESS(execle)
#define execlp ZELVANE_PROCESS(execlp)
#define execv ZELVANE_PROCESS(execv)
#define execve ZELVANE_PROCESS(execve)
#define execvp ZELVANE_PROCESS(execvp)
#define execvpe ZELVANE_PROCESS(execvpe)
#define posix_spawn ZELVANE_PROCESS(posix_spawn)
#define posix_spawnp ZELVANE_PROCESS(posix_spawnp)
#define waitpid ZELVANE_PROCESS(waitpid)
#define exit ZELVANE_PROCESS(exit)
#define _Exit ZELVANE_PROCESS(_Exit)
#define quick_exit ZELVANE_PROCESS(quick_exit)

// --- The shell ---------------------------------------------------------------
#define system ZELVANE_SHELL(system)
#define popen ZELVANE_SHELL(popen)
#define pclose ZELVANE_SHELL(pclose)
#define wordexp ZELVANE_SHELL(wordexp)

// --- SDL ---------------------------------------------------------------------
#include "cmake/ForbiddenSdlNames.h"
