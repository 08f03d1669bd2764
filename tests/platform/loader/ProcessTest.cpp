// Opening the help page through CreateProcessW, finding the program's files,
// and starting programs detached without a shell.
#include "platform/loader/Process.h"
#include "platform/Win32.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/core/Platform.h"
#include "platform/core/ProgramFolders.h"
#include "platform/loader/Paths.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Argv = std::vector<std::string>;

// Gives this process a pipe for stdin until the end of the scope, so that a
// child that inherited it would show.
class StdinFromPipe {
public:
    // The read end of a fresh pipe becomes descriptor 0, and the old stdin lives on as a duplicate
    // in m_saved. Both original pipe ends are closed after the move, so the pipe is held through
    // descriptor 0 alone.
    StdinFromPipe() {
        int ends[2];
        if (pipe(ends) != 0)
            throw std::runtime_error("cannot make a pipe");
        m_saved = dup(STDIN_FILENO);
        bool moved = m_saved >= 0 && dup2(ends[0], STDIN_FILENO) == STDIN_FILENO;
        close(ends[0]);
        close(ends[1]);
        if (!moved) {
            // The destructor does not run for an object whose constructor throws, so the saved
            // duplicate has to be closed here.
            if (m_saved >= 0)
                close(m_saved);
            throw std::runtime_error("cannot put a pipe on stdin");
        }
    }
    ~StdinFromPipe() {
        // dup2 closes the pipe on descriptor 0 and puts the old stdin back in one step; the
        // duplicate is then no longer needed.
        dup2(m_saved, STDIN_FILENO);
        close(m_saved);
    }
    // A copy would restore stdin and close the same saved descriptor a second time.
    StdinFromPipe(const StdinFromPipe&) = delete;
    StdinFromPipe& operator=(const StdinFromPipe&) = delete;

private:
    int m_saved = -1;
};

