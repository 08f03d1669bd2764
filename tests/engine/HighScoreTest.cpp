// The high score store: where it lives, what it accepts back, that a write is
// all-or-nothing even when the process dies in the middle of it or another
// game writes at once, that it leaves no temporary file behind, and that a
// failed save says so.
#include "engine/HighScore.h"
#include "tests/support/ChildProcesses.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UserFileTest.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
using user_file_test::FileContent;
using user_file_test::PutFile;

// What the high score's folder holds besides the score and the writers' lock file.
std::vector<std::string> LeftBehind(const fs::path& folder) {
    return user_file_test::LeftBehind(folder, "highscore");
}

// The number in the environment variable, its fallback when unset, nullopt when not a number.
std::optional<std::uint32_t> EnvNumber(const char* name, std::uint32_t fallback) {
    const char* text = std::getenv(name);
    if (!text)
        return fallback;
    char* end = nullptr;
    errno = 0;
    unsigned long value = std::strtoul(text, &end, 10);
    if (errno || end == text || *end || value > UINT32_MAX)
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

class HighScoreTest : public user_file_test::UserFileTest {
protected:
    HighScoreTest() : UserFileTest("XDG_DATA_HOME", "data") {}

    fs::path File() const { return Folder() / "highscore"; }
    fs::path DefaultFile() const {
        return m_root / "home" / ".local" / "share" / "zelvane21" / "highscore";
    }
};

TEST_F(HighScoreTest, NothingStoredReadsZero) {
    EXPECT_EQ(ReadHighScore(), 0);
    EXPECT_FALSE(fs::exists(Folder())) << "reading must not create anything";
}

TEST_F(HighScoreTest, WriteThenReadRoundTrips) {
    // A shorter score after a longer one must not leave the old tail behind.
    for (int score : {1234, INT_MAX, 0, 7}) {
        WriteHighScore(score);
        EXPECT_EQ(ReadHighScore(), score);
        EXPECT_EQ(FileContent(File()), std::to_string(score) + "\n");
    }
    EXPECT_TRUE(fs::is_directory(Folder()));
}

TEST_F(HighScoreTest, NegativeScoreIsNotWritten) {
    WriteHighScore(-1);
    EXPECT_FALSE(fs::exists(File()));
    WriteHighScore(50);
    WriteHighScore(-50);
    EXPECT_EQ(ReadHighScore(), 50);
}

TEST_F(HighScoreTest, BadContentsReadZero) {
    const std::string cases[] = {
        "",
        "12",
        "\n",
        "abc\n",
        "12a\n",
        "-5\n",
        "+5\n",
        " 12\n",
        "12 \n",
        "12\n\n",
        "1\n2\n",
        "12\r\n",
        std::string("1\0\n", 3),
        "2147483648\n",
        "4294967296\n",
        "99999999999999999999\n",
        // Would parse as 7 if the whole file were read.
        std::string(100000, '0') + "7\n",
    };
    for (const std::string& content : cases) {
        PutFile(File(), content);
        EXPECT_EQ(ReadHighScore(), 0) << "content: \"" << content.substr(0, 30) << "\"";
    }
}

TEST_F(HighScoreTest, DirectoryInPlaceOfFile) {
    fs::create_directories(File());
    EXPECT_EQ(ReadHighScore(), 0);
    WriteHighScore(10);
    EXPECT_EQ(ReadHighScore(), 0);
    // The failed rename must not leave its temporary file behind.
    EXPECT_EQ(LeftBehind(Folder()), std::vector<std::string>());
}

TEST_F(HighScoreTest, XdgDataHomeOverridesDefault) {
    // Also a folder several levels deep that does not exist yet.
    fs::path xdg = m_root / "xdg" / "deep";
    setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    WriteHighScore(321);
    EXPECT_EQ(FileContent(xdg / "zelvane21" / "highscore"), "321\n");
    EXPECT_FALSE(fs::exists(DefaultFile()));
    EXPECT_EQ(ReadHighScore(), 321);
}

TEST_F(HighScoreTest, DefaultLocationWhenXdgDataHomeUnusable) {
    struct Case {
        const char* name;
        const char* xdg; // nullptr: unset
    };
    const Case cases[] = {{"unset", nullptr}, {"empty", ""}, {"relative", "data"}};
    // From the test folder, a relative "data" taken at face value would land on File().
    fs::path oldCwd = fs::current_path();
    fs::current_path(m_root);
    int score = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.xdg) {
            setenv("XDG_DATA_HOME", c.xdg, 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
        ++score;
        WriteHighScore(score);
        EXPECT_EQ(FileContent(DefaultFile()), std::to_string(score) + "\n");
        PutFile(DefaultFile(), "42\n");
        EXPECT_EQ(ReadHighScore(), 42);
    }
    fs::current_path(oldCwd);
    EXPECT_FALSE(fs::exists(File()));
}

TEST_F(HighScoreTest, UnwritableFolderDropsWrite) {
    if (geteuid() == 0) {
        // Root ignores permission bits, so block the folder with a plain file instead.
        PutFile(Folder(), "not a folder");
        WriteHighScore(9);
        EXPECT_EQ(ReadHighScore(), 0);
        EXPECT_EQ(FileContent(Folder()), "not a folder");
    } else {
        WriteHighScore(5);
        ASSERT_EQ(chmod(Folder().c_str(), 0500), 0);
        WriteHighScore(9);
        EXPECT_EQ(ReadHighScore(), 5);
    }
}

TEST_F(HighScoreTest, StaleTempFileIsIgnored) {
    WriteHighScore(10);
    // What a crash between creating the temporary file and renaming it leaves behind.
    PutFile(Folder() / "highscore.Ab12Cd", "999\n");
    PutFile(Folder() / "highscore.XyZ789", "9");
    EXPECT_EQ(ReadHighScore(), 10);
    WriteHighScore(20);
    EXPECT_EQ(ReadHighScore(), 20);
}

TEST_F(HighScoreTest, StaleTempFilesAreRemovedByTheNextWrite) {
    WriteHighScore(10);
    // What writers killed between creating their temporary file and renaming it leave.
    PutFile(Folder() / "highscore.tmp.Ab12Cd", "999\n");
    PutFile(Folder() / "highscore.tmp.XyZ789", "9");
    // And what earlier versions' killed writes left, named without ".tmp".
    PutFile(Folder() / "highscore.Qw3Er5", "7\n");
    // Names outside the pattern are not the store's to remove.
    PutFile(Folder() / "highscore.tmp.toolong", "1\n");
    PutFile(Folder() / "highscore.a-b_c.", "1\n");
    PutFile(Folder() / "notes", "mine");
    EXPECT_EQ(ReadHighScore(), 10);
    WriteHighScore(20);
    EXPECT_EQ(ReadHighScore(), 20);
    EXPECT_EQ(LeftBehind(Folder()),
              (std::vector<std::string>{"highscore.a-b_c.", "highscore.tmp.toolong", "notes"}));
}

// What the file system calls making something beneath a file: "Not a
// directory" on Linux; a browser build's memory file system checks the
// file's search permission first and says "Permission denied".
const char* UnderAFile() {
    static const std::string reason = [] {
        TempFolder temp;
        fs::path file = fs::path(temp.Path()) / "file";
        PutFile(file, "x");
        return std::string(mkdir((file / "below").c_str(), 0700) == 0 ? "nothing"
                                                                      : std::strerror(errno));
    }();
    return reason.c_str();
}

TEST_F(HighScoreTest, FailedSaveSaysWhereAndWhy) {
    struct Case {
        const char* name;
        void (*block)(const fs::path& folder);
        const char* reason; // nullptr: the save succeeds and says nothing
    };
    // Each failure is one that root's privileges cannot get past.
    const Case cases[] = {
        {"saved", [](const fs::path&) {}, nullptr},
        {"folder is a file", [](const fs::path& folder) { PutFile(folder, "x"); }, UnderAFile()},
        {"parent is a file", [](const fs::path& folder) { PutFile(folder.parent_path(), "x"); },
         UnderAFile()},
        {"score is a folder",
         [](const fs::path& folder) { fs::create_directories(folder / "highscore"); },
         "Is a directory"},
        {"lock is a folder",
         [](const fs::path& folder) { fs::create_directories(folder / "highscore.lock"); },
         "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_root / "data");
        c.block(Folder());
        testing::internal::CaptureStderr();
        WriteHighScore(30);
        std::string said = testing::internal::GetCapturedStderr();
        if (c.reason) {
            EXPECT_EQ(said, "zelvane21: cannot save the high score to " + File().string() + ": " +
                                c.reason + "\n");
        } else {
            EXPECT_EQ(said, "");
            EXPECT_EQ(ReadHighScore(), 30);
        }
    }
}

TEST_F(HighScoreTest, NegativeScoreSaysNothing) {
    PutFile(Folder(), "x");
    testing::internal::CaptureStderr();
    WriteHighScore(-1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(HighScoreTest, WritersAtOnceNeverBreakTheFile) {
    SKIP_WITHOUT_CHILD_PROCESSES();
    const int WRITERS = 4;
    const int WRITES = 100;
    const int OLD = 7;
    // Writer w writes w * STRIDE + 1 ... w * STRIDE + WRITES, in that order.
    const int STRIDE = 1000;
    auto written = [&](int value) {
        int writer = value / STRIDE;
        int write = value % STRIDE;
        return writer >= 1 && writer <= WRITERS && write >= 1 && write <= WRITES;
    };
    WriteHighScore(OLD);
    // The writers inherit the captured stderr, so a save any of them drops shows here.
    testing::internal::CaptureStderr();
    std::vector<pid_t> children;
    for (int w = 1; w <= WRITERS; ++w) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 1; i <= WRITES; ++i) {
                WriteHighScore(w * STRIDE + i);
            }
            _exit(0);
        }
        children.push_back(child);
    }
    int reads = 0;
    int badReads = 0;
    int firstBad = 0;
    size_t running = children.size();
    while (running > 0) {
        int value = ReadHighScore();
        ++reads;
        if (value != OLD && !written(value) && badReads++ == 0) {
            firstBad = value;
        }
        running = 0;
        for (pid_t& child : children) {
            int status = 0;
            if (child > 0 && waitpid(child, &status, WNOHANG) == child) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
                child = 0;
            }
            running += child > 0;
        }
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(badReads, 0) << "of " << reads << " reads; the first read " << firstBad;
    // The last rename of all is some writer's last write.
    int last = ReadHighScore();
    EXPECT_TRUE(written(last) && last % STRIDE == WRITES) << last;
    EXPECT_EQ(LeftBehind(Folder()), std::vector<std::string>());
}

TEST_F(HighScoreTest, KilledMidWriteLeavesAWrittenValue) {
    SKIP_WITHOUT_CHILD_PROCESSES();
    // The delays' seed is fixed, so that every run waits the same, unless
    // ZELVANE_KILL_SEED names another; ZELVANE_KILL_ROUNDS makes a long run by hand.
    std::optional<std::uint32_t> seed = EnvNumber("ZELVANE_KILL_SEED", 20260101);
    std::optional<std::uint32_t> rounds = EnvNumber("ZELVANE_KILL_ROUNDS", 20);
    ASSERT_TRUE(seed) << "ZELVANE_KILL_SEED is not a number: " << std::getenv("ZELVANE_KILL_SEED");
    ASSERT_TRUE(rounds) << "ZELVANE_KILL_ROUNDS is not a number: "
                        << std::getenv("ZELVANE_KILL_ROUNDS");
    // The seed replays the delays, not the scheduler's timing around them.
    SCOPED_TRACE(testing::Message() << "replay with ZELVANE_KILL_SEED=" << *seed);
    // mt19937's numbers are the same in every standard library; its distributions' are not.
    std::mt19937 rng(*seed);
    int leftByKills = 0;
    int leftAfterWrites = 0;
    for (std::uint32_t round = 0; round < *rounds; ++round) {
        SCOPED_TRACE(round);
        fs::remove_all(Folder());
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int score = 1; score < INT_MAX; ++score) {
                WriteHighScore(score);
            }
            _exit(0);
        }
        // Wait for the first write to land, so 0 afterwards would be a real loss.
        int seen = 0;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while ((seen = ReadHighScore()) == 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 3001));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_GT(seen, 0) << "the child never finished a write";
        EXPECT_TRUE(WIFSIGNALED(status));
        EXPECT_GE(ReadHighScore(), seen);
        // Leftovers are cleared before a temporary file is made: a kill leaves one at most.
        std::vector<std::string> left = LeftBehind(Folder());
        EXPECT_LE(left.size(), 1u) << testing::PrintToString(left);
        leftByKills += static_cast<int>(left.size());
        WriteHighScore(seen);
        left = LeftBehind(Folder());
        EXPECT_EQ(left, std::vector<std::string>());
        leftAfterWrites += static_cast<int>(left.size());
        EXPECT_EQ(ReadHighScore(), seen);
    }
    // Figures for a long run by hand (--gtest_output=xml:...).
    RecordProperty("kills", static_cast<int>(*rounds));
    RecordProperty("files_left_by_kills", leftByKills);
    RecordProperty("files_left_after_next_write", leftAfterWrites);
}
} // namespace
