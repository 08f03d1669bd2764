// The record of games: the rules that make it from a game's events, its text
// read back whole or not at all, and its store, which sets aside what does
// not read, counts every game two programs finish at once, and keeps a whole
// record through a kill mid-write and a full disk.
#include "window/Statistics.h"
#include "window/StatisticsRecorder.h"

#include "tests/support/ChildProcesses.h"
#include "tests/support/StoreWriters.h"
#include "tests/support/UserFileTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;
using user_file_test::FileContent;
using user_file_test::PutFile;

std::string Today() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
    return text;
}

GameRecord SampleRecord() {
    GameRecord record;
    record.abandoned = 3;
    for (int i = 0; i < 60; ++i)
        record.AddFinished({100 + i * 7 % 41, "2026-12-25", {i % 2, 0, i % 3, 1, i % 5}});
    return record;
}

class StatisticsTest : public user_file_test::UserFileTest {
protected:
    StatisticsTest() : UserFileTest("XDG_DATA_HOME", "data") {}
    fs::path File() const { return Folder() / "statistics"; }
};

TEST(GameRecordText, RoundTripsAndComputesFromWhatIsKept) {
    const GameRecord record = SampleRecord();
    ASSERT_EQ(record.recent.size(), GameRecord::KEPT_GAMES);
    EXPECT_EQ(record.finished, 60);
    std::optional<GameRecord> back = ParseGameRecord(FormatGameRecord(record));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, record);

    GameRecord small;
    for (int score : {10, 40, 20, 30})
        small.AddFinished({score, "2026-01-02", {}});
    EXPECT_DOUBLE_EQ(small.MeanOfAll(), 25);
    EXPECT_DOUBLE_EQ(small.Median(), 25);
    EXPECT_DOUBLE_EQ(small.MeanOfLastTen(), 25);
    EXPECT_EQ(small.best, 40);
    // The mean of all counts the games no longer kept.
    EXPECT_DOUBLE_EQ(record.MeanOfAll(), static_cast<double>(record.scoreSum) / 60);
}

TEST(GameRecordText, EveryCutAndForeignTextIsRefused) {
    const std::string text = FormatGameRecord(SampleRecord());
    for (size_t n = 0; n < text.size(); ++n)
        EXPECT_FALSE(ParseGameRecord(text.substr(0, n))) << n;
    const std::string head = "# zelvane21 statistics 1\nfinished 1\nabandoned 0\nbest 5\nsum 5\n";
    ASSERT_TRUE(ParseGameRecord(head + "game 5 2026-12-25 0 0 0 0 0\n"));
    for (const std::string& bad : {
             std::string("junk\n"),
             std::string("# zelvane21 statistics 2\nfinished 0\nabandoned 0\nbest 0\nsum 0\n"),
             head + "game 6 2026-12-25 0 0 0 0 0\n",  // above the best
             head,                                    // a game missing
             head + "game 5 2026-13-25 0 0 0 0 0\n",  // no such month
             head + "game 5 2026-12-25 0 0 0 0\n",    // a bonus missing
             head + "game 05 2026-12-25 0 0 0 0 0\n", // not as written
             head + "game -5 2026-12-25 0 0 0 0 0\n",
             head + "game 5 2026-12-25 0 -0 0 0 0\n",  // a sign
             head + "game 5 2026-12-25 0 0 0 0 0\n\n", // an empty line
             head + "game 5 2026-12-25 0 0 0 0 0 \n",  // a trailing space
             head + "game 5 2026-12-25 0 0 0 0 0\r\n", // a carriage return
         })
        EXPECT_FALSE(ParseGameRecord(bad)) << bad;
}

// Game histories, as the engine tells them, and what the record holds after.
struct History {
    const char* name;
    std::vector<std::string> events; // "new", "resume", "resume-placed", "place",
                                     // "bonus", "over", "exit", "kept"
    std::int64_t finished;
    std::int64_t abandoned;
    int best;
};

TEST_F(StatisticsTest, GameHistoriesLeaveTheirRecord) {
    const History histories[] = {
        {"finished", {"new", "place", "bonus", "place", "over", "exit"}, 1, 0, 120},
        {"abandoned by New Game", {"new", "place", "new"}, 0, 1, 0},
        {"New Game after New Game", {"new", "new", "new", "exit"}, 0, 0, 0},
        {"ended mid-game", {"new", "place", "exit"}, 0, 1, 0},
        {"ended mid-game, kept", {"new", "place", "kept"}, 0, 0, 0},
        {"kept game taken up and finished", {"resume-placed", "over", "exit"}, 1, 0, 120},
        {"kept game taken up and replaced", {"resume-placed", "new"}, 0, 1, 0},
        {"a kept game with nothing placed", {"resume", "new", "exit"}, 0, 0, 0},
        {"New Game during the Game Over alert",
         {"new", "place", "over", "new", "place", "exit"},
         1,
         1,
         120},
    };
    for (const History& h : histories) {
        SCOPED_TRACE(h.name);
        fs::remove_all(Folder());
        CStatisticsRecorder recorder;
        for (const std::string& e : h.events) {
            if (e == "new" || e == "resume")
                recorder.OnGameBegun(false);
            else if (e == "resume-placed")
                recorder.OnGameBegun(true);
            else if (e == "place")
                recorder.OnCardPlaced();
            else if (e == "bonus")
                recorder.OnBonus(GameBonus::FiveCardCharlie);
            else if (e == "over")
                recorder.OnGameFinished(120);
            else
                recorder.OnProgramEnd(e == "kept");
        }
        GameRecord record = ReadGameRecord();
        EXPECT_EQ(record.finished, h.finished);
        EXPECT_EQ(record.abandoned, h.abandoned);
        EXPECT_EQ(record.best, h.best);
        ASSERT_EQ(record.recent.size(), static_cast<size_t>(h.finished));
        if (h.finished) {
            EXPECT_EQ(record.recent[0].date, Today());
        }
    }
}

