// Starting processes as the game does it: its only use is to open its help
// page in the handheld's help viewer, which on the desktop becomes the URL
// opener. Programs are started detached, without a shell.
#include "platform/loader/Process.h"

#include "platform/core/Platform.h"
#include "platform/core/ProgramFolders.h"
#include "platform/loader/Paths.h"
#include "platform/loader/WinBase.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

extern char** environ;

namespace {
const char HELP_VIEWER[] = "peghelp.exe";
const char HELP_PREFIX[] = "file:";
const char URL_OPENER[] = "xdg-open";

// Children started and not yet reaped: this file's one static, on purpose.
// A child may outlive the platform instance that started it, and the other
// ways to reap it, a thread waiting for it or a SIGCHLD handler, would be
// process-wide as well, and heavier.
struct Child {
    pid_t pid;
    std::string program;
    std::string page; // the address it was to show, "" for none
};
std::vector<Child> g_children;

// What a child that failed did, for the user: it exited with a status other
// than 0 or was ended by a signal.
void ReportFailure(const Child& child, int status) {
    std::string how = WIFEXITED(status)
                          ? "exited with status " + std::to_string(WEXITSTATUS(status))
                          : "was ended by signal " + std::to_string(WTERMSIG(status));
    std::string message = child.program + " " + how;
    if (!child.page.empty())
        message += "; open " + child.page + " by hand";
    PlatReportProblem(message);
}

struct SpawnFileActions {
    posix_spawn_file_actions_t value;
    bool ok;
    SpawnFileActions() : ok(posix_spawn_file_actions_init(&value) == 0) {}
    ~SpawnFileActions() {
        if (ok)
            posix_spawn_file_actions_destroy(&value);
    }
    SpawnFileActions(const SpawnFileActions&) = delete;
    SpawnFileActions& operator=(const SpawnFileActions&) = delete;
};

struct SpawnAttributes {
    posix_spawnattr_t value;
    bool ok;
    SpawnAttributes() : ok(posix_spawnattr_init(&value) == 0) {}
    ~SpawnAttributes() {
        if (ok)
            posix_spawnattr_destroy(&value);
    }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
};

// The game's texts are ASCII; anything else is refused rather than guessed at.
bool ToAscii(LPCWSTR text, std::string& out) {
    if (!text)
        return false;
    out.clear();
    for (; *text; ++text) {
        if (static_cast<std::uint32_t>(*text) > 0x7F)
            return false;
        out.push_back(static_cast<char>(*text));
    }
    return true;
}

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The handheld's file system ignores case in names.
bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    }
    return true;
}

// A path written for a file: URL, every byte but the unreserved ones and '/' escaped.
std::string PercentEncodePath(const std::string& path) {
    static const char HEX[] = "0123456789ABCDEF";
    std::string out;
    for (char c : path) {
        unsigned char b = static_cast<unsigned char>(c);
        bool keep = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
                    b == '-' || b == '.' || b == '_' || b == '~' || b == '/';
        if (keep) {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(HEX[b >> 4]);
            out.push_back(HEX[b & 0x0F]);
        }
    }
    return out;
}

// The help viewer's command line "file:NAME#ANCHOR", the anchor optional.
struct HelpRequest {
    std::string name;
    std::string fragment; // "#ANCHOR", or "" for none
};

bool ParseHelpRequest(const std::string& commandLine, HelpRequest& request) {
    std::string prefix = HELP_PREFIX;
    if (commandLine.compare(0, prefix.size(), prefix) != 0)
        return false;
    std::string rest = commandLine.substr(prefix.size());
    size_t hash = rest.find('#');
    request.name = rest.substr(0, hash);
    request.fragment.clear();
    if (hash != std::string::npos) {
        std::string anchor = rest.substr(hash + 1);
        if (!PlatIsPortableName(anchor))
            return false;
        request.fragment = "#" + anchor;
    }
    return PlatIsBareFileName(request.name);
}

// The file: URL of a page at the fragment, or "" when its path cannot be made absolute.
std::string PageAddress(const std::string& path, const std::string& fragment) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error)
        return "";
    return "file://" + PercentEncodePath(absolute.string()) + fragment;
}

// Says where the page was looked for and where an install keeps it.
void ReportMissingPage(const HelpRequest& request) {
    std::string installed = PlatConfiguredDataFolder() + "/" + request.name;
    PlatReportProblem("cannot find the help page " + request.name + "; searched " +
                      PlatSearchedFolders() + "; an install keeps it at " +
                      PageAddress(installed, request.fragment));
}
} // namespace

void PlatReapFinishedChildren() {
    std::erase_if(g_children, [](const Child& child) {
        int status = 0;
        pid_t done;
        do {
            done = waitpid(child.pid, &status, WNOHANG);
        } while (done < 0 && errno == EINTR);
        if (done == child.pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            ReportFailure(child, status);
        // Reaped now, or not ours to wait for any more.
        return done == child.pid || done < 0;
    });
}

bool PlatSpawnDetached(const std::vector<std::string>& argv, const std::string& page) {
    PlatReapFinishedChildren();
    if (argv.empty())
        return false;
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        if (arg.find('\0') != std::string::npos)
            return false;
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);

    SpawnFileActions actions;
    if (!actions.ok || posix_spawn_file_actions_addopen(&actions.value, STDIN_FILENO, "/dev/null",
                                                        O_RDONLY, 0) != 0)
        return false;
    // A process group of its own, so that a Ctrl-C meant for the game does not close the help.
    SpawnAttributes attributes;
    if (!attributes.ok || posix_spawnattr_setflags(&attributes.value, POSIX_SPAWN_SETPGROUP) != 0 ||
        posix_spawnattr_setpgroup(&attributes.value, 0) != 0)
        return false;

    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], &actions.value, &attributes.value, args.data(), environ) != 0)
        return false;
    g_children.push_back(Child{pid, argv[0], page});
    return true;
}

BOOL CreateProcessW(LPCWSTR imageName, LPWSTR commandLine, SECURITY_ATTRIBUTES*,
                    SECURITY_ATTRIBUTES*, BOOL, DWORD, LPVOID, LPCWSTR, STARTUPINFOW*,
                    PROCESS_INFORMATION* processInformation) {
    // The game keeps no handles of what it starts, so none are handed out.
    if (processInformation)
        *processInformation = PROCESS_INFORMATION{};
    std::string image;
    std::string line;
    if (!ToAscii(imageName, image) || !ToAscii(commandLine, line) ||
        !SameNameIgnoringCase(image, HELP_VIEWER) || !PlatIsActive())
        return FALSE;
    HelpRequest request;
    if (!ParseHelpRequest(line, request))
        return FALSE;
    std::string page = PlatFindProgramFile(request.name);
    if (page.empty()) {
        ReportMissingPage(request);
        return FALSE;
    }
    std::string address = PageAddress(page, request.fragment);
    if (address.empty())
        return FALSE;
    std::vector<std::string> argv = {URL_OPENER, address};
    const ProcessLauncher& launcher = Plat().launcher;
    bool started = launcher ? launcher(argv) : PlatSpawnDetached(argv, address);
    if (!started)
        PlatReportProblem(std::string("cannot start ") + URL_OPENER + "; open " + address +
                          " by hand");
    return started ? TRUE : FALSE;
}
