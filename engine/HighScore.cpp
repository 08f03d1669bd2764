// The high score on disk: one small file in the user's data folder, replaced
// atomically so a crash mid-write never leaves a broken score behind. Writers
// take turns under a lock file beside it, and the one holding the lock first
// clears what killed writers left, so no temporary file outlives a save.
#include "engine/HighScore.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// "2147483647\n" is the longest valid content; one byte more proves a file too long.
const int MAX_CONTENT = 11;

const char PROGRAM[] = "zelvane21";
const char SCORE_NAME[] = "highscore";
const char LOCK_NAME[] = "highscore.lock";
// Temporary files are this prefix and mkostemp's six letters or digits.
// Earlier versions wrote theirs without a lock as "highscore." and the six;
// their killed writes left such files, which the next write clears too.
const std::string_view TEMP_PREFIXES[] = {"highscore.tmp.", "highscore."};
const size_t TEMP_SUFFIX = 6;

// Closes its descriptor on every way out of a scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0) {
            close(m_fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    int Get() const { return m_fd; }
    // For a written file, where close itself can report that the data did not land.
    bool Close() {
        int fd = m_fd;
        m_fd = -1;
        return close(fd) == 0;
    }

private:
    int m_fd;
};

// An open folder, listed and synced through the same handle.
class Folder {
public:
    explicit Folder(const std::string& path) {
        int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0 && !(m_dir = fdopendir(fd))) {
            int error = errno;
            close(fd);
            errno = error;
        }
    }
    ~Folder() {
        if (m_dir) {
            closedir(m_dir);
        }
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    bool IsOpen() const { return m_dir != nullptr; }
    DIR* Get() const { return m_dir; }
    int Fd() const { return dirfd(m_dir); }

private:
    DIR* m_dir = nullptr;
};

// Removes the temporary file at its path unless the rename has taken it.
class TempFileGuard {
public:
    explicit TempFileGuard(const std::string& path) : m_path(path) {}
    ~TempFileGuard() {
        if (m_armed) {
            unlink(m_path.c_str());
        }
    }
    TempFileGuard(const TempFileGuard&) = delete;
    TempFileGuard& operator=(const TempFileGuard&) = delete;

    void Release() { m_armed = false; }

private:
    const std::string& m_path;
    bool m_armed = true;
};

// Empty when the user has no home: then there is nowhere to keep a score.
std::string DataFolder() {
    // A relative XDG_DATA_HOME is invalid and must be ignored, not resolved against the cwd.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') {
        return std::string(xdg) + "/" + PROGRAM;
    }
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) {
        const passwd* pw = getpwuid(getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    if (!home || !home[0]) {
        return std::string();
    }
    return std::string(home) + "/.local/share/" + PROGRAM;
}

// 0, or the errno of the failed write.
int WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return errno;
        }
        if (n == 0) {
            return EIO;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return 0;
}

// 0 once the folder exists (or something else stands in its place, which the
// next step reports); else the first failure's errno, which names the cause
// better than the deeper failures it leads to.
int MakeFolders(const std::string& path) {
    int firstError = 0;
    bool made = false;
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            made = mkdir(path.substr(0, i).c_str(), 0700) == 0 || errno == EEXIST;
            if (!made && firstError == 0) {
                firstError = errno;
            }
        }
    }
    return made ? 0 : firstError;
}

