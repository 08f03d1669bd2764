// Test helpers that run the writers of a store of the program's small files
// (the high score, the window's settings) in child processes: one writer
// SIGKILLed at a random moment, round after round; several writers at once
// while this process reads; one whose files cannot grow, as on a full disk.
// Each checks what every store promises: its file holds a whole value that
// some write gave, and no temporary file outlives the next save. Tests that
// use them skip themselves first where there are no child processes
// (ChildProcesses.h).
#pragma once

#include "tests/support/UserFileTest.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace store_writers {

namespace fs = std::filesystem;

// The store's folder and its file's name: what else a write leaves in the
// folder, beside the writers' lock file, is left behind.
struct StoreFiles {
    fs::path folder;
    std::string name;

    std::vector<std::string> LeftBehind() const { return user_file_test::LeftBehind(folder, name); }
};

// The number in the environment variable, its fallback when unset, nullopt when not a number.
inline std::optional<std::uint32_t> EnvNumber(const char* name, std::uint32_t fallback) {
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

// ---- A writer killed mid-write ----

// Whether a write replaces whatever the store holds, or only a lower value
// (the high score, which never goes down).
enum class Rewrite { Always, OnlyHigher };

// A store written by numbered writes: write(n) for n from 1 below `count`,
// each a value no other n gives; held() is the n of the value the store holds,
// 0 when it holds none of them (nothing stored, or anything no write gave).
struct NumberedWrites {
    StoreFiles files;
    std::uint32_t count;
    std::function<void(std::uint32_t n)> write;
    std::function<std::uint32_t()> held;
    Rewrite rewrite = Rewrite::Always;
};

// Round after round, a child process writes 1, 2, ... until it is SIGKILLed
// at a random moment after its first write has landed. The store must then
// hold the write seen before the kill or a later one, whole, beside at most
// one temporary file (leftovers are cleared before a temporary file is made),
// and the next write by this process (of the value seen, which a store that
// only rises keeps below what it holds) must clear that.
//
// The delays' seed is fixed, so that every run waits the same, unless
// ZELVANE_KILL_SEED names another; ZELVANE_KILL_ROUNDS makes a long run by
// hand, whose figures are recorded as the test's properties
// (--gtest_output=xml:...).
inline void RunKillLoop(const NumberedWrites& store) {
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
        SCOPED_TRACE(testing::Message() << "round " << round);
        fs::remove_all(store.files.folder);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (std::uint32_t n = 1; n < store.count; ++n)
                store.write(n);
            // Out of writes to tell apart: wait for the kill rather than repeat one.
            while (true)
                pause();
        }
        // Wait for the first write to land, so that holding none afterwards is a real loss.
        std::uint32_t seen = 0;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while ((seen = store.held()) == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 3001));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_GT(seen, 0u) << "the child never finished a write";
        EXPECT_TRUE(WIFSIGNALED(status));
        EXPECT_GE(store.held(), seen) << "write " << seen << " had landed before the kill";
        std::vector<std::string> left = store.files.LeftBehind();
        EXPECT_LE(left.size(), 1u) << testing::PrintToString(left);
        leftByKills += static_cast<int>(left.size());
        std::uint32_t kept = store.rewrite == Rewrite::OnlyHigher ? store.held() : seen;
        store.write(seen);
        left = store.files.LeftBehind();
        EXPECT_EQ(left, std::vector<std::string>());
        leftAfterWrites += static_cast<int>(left.size());
        EXPECT_EQ(store.held(), kept);
    }
    testing::Test::RecordProperty("kills", static_cast<int>(*rounds));
    testing::Test::RecordProperty("files_left_by_kills", leftByKills);
    testing::Test::RecordProperty("files_left_after_next_write", leftAfterWrites);
}

// ---- Writers at once ----

// A store written by several writers: write(w, i) writes writer w's i-th
// value (both from 1), which text(w, i) is as read() shows it; writeOld()
// writes a value none of them gives.
struct ConcurrentWrites {
    StoreFiles files;
    std::function<void()> writeOld;
    std::function<void(int writer, int write)> write;
    std::function<std::string(int writer, int write)> text;
    std::function<std::string()> read;
};

// Four child processes write a hundred values each, in turn, at once, while
// this process reads the store as fast as it can until they are done. Every
// read must give the old value or one some writer wrote, the last some
// writer's last; no save may fail, and no temporary file may stay.
inline void RunWritersAtOnce(const ConcurrentWrites& store) {
    const int WRITERS = 4;
    const int WRITES = 100;
    std::map<std::string, std::pair<int, int>> written; // text: writer, write
    for (int w = 1; w <= WRITERS; ++w) {
        for (int i = 1; i <= WRITES; ++i)
            written[store.text(w, i)] = {w, i};
    }
    ASSERT_EQ(written.size(), static_cast<size_t>(WRITERS * WRITES)) << "writes not told apart";
    store.writeOld();
    const std::string old = store.read();
    ASSERT_EQ(written.count(old), 0u) << "the old value is one of the writers': " << old;
    // The writers inherit the captured stderr, so a save any of them drops shows here.
    testing::internal::CaptureStderr();
    std::vector<pid_t> children;
    for (int w = 1; w <= WRITERS; ++w) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 1; i <= WRITES; ++i)
                store.write(w, i);
            _exit(0);
        }
        children.push_back(child);
    }
    int reads = 0;
    int badReads = 0;
    std::string firstBad;
    size_t running = children.size();
    while (running > 0) {
        std::string text = store.read();
        ++reads;
        if (text != old && !written.count(text) && badReads++ == 0)
            firstBad = text;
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
    const std::string lastText = store.read();
    auto last = written.find(lastText);
    EXPECT_TRUE(last != written.end() && last->second.second == WRITES) << lastText;
    EXPECT_EQ(store.files.LeftBehind(), std::vector<std::string>());
}

// ---- A full disk ----

// Runs `save` in a child process whose files cannot grow past `limit` bytes
// (RLIMIT_FSIZE: a write past it fails, EFBIG, as one on a full disk fails
// with ENOSPC); returns what the child said on standard error, through a pipe,
// which the limit does not bind.
inline std::string SaveOnAFullDisk(rlim_t limit, const std::function<void()>& save) {
    int fds[2];
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "no pipe";
        return "";
    }
    pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        ADD_FAILURE() << "no child process";
        return "";
    }
    if (child == 0) {
        close(fds[0]);
        signal(SIGXFSZ, SIG_IGN); // else the first write past the limit kills the child
        rlimit fileSize{limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &fileSize) != 0 || dup2(fds[1], STDERR_FILENO) < 0)
            _exit(1);
        save();
        _exit(0);
    }
    close(fds[1]);
    std::string said;
    char buffer[256];
    ssize_t n = 0;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)) {
        if (n > 0)
            said.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the saving child failed";
    return said;
}

} // namespace store_writers
