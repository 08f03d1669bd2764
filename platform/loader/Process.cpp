// Starting processes as the game does it on a desktop: its only use is to
// open its help page in the handheld's help viewer, which becomes the
// desktop's URL opener. Programs are started detached, without a shell.
#include "platform/loader/Process.h"

#include "platform/core/Platform.h"
#include "platform/loader/Paths.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

extern char** environ;

namespace {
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

bool PlatShowPage(const std::string& path, const std::string& fragment) {
    std::string address = PlatFileAddress(path, fragment);
    if (address.empty())
        return false;
    std::vector<std::string> argv = {URL_OPENER, address};
    const ProcessLauncher& launcher = Plat().launcher;
    bool started = launcher ? launcher(argv) : PlatSpawnDetached(argv, address);
    if (!started)
        PlatReportProblem(std::string("cannot start ") + URL_OPENER + "; open " + address +
                          " by hand");
    return started;
}
