// Whether this system starts child processes: a browser build's tests run
// under node, where fork() fails. Tests that need children skip themselves
// there, saying why.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

inline bool HaveChildProcesses() {
    static const bool have = [] {
        pid_t child = fork();
        if (child == 0)
            _exit(0);
        if (child < 0)
            return false;
        int status = 0;
        waitpid(child, &status, 0);
        return true;
    }();
    return have;
}

#define SKIP_WITHOUT_CHILD_PROCESSES()                                                             \
    do {                                                                                           \
        if (!HaveChildProcesses())                                                                 \
            GTEST_SKIP() << "this system starts no child processes";                               \
    } while (false)