// 0 once this process holds the writers' lock, else the errno. The lock lasts
// until the descriptor is closed, which the kernel also does for a killed writer.
int LockWriters(int fd) {
    while (flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

bool IsTempName(std::string_view name) {
    for (std::string_view prefix : TEMP_PREFIXES) {
        if (name.size() != prefix.size() + TEMP_SUFFIX || !name.starts_with(prefix))
            continue;
        std::string_view suffix = name.substr(prefix.size());
        if (std::all_of(suffix.begin(), suffix.end(), [](char c) {
                return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
            }))
            return true;
    }
    return false;
}

// Only the lock holder makes temporary files, so under the lock every one
// found was left by a writer that died. 0, or the errno of the failure.
int RemoveStaleTempFiles(const Folder& folder) {
    while (true) {
        errno = 0;
        const dirent* entry = readdir(folder.Get());
        if (!entry) {
            return errno;
        }
        if (IsTempName(entry->d_name) && unlinkat(folder.Fd(), entry->d_name, 0) != 0 &&
            errno != ENOENT) {
            return errno;
        }
    }
}

// 0, or the errno of the failure. Without the folder's sync the rename itself
// may be lost on power failure; EINVAL there means a file system that cannot
// sync a folder, where the rename is as safe as it gets.
int SyncFolder(const Folder& folder) {
    return fsync(folder.Fd()) == 0 || errno == EINVAL ? 0 : errno;
}

// Writes text to a new temporary file and renames it over the score. 0, or
// the errno of the failure; the temporary file is gone either way.
int ReplaceScoreFile(std::string& temp, const std::string& target, std::string_view text) {
    FileDescriptor fd(mkostemp(temp.data(), O_CLOEXEC));
    if (!fd.IsOpen()) {
        return errno;
    }
    TempFileGuard guard(temp);
    if (int error = WriteAll(fd.Get(), text.data(), text.size())) {
        return error;
    }
    if (fsync(fd.Get()) != 0 || !fd.Close() || std::rename(temp.c_str(), target.c_str()) != 0) {
        return errno;
    }
    guard.Release();
    return 0;
}

// The whole save under the writers' lock. 0, or the errno of the step that failed.
int SaveScore(const std::string& folderPath, std::string_view text) {
    // Every name is built before anything is created, so nothing can throw while
    // the lock or a temporary file is held.
    std::string lock = folderPath + "/" + LOCK_NAME;
    std::string temp = folderPath + "/" + std::string(TEMP_PREFIXES[0]) + "XXXXXX";
    std::string target = folderPath + "/" + SCORE_NAME;
    if (int error = MakeFolders(folderPath)) {
        return error;
    }
    // Declared first, so the lock is released only after everything below is done.
    FileDescriptor lockFd(open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (!lockFd.IsOpen()) {
        return errno;
    }
    if (int error = LockWriters(lockFd.Get())) {
        return error;
    }
    Folder folder(folderPath);
    if (!folder.IsOpen()) {
        return errno;
    }
    if (int error = RemoveStaleTempFiles(folder)) {
        return error;
    }
    if (int error = ReplaceScoreFile(temp, target, text)) {
        return error;
    }
    return SyncFolder(folder);
}

// One line on standard error, the game itself having no word for a failed save.
void ReportSaveFailure(const std::string& path, int error) {
    std::fprintf(stderr, "%s: cannot save the high score to %s: %s\n", PROGRAM, path.c_str(),
                 std::strerror(error));
}

void ReportSaveFailure(const char* reason) {
    std::fprintf(stderr, "%s: cannot save the high score: %s\n", PROGRAM, reason);
}

int ParseScore(const char* buf, int size) {
    if (size < 2 || buf[size - 1] != '\n') {
        return 0;
    }
    std::int64_t value = 0;
    for (int i = 0; i < size - 1; ++i) {
        if (buf[i] < '0' || buf[i] > '9') {
            return 0;
        }
        // At most ten digits fit in the buffer, so this cannot overflow 64 bits.
        value = value * 10 + (buf[i] - '0');
    }
    return value > INT32_MAX ? 0 : static_cast<int>(value);
}
} // namespace

int ReadHighScore() {
    try {
        std::string folder = DataFolder();
        if (folder.empty()) {
            return 0;
        }
        // O_NONBLOCK so a FIFO planted in place of the file cannot hang the game.
        FileDescriptor fd(
            open((folder + "/" + SCORE_NAME).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
        if (!fd.IsOpen()) {
            return 0;
        }
        struct stat st;
        char buf[MAX_CONTENT + 1];
        int size = 0;
        bool ok = fstat(fd.Get(), &st) == 0 && S_ISREG(st.st_mode);
        while (ok && size < MAX_CONTENT + 1) {
            ssize_t n = read(fd.Get(), buf + size, sizeof buf - size);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                ok = false;
            }
            if (n <= 0) {
                break;
            }
            size += static_cast<int>(n);
        }
        return ok && size <= MAX_CONTENT ? ParseScore(buf, size) : 0;
    } catch (...) {
        return 0;
    }
}

void WriteHighScore(int score) {
    if (score < 0) {
        return;
    }
    try {
        std::string folder = DataFolder();
        if (folder.empty()) {
            ReportSaveFailure("no home folder to keep it in");
            return;
        }
        char text[16];
        char* end = std::to_chars(text, text + sizeof text - 1, score).ptr;
        *end++ = '\n';
        if (int error = SaveScore(folder, std::string_view(text, end - text))) {
            ReportSaveFailure(folder + "/" + SCORE_NAME, error);
        }
    } catch (...) {
        // Only allocation can throw here.
        ReportSaveFailure(std::strerror(ENOMEM));
    }
}