// Polls for up to five seconds; a started program needs a moment.
bool Eventually(const std::function<bool()>& done) {
    // The steady clock does not jump when the system time is set, so the five seconds stay five
    // seconds.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The condition is tested before the deadline, so it runs at least once and one that already
    // holds returns without sleeping. It may run many times, so a condition with side effects must
    // bear repeating.
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// The help viewer's requests on a headless platform whose program and data
// folders are temporary and whose URL opener only records what it is asked.
class ProcessTest : public ::testing::Test {
protected:
    // The launcher set here stands in for a real start: it records the whole argument list and
    // answers with launcherStarts. It holds this fixture's address, and it reads launches and
    // launcherStarts only when called, by which time they are built.
    ProcessTest() : plat(DeviceOptions{96, false, 1}, backend) {
        plat.fileFolders = {program.Path(), data.Path()};
        plat.launcher = [this](const Argv& argv) {
            launches.push_back(argv);
            return launcherStarts;
        };
    }

    // Asks for a program as the game does; the answer never carries handles.
    BOOL Start(const wchar_t* image, std::wstring commandLine) {
        // The command line is taken by value because CreateProcessW wants a writable buffer, which
        // data() on this private copy gives.
        PROCESS_INFORMATION info;
        // Filling the structure with a non-zero pattern first makes the check below mean
        // something: zeros can then come only from CreateProcessW. The check runs after refusals
        // as well as after successful starts.
        std::memset(&info, 0xA5, sizeof info);
        BOOL started = CreateProcessW(image, commandLine.data(), nullptr, nullptr, FALSE, 0,
                                      nullptr, nullptr, nullptr, &info);
        EXPECT_TRUE(info.hProcess == nullptr && info.hThread == nullptr && info.dwProcessId == 0 &&
                    info.dwThreadId == 0)
            << "process information is cleared";
        return started;
    }

    // The name the platform's messages start with.
    static std::string Self() { return fs::read_symlink("/proc/self/exe").filename().string(); }

    // Each byte becomes one wide character, which is right only for ASCII text.
    static std::wstring Wide(const std::string& text) {
        return std::wstring(text.begin(), text.end());
    }

    // Members are built in this order, and the constructor passes backend and both folder paths to
    // plat, so those three must stay above it.
    TempFolder program;
    TempFolder data;
    HeadlessBackend backend;
    PlatformContext plat;
    // One entry for each call of the launcher, in order. Tests compare the whole list, so an extra
    // start fails them too.
    std::vector<Argv> launches;
    // Set to false, this plays an opener that cannot be started; the attempt is still recorded.
    bool launcherStarts = true;
};

TEST_F(ProcessTest, HelpPageOpensAtItsAnchor) {
    program.Touch("zelvane.htm");
    EXPECT_TRUE(Start(L"peghelp.exe", L"file:zelvane.htm#Main_Contents"));
    EXPECT_EQ(launches, (std::vector<Argv>{{"xdg-open", "file://" + program.Path() +
                                                            "/zelvane.htm#Main_Contents"}}));
}

TEST_F(ProcessTest, ViewerNameIgnoresCaseAndTheAnchorIsOptional) {
    program.Touch("zelvane.htm");
    EXPECT_TRUE(Start(L"PegHelp.EXE", L"file:zelvane.htm"));
    EXPECT_EQ(launches,
              (std::vector<Argv>{{"xdg-open", "file://" + program.Path() + "/zelvane.htm"}}));
}

// The first request is made while only the data folder has the page, the second once both have it.
// The second answer changes to the program folder, so the search is made afresh for each request.
TEST_F(ProcessTest, PageIsLookedUpInTheProgramFolderThenTheDataFolder) {
    std::string inData = data.Touch("zelvane.htm");
    EXPECT_TRUE(Start(L"peghelp.exe", L"file:zelvane.htm#Main_Contents"));
    std::string inProgram = program.Touch("zelvane.htm");
    EXPECT_TRUE(Start(L"peghelp.exe", L"file:zelvane.htm#Main_Contents"));
    EXPECT_EQ(launches,
              (std::vector<Argv>{{"xdg-open", "file://" + inData + "#Main_Contents"},
                                 {"xdg-open", "file://" + inProgram + "#Main_Contents"}}));
}

// The page in the first of the player's languages that has it, by the
// language's folder and then by its language without the region, in any of
// the program's folders; the English page when none has it.
TEST_F(ProcessTest, HelpPageOpensInThePlayersLanguage) {
    std::string english = program.Touch("zelvane.htm");
    std::string german = data.Touch("de/zelvane.htm");
    std::string brazilian = program.Touch("pt_BR/zelvane.htm");
    // This folder exists without the help page, so a language's folder alone must not end the
    // search. It also makes "fr/../pt_BR" in the last case a path that leads to the Brazilian
    // page, so that case tests the name check and not a missing file.
    program.Touch("fr/readme.txt");
    // For {"de_AT", "de"} there is no de_AT folder, so "de" is used and its page is found in the
    // data folder. For {"pt_PT"} neither pt_PT nor pt exists, and pt_BR is not tried in their
    // place, so the English page opens.
    const struct {
        const char* why;
        std::vector<std::string> languages;
        std::string page;
    } cases[] = {
        {"a region, then its language", {"de_AT", "de"}, german},
        {"a region's own folder", {"pt_BR"}, brazilian},
        {"the language of a region without a folder", {"de_CH"}, german},
        {"a region of a language with only another region's page", {"pt_PT"}, english},
        {"a language without a page", {"xx"}, english},
        {"no language", {}, english},
        {"a folder without the page", {"fr", "de"}, german},
        {"a region's language before the next language", {"de_CH", "pt_BR"}, german},
        {"a language that is no bare folder name", {"fr/../pt_BR", ".."}, english},
    };
    for (const auto& c : cases) {
        plat.languages = c.languages;
        // Without clearing, the launches of earlier cases would still be in the list that is
        // compared below.
        launches.clear();
        EXPECT_TRUE(Start(L"peghelp.exe", L"file:zelvane.htm#Main_Contents")) << c.why;
        EXPECT_EQ(launches,
                  (std::vector<Argv>{{"xdg-open", "file://" + c.page + "#Main_Contents"}}))
            << c.why;
    }
}

TEST_F(ProcessTest, PathIsPercentEncoded) {
    // The folder name holds characters that mean something in a URL. An unencoded # would start
    // the anchor too early, and a bare % would read as an escape. The two UTF-8 bytes are encoded
    // one by one as %C3%A9, while the slashes and the anchor's own # stay as they are.
    plat.fileFolders = {program.Path() + "/help #1 100% \xC3\xA9", data.Path()};
    program.Touch("help #1 100% \xC3\xA9/zelvane.htm");
    EXPECT_TRUE(Start(L"peghelp.exe", L"file:zelvane.htm#Main_Contents"));
    EXPECT_EQ(launches, (std::vector<Argv>{{"xdg-open", "file://" + program.Path() +
                                                            "/help%20%231%20100%25%20%C3%A9/"
                                                            "zelvane.htm#Main_Contents"}}));
}

TEST_F(ProcessTest, AnythingButAHelpPageStartsNothing) {
    program.Touch("zelvane.htm");
    // On Linux a backslash is an ordinary character, so this is one file whose name contains it.
    // This file and its neighbours exist so that the refusals below come from the form of the
    // name, not from an absent page.
    program.Touch("sub\\zelvane.htm");
    program.Touch("sub/zelvane.htm");
    // With the data folder's own name, "../name/zelvane.htm" leads from the program folder to a
    // real page when both temporary folders share a parent.
    std::string dataName = fs::path(data.Path()).filename().string();
    data.Touch("zelvane.htm");
    struct Refusal {
        const char* why;
        const wchar_t* image;
        std::wstring commandLine;
    };
    const std::wstring page = L"file:zelvane.htm#Main_Contents";
    // The first entries pair a good page with a wrong image name; the rest pair the right viewer
    // with a bad command line. Each entry thus has a single reason to be refused.
    const Refusal refusals[] = {
        {"another program", L"notepad.exe", page},
        {"viewer with a path", L"/usr/bin/peghelp.exe", page},
        {"viewer with a handheld path", L"\\windows\\peghelp.exe", page},
        {"viewer without extension", L"peghelp", page},
        {"viewer name padded", L"peghelp.exe ", page},
        {"no image", L"", page},
        {"non-ASCII image", L"peghelp.ex\u00e9", page},
        {"no file: prefix", L"peghelp.exe", L"zelvane.htm#Main_Contents"},
        {"space before file:", L"peghelp.exe", L" " + page},
        {"another scheme", L"peghelp.exe", L"http:zelvane.htm#Main_Contents"},
        {"empty command line", L"peghelp.exe", L""},
        {"no page name", L"peghelp.exe", L"file:#Main_Contents"},
        {"missing page", L"peghelp.exe", L"file:missing.htm#Main_Contents"},
        {"page up a folder", L"peghelp.exe", L"file:../" + Wide(dataName) + L"/zelvane.htm"},
        {"page by absolute path", L"peghelp.exe", L"file:" + Wide(data.Path()) + L"/zelvane.htm"},
        {"page in a subfolder", L"peghelp.exe", L"file:sub/zelvane.htm"},
        {"page behind a backslash", L"peghelp.exe", L"file:sub\\zelvane.htm"},
        {"page name not ASCII", L"peghelp.exe", L"file:zelv\u00e4ne.htm"},
        {"empty anchor", L"peghelp.exe", L"file:zelvane.htm#"},
        {"anchor with a space", L"peghelp.exe", L"file:zelvane.htm#Main Contents"},
        {"anchor with a quote", L"peghelp.exe", L"file:zelvane.htm#Main\"Contents"},
        {"anchor with a semicolon", L"peghelp.exe", L"file:zelvane.htm#Main;touch x"},
        {"anchor with a second #", L"peghelp.exe", L"file:zelvane.htm#Main#Contents"},
        {"anchor not ASCII", L"peghelp.exe", L"file:zelvane.htm#Men\u00fc"},
    };
    for (const Refusal& r : refusals)
        EXPECT_FALSE(Start(r.image, r.commandLine)) << r.why;
    EXPECT_TRUE(launches.empty());

    // Start cannot pass a null command line or a null process information pointer, so these calls
    // go to CreateProcessW directly. The copy is needed because page is const and the buffer must
    // be writable.
    std::wstring line = page;
    EXPECT_FALSE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                nullptr, nullptr));
    EXPECT_FALSE(CreateProcessW(L"peghelp.exe", nullptr, nullptr, nullptr, FALSE, 0, nullptr,
                                nullptr, nullptr, nullptr));
    EXPECT_TRUE(launches.empty());
}