TEST_F(StatisticsTest, AFinishedGameKeepsItsBonuses) {
    CStatisticsRecorder recorder;
    recorder.OnGameBegun(false);
    recorder.OnCardPlaced();
    for (GameBonus b : {GameBonus::NaturalBlackjack, GameBonus::NaturalBlackjack,
                        GameBonus::BoardCleared, GameBonus::DeckCleared, GameBonus::BombPlayed})
        recorder.OnBonus(b);
    recorder.OnGameFinished(300);
    const FinishedGame expected{300, Today(), {2, 0, 1, 1, 1}};
    EXPECT_EQ(ReadGameRecord().recent, std::vector<FinishedGame>{expected});
}

TEST_F(StatisticsTest, WhatDoesNotReadIsSetAsideAndANewRecordStarts) {
    const std::string newer = "# zelvane21 statistics 2\nwhatever\n";
    const std::string texts[] = {"junk", newer};
    const char* const asides[] = {"statistics.damaged", "statistics.damaged.2"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(texts[i]);
        PutFile(File(), texts[i]);
        testing::internal::CaptureStderr();
        RecordAbandonedGame();
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "zelvane21: the statistics did not read; set aside as " +
                      (Folder() / asides[i]).string() + "\n");
        EXPECT_EQ(FileContent(Folder() / asides[i]), texts[i]);
        EXPECT_EQ(ReadGameRecord().abandoned, 1);
    }
    EXPECT_EQ(FileContent(Folder() / asides[0]), "junk") << "the first one set aside stays";
}

TEST_F(StatisticsTest, WhatCannotBeSetAsideStaysWhereItIs) {
    PutFile(File(), "junk");
    fs::create_directories(Folder() / "statistics.damaged");
    testing::internal::CaptureStderr();
    RecordFinishedGame({5, "2026-12-25", {}});
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(FileContent(File()), "junk");
}

TEST_F(StatisticsTest, AFolderOrFifoInItsPlace) {
    fs::create_directories(File());
    testing::internal::CaptureStderr();
    RecordAbandonedGame();
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(fs::is_directory(File()));
    EXPECT_EQ(ReadGameRecord(), GameRecord());

    fs::remove(File());
    ASSERT_EQ(mkfifo(File().c_str(), 0600), 0);
    EXPECT_EQ(ReadGameRecord(), GameRecord());
    RecordAbandonedGame();
    EXPECT_EQ(ReadGameRecord().abandoned, 1);
}

TEST_F(StatisticsTest, GamesFinishedAtOnceAreAllCounted) {
    SKIP_WITHOUT_CHILD_PROCESSES();
    const int WRITERS = 4, GAMES = 25;
    std::vector<pid_t> children;
    for (int w = 0; w < WRITERS; ++w) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int g = 0; g < GAMES; ++g) {
                RecordFinishedGame({w * 100 + g, "2026-12-25", {}});
                RecordAbandonedGame();
            }
            _exit(0);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    GameRecord record = ReadGameRecord();
    EXPECT_EQ(record.finished, WRITERS * GAMES);
    EXPECT_EQ(record.abandoned, WRITERS * GAMES);
    EXPECT_EQ(record.best, 324);
    EXPECT_EQ(record.recent.size(), GameRecord::KEPT_GAMES);
}

TEST_F(StatisticsTest, KilledMidWriteLeavesAWholeRecord) {
    SKIP_WITHOUT_CHILD_PROCESSES();
    std::int64_t seen = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;)
                RecordFinishedGame({1, "2026-12-25", {}});
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500 + round * 397 % 3000));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        std::optional<std::string> text = FileContent(File());
        if (!text)
            continue;
        std::optional<GameRecord> record = ParseGameRecord(*text);
        ASSERT_TRUE(record) << *text;
        EXPECT_GE(record->finished, seen);
        seen = record->finished;
    }
    RecordAbandonedGame();
    std::vector<std::string> left = user_file_test::LeftBehind(Folder(), "statistics");
    EXPECT_EQ(left, std::vector<std::string>());
}

TEST_F(StatisticsTest, AFullDiskKeepsTheOldRecord) {
    SKIP_WITHOUT_CHILD_PROCESSES();
    RecordFinishedGame({5, "2026-12-25", {}});
    const GameRecord before = ReadGameRecord();
    for (rlim_t limit : {0, 40}) {
        SCOPED_TRACE(limit);
        EXPECT_EQ(store_writers::SaveOnAFullDisk(limit,
                                                 [] {
                                                     RecordFinishedGame({7, "2026-12-26", {}});
                                                 }),
                  "zelvane21: cannot save the statistics to " + File().string() +
                      ": File too large\n");
        EXPECT_EQ(ReadGameRecord(), before);
    }
}
} // namespace
