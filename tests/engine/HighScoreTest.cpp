// The high score store: where it lives, what it accepts back, that a write is
// all-or-nothing even when the process dies in the middle of it, another game
// writes at once or the disk fills, that it leaves no temporary file behind,
// and that a failed save says so.
#include "engine/HighScore.h"
#include "tests/support/ChildProcesses.h"
#include "tests/support/StoreWriters.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UserFileTest.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
using user_file_test::FileContent;
using user_file_test::PutFile;

// What the high score's folder holds besides the score and the writers' lock file.
std::vector<std::string> LeftBehind(const fs::path& folder) {
    return user_file_test::LeftBehind(folder, "highscore");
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
    for (int score : {0, 7, 1234, INT_MAX}) {
        WriteHighScore(score);
        EXPECT_EQ(ReadHighScore(), score);
        EXPECT_EQ(FileContent(File()), std::to_string(score) + "\n");
    }
    EXPECT_TRUE(fs::is_directory(Folder()));
}

TEST_F(HighScoreTest, ASaveNeverLowersTheStoredBest) {
    struct Case {
        const char* name;
        std::optional<std::string> stored;
        int saved;
        std::string after;
    } cases[] = {
        {"nothing stored", std::nullopt, 80, "80\n"},
        {"a lower one stored", "63\n", 103, "103\n"},
        {"a better one stored meanwhile", "1042\n", 80, "1042\n"},
        {"the same score", "80\n", 80, "80\n"},
        // What reads as 0 is no score to keep: a save replaces it.
        {"damaged", "12ab\n", 5, "5\n"},
        {"longer than a score", "99999999999\n", 5, "5\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Folder());
        if (c.stored) {
            fs::create_directories(Folder());
            PutFile(File(), *c.stored);
        }
        WriteHighScore(c.saved);
        EXPECT_EQ(FileContent(File()), c.after);
        EXPECT_EQ(LeftBehind(Folder()), std::vector<std::string>());
    }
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
    EXPECT_TRUE(fs::is_empty(File()));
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
        EXPECT_EQ(FileContent(Folder()), "not a folder");
    } else {
        WriteHighScore(5);
        ASSERT_EQ(chmod(Folder().c_str(), 0500), 0);
        WriteHighScore(9);
        EXPECT_EQ(FileContent(File()), "5\n");
    }
}

// A score the store could not take is read back for the rest of the run from
// the same folder, and only there; a better one saved later is stored and read.
TEST_F(HighScoreTest, AScoreThatCouldNotBeSavedIsKeptForTheRun) {
    PutFile(Folder(), "not a folder");
    testing::internal::CaptureStderr();
    WriteHighScore(30);
    WriteHighScore(20);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "") << "each failure still says so";
    EXPECT_EQ(ReadHighScore(), 30) << "the higher of the two";

    fs::remove(Folder());
    EXPECT_EQ(ReadHighScore(), 30) << "nothing stored yet, the run's best stays";
    WriteHighScore(25);
    EXPECT_EQ(FileContent(File()), "25\n");
    EXPECT_EQ(ReadHighScore(), 30);
    WriteHighScore(40);
    EXPECT_EQ(ReadHighScore(), 40);

    fs::path other = m_root / "other";
    setenv("XDG_DATA_HOME", other.c_str(), 1);
    EXPECT_EQ(ReadHighScore(), 0) << "another folder's store knows nothing of it";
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

// What the file system calls opening a file as a folder: "Not a directory".
const char* AFileAsAFolder() {
    static const std::string reason = [] {
        TempFolder temp;
        fs::path file = fs::path(temp.Path()) / "file";
        PutFile(file, "x");
        int fd = open(file.c_str(), O_RDONLY | O_DIRECTORY);
        std::string said = fd < 0 ? std::strerror(errno) : "nothing";
        if (fd >= 0)
            close(fd);
        return said;
    }();
    return reason.c_str();
}

// The line names the path the save failed on: the folder, the score or its
// lock; a killed writer's temporary file that cannot go is named too.
TEST_F(HighScoreTest, FailedSaveSaysWhereAndWhy) {
    struct Case {
        const char* name;
        void (*block)(const fs::path& folder);
        const char* failed; // under the folder; "" for the folder itself
        const char* reason; // nullptr: the save succeeds and says nothing
    };
    // Each failure is one that root's privileges cannot get past.
    const Case cases[] = {
        {"saved", [](const fs::path&) {}, "", nullptr},
        {"folder is a file", [](const fs::path& folder) { PutFile(folder, "x"); }, "",
         AFileAsAFolder()},
        {"parent is a file", [](const fs::path& folder) { PutFile(folder.parent_path(), "x"); }, "",
         UnderAFile()},
        {"score is a folder",
         [](const fs::path& folder) { fs::create_directories(folder / "highscore"); }, "highscore",
         "Is a directory"},
        {"lock is a folder",
         [](const fs::path& folder) { fs::create_directories(folder / "highscore.lock"); },
         "highscore.lock", "Is a directory"},
        {"a killed writer's temporary file is a full folder",
         [](const fs::path& folder) { PutFile(folder / "highscore.tmp.Ab12Cd" / "x", "x"); },
         "highscore.tmp.Ab12Cd", "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_root / "data");
        c.block(Folder());
        testing::internal::CaptureStderr();
        WriteHighScore(30);
        std::string said = testing::internal::GetCapturedStderr();
        if (c.reason) {
            const fs::path failed = *c.failed ? Folder() / c.failed : Folder();
            EXPECT_EQ(said, "zelvane21: cannot save the high score to " + failed.string() + ": " +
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

// A disk that fills mid-save: the old score stays, and the save says why.
TEST_F(HighScoreTest, SaveOnAFullDiskKeepsTheOldScore) {
    SKIP_WITHOUT_CHILD_PROCESSES();
    WriteHighScore(5);
    // Nothing of "123456\n" written, and all but its last byte.
    for (rlim_t limit : {0, 6}) {
        SCOPED_TRACE(limit);
        EXPECT_EQ(store_writers::SaveOnAFullDisk(limit, [] { WriteHighScore(123456); }),
                  "zelvane21: cannot save the high score to " + File().string() +
                      ": File too large\n");
        EXPECT_EQ(ReadHighScore(), 5);
        EXPECT_EQ(LeftBehind(Folder()), std::vector<std::string>());
    }
}

TEST_F(HighScoreTest, WritersAtOnceNeverBreakTheFile) {
    SKIP_WITHOUT_CHILD_PROCESSES();
    // Writer w writes w * 1000 + 1 ... in turn.
    auto score = [](int writer, int write) { return writer * 1000 + write; };
    store_writers::RunWritersAtOnce({
        {Folder(), "highscore"},
        [] { WriteHighScore(7); },
        [&](int writer, int write) { WriteHighScore(score(writer, write)); },
        [&](int writer, int write) { return std::to_string(score(writer, write)); },
        [] { return std::to_string(ReadHighScore()); },
    });
}

TEST_F(HighScoreTest, KilledMidWriteLeavesAWrittenValue) {
    SKIP_WITHOUT_CHILD_PROCESSES();
    // The n-th write is the score n; anything broken reads 0, as nothing stored does.
    store_writers::RunKillLoop({
        {Folder(), "highscore"},
        INT_MAX,
        [](std::uint32_t n) { WriteHighScore(static_cast<int>(n)); },
        [] { return static_cast<std::uint32_t>(ReadHighScore()); },
        store_writers::Rewrite::OnlyHigher,
    });
}
} // namespace