TEST_F(ProcessTest, OpenerThatFailsToStartFails) {
    program.Touch("zelvane.htm");
    // The launcher still gets the call and records it, which is why one launch is expected below
    // even though the request fails.
    launcherStarts = false;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Start(L"peghelp.exe", L"file:zelvane.htm#Main_Contents"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              Self() + ": cannot start xdg-open; open file://" + program.Path() +
                  "/zelvane.htm#Main_Contents by hand\n");
    EXPECT_EQ(launches.size(), 1u);
}

TEST_F(ProcessTest, MissingPageIsReportedWithTheFoldersSearched) {
    // No page is created in this test, so both folders are searched in vain. The message joins
    // them with a colon, program folder first, and the opener is not called.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Start(L"peghelp.exe", L"file:zelvane.htm#Main_Contents"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              Self() + ": cannot find the help page zelvane.htm; searched " + program.Path() + ":" +
                  data.Path() + "; an install keeps it at file://" + PlatConfiguredDataFolder() +
                  "/zelvane.htm#Main_Contents\n");
    EXPECT_TRUE(launches.empty());
}

TEST_F(ProcessTest, ProgramFilesAreFoundByBareNameOnly) {
    // Apart from "", "." and "..", each refused name below leads to a file made here if it is used
    // as a path unchecked. An empty answer therefore shows that the name itself was turned down.
    program.Touch("zelvane.htm");
    program.Touch("sub/zelvane.htm");
    program.Touch("sub\\zelvane.htm");
    program.Touch("zelvane .htm");
    program.Touch("zelvane*.htm");
    program.Touch("zelv\xC3\xA4ne.htm");
    // The entry with a NUL is given its length of 14, since a plain literal would end at the NUL
    // and become the valid name "zelvane.htm".
    const std::string refused[] = {"",
                                   ".",
                                   "..",
                                   "sub/zelvane.htm",
                                   "sub\\zelvane.htm",
                                   "/" + program.Path() + "/zelvane.htm",
                                   std::string("zelvane.htm\0.x", 14),
                                   "zelvane .htm",
                                   "zelvane*.htm",
                                   "zelv\xC3\xA4ne.htm"};
    for (const std::string& name : refused)
        EXPECT_EQ(PlatFindProgramFile(name), "") << "name \"" << name << '"';
    // The plain name is found among the same files, so the refusals are not caused by a search
    // that finds nothing at all.
    EXPECT_EQ(PlatFindProgramFile("zelvane.htm"), program.Path() + "/zelvane.htm");
}

