// The high score on disk: one small file in the user's data folder, replaced
// atomically so a crash mid-write never leaves a broken score behind.
#include "engine/HighScore.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// "2147483647\n" is the longest valid content; one byte more proves a file too long.
const int MAX_CONTENT = 11;

// Empty when the user has no home: then there is nowhere to keep a score.
std::string DataFolder() {
    // A relative XDG_DATA_HOME is invalid and must be ignored, not resolved against the cwd.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') {
        return std::string(xdg) + "/zelvane21";
    }
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) {
        const passwd* pw = getpwuid(getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    if (!home || !home[0]) {
        return std::string();
    }
    return std::string(home) + "/.local/share/zelvane21";
}

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Failures are ignored here; if a folder is missing in the end, creating the
// temporary file fails and the write is dropped there.
void MakeFolders(const std::string& path) {
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            mkdir(path.substr(0, i).c_str(), 0700);
        }
    }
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
        int fd = open((folder + "/highscore").c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) {
            return 0;
        }
        struct stat st;
        char buf[MAX_CONTENT + 1];
        int size = 0;
        bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
        while (ok && size < MAX_CONTENT + 1) {
            ssize_t n = read(fd, buf + size, sizeof buf - size);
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
        close(fd);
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
            return;
        }
        char text[16];
        char* end = std::to_chars(text, text + sizeof text - 1, score).ptr;
        *end++ = '\n';

        // Both names are built before the temporary file exists, so nothing can throw
        // while it is there to be cleaned up.
        std::string target = folder + "/highscore";
        std::string temp = folder + "/highscore.XXXXXX";
        MakeFolders(folder);
        int fd = mkostemp(temp.data(), O_CLOEXEC);
        if (fd < 0) {
            return;
        }
        bool ok = WriteAll(fd, text, static_cast<size_t>(end - text)) && fsync(fd) == 0;
        ok = close(fd) == 0 && ok;
        if (!ok || std::rename(temp.c_str(), target.c_str()) != 0) {
            unlink(temp.c_str());
            return;
        }
        // Without this the rename itself may be lost on power failure.
        int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            fsync(dir);
            close(dir);
        }
    } catch (...) {
        // Only allocation can throw here; the score simply is not saved.
    }
}
