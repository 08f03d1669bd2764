// Starting processes as the game does it on a desktop: its only use is to
// open its help page in the handheld's help viewer, which becomes the
// desktop's URL opener. Programs are started detached, without a shell, and
// each is waited for by a thread that lives as long as it does. The message
// loop sleeps in the backend's wait for input, which a SIGCHLD handler could
// not end soundly (the backend's calls are not safe in a handler, and a
// signal just before the wait begins would be missed); the thread reaps the
// child the moment it ends and says a failure itself, touching nothing of
// the platform, which may be gone by then.
#include "platform/loader/Process.h"

#include "platform/core/Platform.h"
#include "platform/loader/Paths.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <future>
#include <string>
#include <system_error>
#include <thread>

extern char** environ;

namespace {
const char URL_OPENER[] = "xdg-open";

struct Child {
    std::string program;
    std::string page; // the address it was to show, "" for none
};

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

// The watching thread: waits for the child whose id `started` gives (none
// when it did not start) until it ends, then says whether it failed.
void Watch(std::future<pid_t> started, const Child& child) {
    pid_t pid = started.get();
    if (pid <= 0)
        return;
    int status = 0;
    pid_t done;
    do {
        done = waitpid(pid, &status, 0);
    } while (done < 0 && errno == EINTR);
    if (done == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
        ReportFailure(child, status);
}

} // namespace

bool PlatSpawnDetached(const std::vector<std::string>& argv, const std::string& page) {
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
    // A process group of its own, so that a Ctrl-C meant for the game does not
    // close the help; and a file too large for the user's limit ends it as
    // usual, though this program ignores that signal (Main.cpp).
    SpawnAttributes attributes;
    sigset_t usual;
    if (!attributes.ok || sigemptyset(&usual) != 0 || sigaddset(&usual, SIGXFSZ) != 0 ||
        posix_spawnattr_setflags(&attributes.value,
                                 POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF) != 0 ||
        posix_spawnattr_setpgroup(&attributes.value, 0) != 0 ||
        posix_spawnattr_setsigdefault(&attributes.value, &usual) != 0)
        return false;

    // The watcher first: a child that nobody would reap is not started.
    std::promise<pid_t> started;
    try {
        std::thread(Watch, started.get_future(), Child{argv[0], page}).detach();
    } catch (const std::system_error&) {
        return false;
    }
    pid_t pid = 0;
    bool ok =
        posix_spawnp(&pid, args[0], &actions.value, &attributes.value, args.data(), environ) == 0;
    started.set_value(ok ? pid : -1);
    return ok;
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