// A help page's anchor need only be portable; a file name must also not be
// "." or "..", which would name the folder or climb out of it.
TEST(PathsTest, PortableNamesAndBareFileNames) {
    // The two answers differ only for "." and "..", which consist of portable characters but do
    // not name a file. The NUL case again needs its explicit length.
    struct Case {
        std::string name;
        bool portable;
        bool bare;
    } cases[] = {
        {"Main_Contents-2.htm", true, true},
        {".hidden", true, true},
        {".", true, false},
        {"..", true, false},
        {"", false, false},
        {"a b", false, false},
        {"a/b", false, false},
        {"~a", false, false},
        {std::string("a\0b", 3), false, false},
        {"\xC3\xA4", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlatIsPortableName(c.name), c.portable) << '"' << c.name << '"';
        EXPECT_EQ(PlatIsBareFileName(c.name), c.bare) << '"' << c.name << '"';
    }
}

TEST_F(ProcessTest, OnlyRegularFilesInTheTwoFoldersCount) {
    // The program folder is searched first, so the folder made here is met before the real file
    // and has to be passed over.
    fs::create_directory(program.Path() + "/pegcards.dll");
    std::string inData = data.Touch("pegcards.dll");
    EXPECT_EQ(PlatFindProgramFile("pegcards.dll"), inData) << "a folder of that name is no file";

    TempFolder current;
    current.Touch("zelvane.htm");
    // Declared after current, this object is destroyed before the temporary folder it refers to.
    InFolder in(current.Path());
    EXPECT_EQ(PlatFindProgramFile("zelvane.htm"), "") << "never the current folder";
    // The current folder still holds the page at this point, so an empty folder name taken to mean
    // "here" would find it.
    plat.fileFolders = {"", ""};
    EXPECT_EQ(PlatFindProgramFile("zelvane.htm"), "") << "unset folders hold nothing";
}

