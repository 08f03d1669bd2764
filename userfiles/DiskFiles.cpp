// The program's small files on a disk (a desktop, and the engine's tests
// wherever they run): reading them whole and bounded, and replacing them
// under a lock file so that a crash leaves the old or the new file; see
// UserFiles.h.
#include "userfiles/UserFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const std::string_view TEMP_INFIX = ".tmp.";
// mkostemp's six letters or digits.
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

bool IsTempSuffix(std::string_view suffix) {
    return suffix.size() == TEMP_SUFFIX && std::all_of(suffix.begin(), suffix.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
           });
}

// A temporary file of a save of `name`: name.tmp.XXXXXX, or for earlier
// versions' unlocked writes name.XXXXXX.
bool IsTempName(std::string_view entry, std::string_view name, EarlierTemps earlier) {
    if (!entry.starts_with(name) || entry.size() <= name.size() || entry[name.size()] != '.')
        return false;
    std::string_view rest = entry.substr(name.size());
    if (rest.starts_with(TEMP_INFIX) && IsTempSuffix(rest.substr(TEMP_INFIX.size())))
        return true;
    return earlier == EarlierTemps::Unlocked && IsTempSuffix(rest.substr(1));
}

// Only the lock holder makes temporary files, so under the lock every one
// found was left by a writer that died. What failed, if anything.
UserFileError RemoveStaleTempFiles(const Folder& folder, const std::string& folderPath,
                                   std::string_view name, EarlierTemps earlier) {
    while (true) {
        errno = 0;
        const dirent* entry = readdir(folder.Get());
        if (!entry) {
            return UserFileError{errno, errno ? folderPath : std::string()};
        }
        if (IsTempName(entry->d_name, name, earlier) &&
            unlinkat(folder.Fd(), entry->d_name, 0) != 0 && errno != ENOENT) {
            return UserFileError{errno, folderPath + "/" + entry->d_name};
        }
    }
}

// 0, or the errno of the failure. Without the folder's sync the rename itself
// may be lost on power failure; EINVAL there means a file system that cannot
// sync a folder, where the rename is as safe as it gets.
int SyncFolder(const Folder& folder) {
    if (fsync(folder.Fd()) != 0 && errno != EINVAL)
        return errno;
    return 0;
}

// Writes text to a new temporary file and renames it over the target. 0, or
// the errno of the failure; the temporary file is gone either way.
int ReplaceFile(std::string& temp, const std::string& target, std::string_view text) {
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

} // namespace

// A disk's files are read where they lie: there is nothing to load.
void OpenUserFiles() {}

std::optional<std::string> ReadUserFile(const std::string& path, size_t limit) {
    // O_NONBLOCK so a FIFO planted in place of the file cannot hang the caller.
    FileDescriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat st;
    if (!fd.IsOpen() || fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    std::string text(limit + 1, '\0');
    size_t size = 0;
    while (size < text.size()) {
        ssize_t n = read(fd.Get(), text.data() + size, text.size() - size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        size += static_cast<size_t>(n);
    }
    text.resize(size);
    return text;
}

namespace {

// Replaces folder/name, under the writers' lock, with what `textFor` gives
// for the file's path then (nullopt: the file stays as it is); see UserFiles.h.
// A failure names the path it met: the folder, the lock or the file, whose
// temporary file is a step of replacing it.
UserFileError ReplaceUnderLock(
    const std::string& folderPath, std::string_view name, EarlierTemps earlier,
    const std::function<std::optional<std::string>(const std::string& target)>& textFor) {
    // Every name is built before anything is created.
    std::string target = folderPath + "/" + std::string(name);
    std::string lock = target + ".lock";
    std::string temp = target + std::string(TEMP_INFIX) + "XXXXXX";
    if (int error = MakeFolders(folderPath))
        return UserFileError{error, folderPath};
    Folder folder(folderPath);
    if (!folder.IsOpen())
        return UserFileError{errno, folderPath};
    // Held until everything below is done.
    FileDescriptor lockFd(open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (!lockFd.IsOpen())
        return UserFileError{errno, lock};
    if (int error = LockWriters(lockFd.Get()))
        return UserFileError{error, lock};
    if (UserFileError failed = RemoveStaleTempFiles(folder, folderPath, name, earlier))
        return failed;
    std::optional<std::string> text = textFor(target);
    if (!text)
        return UserFileError{};
    if (int error = ReplaceFile(temp, target, *text))
        return UserFileError{error, target};
    if (int error = SyncFolder(folder))
        return UserFileError{error, folderPath};
    return UserFileError{};
}

} // namespace

UserFileError ReplaceUserFile(const std::string& folderPath, std::string_view name,
                              std::string_view text, EarlierTemps earlier) {
    // The text is copied before anything is created; what the file held is not read.
    std::optional<std::string> replacement{std::string(text)};
    return ReplaceUnderLock(folderPath, name, earlier,
                            [&](const std::string&) { return std::move(replacement); });
}

UserFileError UpdateUserFile(const std::string& folderPath, std::string_view name, size_t limit,
                             const UserFileUpdate& update, EarlierTemps earlier) {
    return ReplaceUnderLock(folderPath, name, earlier, [&](const std::string& target) {
        return update(ReadUserFile(target, limit));
    });
}

UserFileError RemoveUserFile(const std::string& folderPath, std::string_view name) {
    std::string target = folderPath + "/" + std::string(name);
    struct stat st;
    if (lstat(target.c_str(), &st) != 0 && errno == ENOENT)
        return UserFileError{};
    int removed = 0;
    UserFileError failed = ReplaceUnderLock(folderPath, name, EarlierTemps::None,
                                            [&](const std::string&) -> std::optional<std::string> {
                                                if (unlink(target.c_str()) != 0 && errno != ENOENT)
                                                    removed = errno;
                                                return std::nullopt;
                                            });
    if (failed || !removed)
        return failed;
    return UserFileError{removed, target};
}
