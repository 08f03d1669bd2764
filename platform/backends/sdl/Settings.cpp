// The desktop window's settings on disk, and how a start meets them. The file
// is replaced the way the high score is (engine/HighScore.cpp): a temporary
// file in the same folder, synced and renamed over the old one, the folder
// synced after; writers take turns under a lock file beside it, and the one
// holding the lock first clears what killed writers left, so a crash leaves
// the old or the new file and no temporary file outlives the next save.
#include "platform/backends/sdl/Settings.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const char PROGRAM[] = "zelvane21";
const char HEADER[] = "# zelvane21 settings 1\n";
const char SETTINGS_NAME[] = "settings";
const char LOCK_NAME[] = "settings.lock";
// Temporary files are this prefix and mkostemp's six letters or digits.
const std::string_view TEMP_PREFIX = "settings.tmp.";
const size_t TEMP_SUFFIX = 6;
// Far more than the longest file this format can hold; a longer one is not ours.
const size_t MAX_CONTENT = 256;
const int MAX_ZOOM = 8;

// ---- The format ----

// A whole number lo..hi written as FormatSettings writes it: digits, no sign,
// no leading zero.
std::optional<int> ParseNumber(std::string_view text, int lo, int hi) {
    if (text.empty() || text.size() > 3 || (text[0] == '0' && text.size() > 1))
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < lo || value > hi)
        return std::nullopt;
    return value;
}

std::optional<bool> ParseChoice(std::string_view text, std::string_view no, std::string_view yes) {
    if (text == no)
        return false;
    if (text == yes)
        return true;
    return std::nullopt;
}

// Sets one key's field from its value; false for an unknown key, a value out
// of range or a key said twice.
bool ParseLine(std::string_view key, std::string_view value, SdlSettings& settings) {
    auto set = [](auto& field, auto parsed) {
        if (field || !parsed)
            return false;
        field = parsed;
        return true;
    };
    if (key == "dpi")
        return set(settings.dpi, ParseNumber(value, Device::MIN_DPI, Device::MAX_DPI));
    if (key == "orientation")
        return set(settings.landscape, ParseChoice(value, "portrait", "landscape"));
    if (key == "zoom")
        return set(settings.zoom, ParseNumber(value, 1, MAX_ZOOM));
    if (key == "fullscreen")
        return set(settings.fullscreen, ParseChoice(value, "0", "1"));
    return false;
}

// ---- Where the file lives ----

// Empty when the user has no home: then there is nowhere to keep settings.
std::string ConfigFolder() {
    // A relative XDG_CONFIG_HOME is invalid and must be ignored, not resolved against the cwd.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/')
        return std::string(xdg) + "/" + PROGRAM;
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) {
        const passwd* pw = getpwuid(getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    if (!home || !home[0])
        return std::string();
    return std::string(home) + "/.config/" + PROGRAM;
}

// ---- The atomic save ----

// Closes its descriptor on every way out of a scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0)
            close(m_fd);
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
        if (m_dir)
            closedir(m_dir);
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
        if (m_armed)
            unlink(m_path.c_str());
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
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return EIO;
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
            if (!made && firstError == 0)
                firstError = errno;
        }
    }
    return made ? 0 : firstError;
}

// 0 once this process holds the writers' lock, else the errno. The lock lasts
// until the descriptor is closed, which the kernel also does for a killed writer.
int LockWriters(int fd) {
    while (flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR)
            return errno;
    }
    return 0;
}