TEST(PathsTest, ProgramFolderHoldsTheRunningProgram) {
    std::string folder = PlatDefaultProgramFolder();
    ASSERT_FALSE(folder.empty());
    fs::path self = fs::read_symlink("/proc/self/exe");
    // equivalent() asks whether both paths lead to the same file, so a different spelling or a
    // symbolic link on the way does not matter.
    EXPECT_TRUE(fs::equivalent(fs::path(folder) / self.filename(), "/proc/self/exe"));
}

// Children of this process that have ended and wait to be reaped.
std::set<pid_t> FinishedChildren() {
    std::set<pid_t> found;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
        // Entries that are no process, and processes that end during the scan, give no line here
        // and are skipped.
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line))
            continue;
        // "pid (name) state ppid ...": the name may hold spaces, so read after its ')'.
        size_t close = line.rfind(')');
        if (close == std::string::npos)
            continue;
        // From "123 (a b) Z 45 ..." this reads state 'Z' and parent 45; atoi then takes 123 from
        // the start of the line and stops at the space.
        std::istringstream rest(line.substr(close + 1));
        char state = 0;
        pid_t parent = 0;
        if (rest >> state >> parent && state == 'Z' && parent == getpid())
            found.insert(static_cast<pid_t>(std::atoi(line.c_str())));
    }
    return found;
}

