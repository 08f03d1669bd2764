// The high score on disk: one small file in the user's data folder, replaced
// atomically so a crash mid-write never leaves a broken score behind
// (userfiles/: writers take turns under a lock file beside it, and no
// temporary file outlives a save). A save compares with what is stored under
// the same lock, so that whatever two games do at once the stored best never
// goes down. A score that could not be saved is kept in memory for the run.
#include "engine/HighScore.h"

#include "userfiles/UserFiles.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {
// "2147483647\n" is the longest valid content; one byte more proves a file too long.
const size_t MAX_CONTENT = 11;

const char SCORE_NAME[] = "highscore";
const char WHAT[] = "the high score";

// Empty when the user has no home: then there is nowhere to keep a score.
std::string DataFolder() {
    return UserFolder("XDG_DATA_HOME", ".local/share");
}

// The best score this run failed to save, and the folder it was for: the
// run's one memory of the store, read back only for that folder.
struct Unsaved {
    std::string folder;
    int score = 0;
};

Unsaved& UnsavedBest() {
    static Unsaved unsaved;
    return unsaved;
}

void RememberUnsaved(const std::string& folder, int score) {
    Unsaved& unsaved = UnsavedBest();
    if (unsaved.folder != folder || unsaved.score < score)
        unsaved = Unsaved{folder, score};
}

int UnsavedFor(const std::string& folder) {
    const Unsaved& unsaved = UnsavedBest();
    return unsaved.folder == folder ? unsaved.score : 0;
}
} // namespace

int ParseHighScore(std::string_view text) {
    if (text.size() < 2 || text.size() > MAX_CONTENT || text.back() != '\n') {
        return 0;
    }
    std::int64_t value = 0;
    for (char c : text.substr(0, text.size() - 1)) {
        if (c < '0' || c > '9') {
            return 0;
        }
        // At most ten digits fit in the file, so this cannot overflow 64 bits.
        value = value * 10 + (c - '0');
    }
    return value > INT32_MAX ? 0 : static_cast<int>(value);
}

std::string FormatHighScore(int score) {
    char text[16];
    char* end = std::to_chars(text, text + sizeof text - 1, score).ptr;
    *end++ = '\n';
    return std::string(text, end);
}

int ReadHighScore() {
    try {
        std::string folder = DataFolder();
        if (folder.empty()) {
            return UnsavedFor(folder);
        }
        std::optional<std::string> text = ReadUserFile(folder + "/" + SCORE_NAME, MAX_CONTENT);
        return std::max(text ? ParseHighScore(*text) : 0, UnsavedFor(folder));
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
            RememberUnsaved(folder, score);
            ReportSaveFailure(WHAT, "", "no home folder to keep it in");
            return;
        }
        std::string text = FormatHighScore(score);
        auto higher = [&](const std::optional<std::string>& stored) -> std::optional<std::string> {
            if (stored && ParseHighScore(*stored) >= score)
                return std::nullopt;
            return std::move(text);
        };
        // Earlier versions' killed writes left unlocked temporary files; this write clears them
        // too.
        if (UserFileError failed =
                UpdateUserFile(folder, SCORE_NAME, MAX_CONTENT, higher, EarlierTemps::Unlocked)) {
            RememberUnsaved(folder, score);
            ReportSaveFailure(WHAT, failed);
        }
    } catch (...) {
        // Only allocation can throw here, and keeping the score for the run would allocate too.
        ReportSaveFailure(WHAT, "", std::strerror(ENOMEM));
    }
}