bool IsTempName(std::string_view name) {
    if (name.size() != TEMP_PREFIX.size() + TEMP_SUFFIX || !name.starts_with(TEMP_PREFIX))
        return false;
    std::string_view suffix = name.substr(TEMP_PREFIX.size());
    return std::all_of(suffix.begin(), suffix.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

// Only the lock holder makes temporary files, so under the lock every one
// found was left by a writer that died. 0, or the errno of the failure.
int RemoveStaleTempFiles(const Folder& folder) {
    while (true) {
        errno = 0;
        const dirent* entry = readdir(folder.Get());
        if (!entry)
            return errno;
        if (IsTempName(entry->d_name) && unlinkat(folder.Fd(), entry->d_name, 0) != 0 &&
            errno != ENOENT)
            return errno;
    }
}

// 0, or the errno of the failure. Without the folder's sync the rename itself
// may be lost on power failure; EINVAL there means a file system that cannot
// sync a folder, where the rename is as safe as it gets.
int SyncFolder(const Folder& folder) {
    return fsync(folder.Fd()) == 0 || errno == EINVAL ? 0 : errno;
}

// Writes text to a new temporary file and renames it over the target. 0, or
// the errno of the failure; the temporary file is gone either way.
int ReplaceFile(std::string& temp, const std::string& target, std::string_view text) {
    FileDescriptor fd(mkostemp(temp.data(), O_CLOEXEC));
    if (!fd.IsOpen())
        return errno;
    TempFileGuard guard(temp);
    if (int error = WriteAll(fd.Get(), text.data(), text.size()))
        return error;
    if (fsync(fd.Get()) != 0 || !fd.Close() || std::rename(temp.c_str(), target.c_str()) != 0)
        return errno;
    guard.Release();
    return 0;
}

// The whole save under the writers' lock. 0, or the errno of the step that failed.
int SaveText(const std::string& folderPath, std::string_view text) {
    // Every name is built before anything is created, so nothing can throw while
    // the lock or a temporary file is held.
    std::string lock = folderPath + "/" + LOCK_NAME;
    std::string temp = folderPath + "/" + std::string(TEMP_PREFIX) + "XXXXXX";
    std::string target = folderPath + "/" + SETTINGS_NAME;
    if (int error = MakeFolders(folderPath))
        return error;
    // Declared first, so the lock is released only after everything below is done.
    FileDescriptor lockFd(open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (!lockFd.IsOpen())
        return errno;
    if (int error = LockWriters(lockFd.Get()))
        return error;
    Folder folder(folderPath);
    if (!folder.IsOpen())
        return errno;
    if (int error = RemoveStaleTempFiles(folder))
        return error;
    if (int error = ReplaceFile(temp, target, text))
        return error;
    return SyncFolder(folder);
}

// At most MAX_CONTENT + 1 bytes of a regular file, which is enough to tell a
// file too long; nullopt when it cannot be read.
std::optional<std::string> ReadStart(const std::string& path) {
    // O_NONBLOCK so a FIFO planted in place of the file cannot hang the start.
    FileDescriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat st;
    if (!fd.IsOpen() || fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    char buf[MAX_CONTENT + 1];
    size_t size = 0;
    while (size < sizeof buf) {
        ssize_t n = read(fd.Get(), buf + size, sizeof buf - size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        size += static_cast<size_t>(n);
    }
    return std::string(buf, size);
}

// One line on standard error, the game itself having no word for a failed save.
void ReportSaveFailure(const std::string& where, const char* reason) {
    std::fprintf(stderr, "%s: cannot save the settings%s%s: %s\n", PROGRAM,
                 where.empty() ? "" : " to ", where.c_str(), reason);
}

// ---- The start's command line ----

bool IsOption(const char* arg, const char* name) {
    size_t n = std::strlen(name);
    return std::strncmp(arg, name, n) == 0 && arg[n] == '\0';
}

bool IsOptionWithValue(const char* arg, const char* name) {
    size_t n = std::strlen(name);
    return std::strncmp(arg, name, n) == 0 && arg[n] == '=';
}
// The field of a --dpi or --zoom argument.
bool& GivenNumber(GivenAtStart& given, const char* arg) {
    return std::strncmp(arg, "--dpi", 5) == 0 ? given.dpi : given.zoom;
}
} // namespace

std::string FormatSettings(const SdlSettings& settings) {
    std::string text = HEADER;
    if (settings.dpi)
        text += "dpi=" + std::to_string(*settings.dpi) + "\n";
    if (settings.landscape)
        text +=
            std::string("orientation=") + (*settings.landscape ? "landscape" : "portrait") + "\n";
    if (settings.zoom)
        text += "zoom=" + std::to_string(*settings.zoom) + "\n";
    if (settings.fullscreen)
        text += std::string("fullscreen=") + (*settings.fullscreen ? "1" : "0") + "\n";
    return text;
}

std::optional<SdlSettings> ParseSettings(std::string_view text) {
    if (text.size() > MAX_CONTENT || !text.starts_with(HEADER))
        return std::nullopt;
    text.remove_prefix(std::strlen(HEADER));
    SdlSettings settings;
    while (!text.empty()) {
        size_t end = text.find('\n');
        if (end == std::string_view::npos)
            return std::nullopt;
        std::string_view line = text.substr(0, end);
        size_t equals = line.find('=');
        if (equals == std::string_view::npos ||
            !ParseLine(line.substr(0, equals), line.substr(equals + 1), settings))
            return std::nullopt;
        text.remove_prefix(end + 1);
    }
    return settings;
}

std::string SettingsPath() {
    std::string folder = ConfigFolder();
    return folder.empty() ? folder : folder + "/" + SETTINGS_NAME;
}

SdlSettings LoadSettings() {
    try {
        std::string path = SettingsPath();
        std::optional<std::string> text = path.empty() ? std::nullopt : ReadStart(path);
        std::optional<SdlSettings> settings = text ? ParseSettings(*text) : std::nullopt;
        return settings.value_or(SdlSettings{});
    } catch (...) {
        // Only allocation can throw here; a start goes on without settings.
        return SdlSettings{};
    }
}

void SaveSettings(const SdlSettings& settings) {
    try {
        std::string folder = ConfigFolder();
        if (folder.empty()) {
            ReportSaveFailure("", "no home folder to keep them in");
            return;
        }
        if (int error = SaveText(folder, FormatSettings(settings)))
            ReportSaveFailure(folder + "/" + SETTINGS_NAME, std::strerror(error));
    } catch (...) {
        ReportSaveFailure("", std::strerror(ENOMEM));
    }
}

GivenAtStart FindGivenAtStart(int argc, const char* const* argv, const EnvironmentLookup& env) {
    GivenAtStart given;
    given.dpi = env("ZELVANE_DPI") != nullptr;
    given.orientation = env("ZELVANE_ORIENTATION") != nullptr;
    given.zoom = env("ZELVANE_ZOOM") != nullptr;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (IsOption(arg, "--landscape") || IsOption(arg, "--portrait")) {
            given.orientation = true;
        } else if (IsOption(arg, "--dpi") || IsOption(arg, "--zoom")) {
            GivenNumber(given, arg) = true;
            // The value is the next argument, whatever it looks like.
            ++i;
        } else if (IsOptionWithValue(arg, "--dpi") || IsOptionWithValue(arg, "--zoom")) {
            GivenNumber(given, arg) = true;
        }
    }
    return given;
}

StartWindow ApplySettings(const DeviceOptions& parsed, const GivenAtStart& given,
                          const SdlSettings& saved) {
    StartWindow start{parsed, false};
    // What the user chose before counts as chosen: the backend's fit keeps it.
    if (!given.dpi && saved.dpi) {
        start.options.dpi = *saved.dpi;
        start.options.dpiGiven = true;
    }
    if (!given.orientation && saved.landscape) {
        start.options.landscape = *saved.landscape;
        start.options.orientationGiven = true;
    }
    if (!given.zoom) {
        start.options.zoom = saved.zoom.value_or(parsed.zoom);
        start.fullscreen = saved.fullscreen.value_or(false);
    }
    return start;
}

SdlSettings ChosenAtStart(const SdlSettings& saved, const GivenAtStart& given,
                          const DeviceOptions& parsed) {
    SdlSettings chosen = saved;
    if (given.dpi)
        chosen.dpi = parsed.dpi;
    if (given.orientation)
        chosen.landscape = parsed.landscape;
    if (given.zoom) {
        chosen.zoom = parsed.zoom;
        chosen.fullscreen = false;
    }
    return chosen;
}