// A set makes the comparison independent of the order in which the folder is listed.
std::set<std::string> FileNames(const std::string& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

TEST(SpawnTest, ArgumentsReachTheProgramWithoutAShell) {
    TempFolder folder;
    {
        // Where a shell would make "other", were one involved.
        InFolder in(folder.Path());
        ASSERT_TRUE(PlatSpawnDetached({"touch", "a b; touch other", "done"}));
    }
    // touch works through its arguments in order, so once "done" exists the oddly named file has
    // been made too.
    ASSERT_TRUE(Eventually([&] { return fs::exists(folder.Path() + "/done"); }));
    EXPECT_EQ(FileNames(folder.Path()), (std::set<std::string>{"a b; touch other", "done"}));
}

// The program ignores SIGXFSZ (a file too large is a failed save); the child
// takes it as programs usually do.
TEST(SpawnTest, ChildGetsOurEnvironmentNoInputAGroupOfItsOwnAndTheUsualSignals) {
    TempFolder folder;
    ASSERT_EQ(setenv("ZELVANE_SPAWN_PROBE", "seen", 1), 0);
    std::string facts = folder.Path() + "/facts";
    bool started;
    {
        // The pipe on stdin and the ignored signal must both be in place before the start. An
        // ignored signal stays ignored across exec, so the child has the usual one only if the
        // spawn resets it.
        StdinFromPipe pipedInput;
        auto* before = std::signal(SIGXFSZ, SIG_IGN);
        // The second "sh" fills $0, so the path in facts is $1. The script writes five lines: the
        // target of stdin, the variable, its pid, its process group (field 5 of stat) and the mask
        // of ignored signals. They go to a temporary name that is then renamed, so the file is
        // complete as soon as it exists.
        started = PlatSpawnDetached(
            {"sh", "-c",
             "{ readlink /proc/self/fd/0; echo \"$ZELVANE_SPAWN_PROBE\"; echo $$; "
             "cut -d' ' -f5 /proc/$$/stat; sed -n 's/^SigIgn:\\t//p' /proc/$$/status; } "
             "> \"$1.tmp\" && mv \"$1.tmp\" \"$1\"",
             "sh", facts});
        std::signal(SIGXFSZ, before);
    }
    unsetenv("ZELVANE_SPAWN_PROBE");
    ASSERT_TRUE(started);
    ASSERT_TRUE(Eventually([&] { return fs::exists(facts); }));
    std::ifstream in(facts);
    std::string input, probe, pid, group, ignored;
    std::getline(in, input);
    std::getline(in, probe);
    std::getline(in, pid);
    std::getline(in, group);
    std::getline(in, ignored);
    EXPECT_EQ(input, "/dev/null");
    EXPECT_EQ(probe, "seen");
    EXPECT_EQ(group, pid) << "the child leads its own process group";
    // stoull throws on an empty string, so a missing mask has to end the test here.
    ASSERT_FALSE(ignored.empty());
    // In the hexadecimal mask, signal n is bit n - 1. Where SIGXFSZ is 25, that is bit 24, or
    // 0x1000000.
    EXPECT_EQ(std::stoull(ignored, nullptr, 16) & (1ull << (SIGXFSZ - 1)), 0u)
        << "the child ignores SIGXFSZ: " << ignored;
}

// Whether process `pid` is gone, reaped: not even a zombie of ours is left.
bool Reaped(pid_t pid) {
    // A zombie keeps its folder in /proc until it is reaped, so the first test already holds back;
    // the scan runs only once the folder is gone.
    return !fs::exists("/proc/" + std::to_string(pid)) && !FinishedChildren().count(pid);
}

// The number a program wrote to `path` once it is all there; 0 until then.
pid_t WrittenPid(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    // getline also succeeds on a last line without its newline, but then it has met the end of the
    // file and good() is false. This keeps "12" from being taken for the pid while "1234" is still
    // being written.
    if (!std::getline(in, line) || !in.good())
        return 0;
    return static_cast<pid_t>(std::atoi(line.c_str()));
}

// Nothing else happens meanwhile: no other start, no message loop.
TEST(SpawnTest, AChildIsReapedAsItEnds) {
    TempFolder folder;
    std::string pidFile = folder.Path() + "/pid";
    ASSERT_TRUE(PlatSpawnDetached({"sh", "-c", "echo $$ > \"$1\"", "sh", pidFile}));
    pid_t pid = 0;
    // The condition stores the pid as it tests it; 0 means the file is not complete yet and
    // polling goes on.
    ASSERT_TRUE(Eventually([&] { return (pid = WrittenPid(pidFile)) > 0; }));
    EXPECT_TRUE(Eventually([&] { return Reaped(pid); })) << "child " << pid << " left a zombie";
}

// What the program says on standard error while it lives, read as it comes.
class StderrToFile {
public:
    // Standard error is redirected at the descriptor, so text written past the stdio buffer is
    // caught as well. The flush sends what is already buffered to the old target first.
    StderrToFile() : m_path(m_folder.Path() + "/stderr") {
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        int fd = open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (m_saved < 0 || fd < 0 || dup2(fd, STDERR_FILENO) < 0)
            throw std::runtime_error("cannot send standard error to a file");
        // Descriptor 2 now refers to the file by itself. Unlike fd it is not marked close-on-exec,
        // since dup2 does not copy that flag.
        close(fd);
    }
    ~StderrToFile() {
        // Buffered text must go out while descriptor 2 is still the file; after the dup2 it would
        // land on the real standard error.
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
    }
    StderrToFile(const StderrToFile&) = delete;
    StderrToFile& operator=(const StderrToFile&) = delete;

    // The file is opened anew on each call, so a polling test sees what has been written up to
    // that moment.
    std::string Said() const {
        std::ifstream in(m_path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    // The folder must be built before m_path, which is made from its path.
    TempFolder m_folder;
    std::string m_path;
    int m_saved = -1;
};

// The help viewer is the URL opener, here a short program: it is reaped as
// it ends, with no input and no message loop meanwhile, and one that fails
// is reported then, with the page's address, so the user can open it by
// hand; one that succeeds is not.
TEST_F(ProcessTest, OpenerIsReapedAsItEndsAndAFailureIsReportedThen) {
    std::string page = program.Touch("zelvane.htm");
    // Without the recording launcher the request really starts xdg-open, which each case below
    // supplies through PATH.
    plat.launcher = nullptr;
    const struct {
        const char* opener; // the fake opener's shell commands
        std::string expected;
    } cases[] = {
        {"exit 3", Self() + ": xdg-open exited with status 3; open file://" + page +
                       "#Main_Contents by hand\n"},
        {"kill -TERM $$", Self() + ": xdg-open was ended by signal 15; open file://" + page +
                              "#Main_Contents by hand\n"},
        {"exit 0", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opener);
        // Each case gets its own folder with a fake xdg-open, put first on PATH so that it is
        // found before an installed one.
        TempFolder bin;
        std::string opener = bin.Write("xdg-open", {});
        std::string pidFile = bin.Path() + "/pid";
        // The script writes its pid before the case's command, so the pid is known even when the
        // script kills itself. The temporary stream closes the file at the end of this statement;
        // Linux refuses to execute a file that is still open for writing.
        std::ofstream(opener) << "#!/bin/sh\necho $$ > " << pidFile << "\n" << c.opener << "\n";
        fs::permissions(opener, fs::perms::owner_all);
        ScopedEnv path("PATH", bin.Path() + ":/usr/bin:/bin");
        StderrToFile stderrFile;
        ASSERT_TRUE(Start(L"peghelp.exe", L"file:zelvane.htm#Main_Contents"));
        pid_t pid = 0;
        ASSERT_TRUE(Eventually([&] { return (pid = WrittenPid(pidFile)) > 0; }));
        EXPECT_TRUE(Eventually([&] { return Reaped(pid); })) << "the opener left a zombie";
        // The report may come a moment after the child is reaped, so an expected message is waited
        // for.
        if (!c.expected.empty())
            EXPECT_TRUE(Eventually([&] { return stderrFile.Said() == c.expected; }))
                << stderrFile.Said();
        else
            EXPECT_EQ(stderrFile.Said(), "");
    }
}

// An empty list names no program, and a program that is not found is reported by the call itself.
// The last case names a real program, but an argument with a NUL inside cannot be passed on as a C
// string: "a\0b" would arrive as "a".
TEST(SpawnTest, WhatCannotStartIsRefused) {
    EXPECT_FALSE(PlatSpawnDetached({}));
    EXPECT_FALSE(PlatSpawnDetached({"zelvane-no-such-program"}));
    EXPECT_FALSE(PlatSpawnDetached({"true", std::string("a\0b", 3)}));
}

} // namespace
