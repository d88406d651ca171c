#pragma once

// POSIX only: the tests that use it are skipped on Windows.
#ifndef _WIN32

// Runs a piece of code in a child process that is killed after `seconds`, so that a test of
// something that must never block (opening a FIFO, say) fails instead of hanging the suite.
// The code reports success by returning true.

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

inline bool FinishesWithin(unsigned seconds, const std::function<bool()>& code) {
    const pid_t child = ::fork();
    if (child < 0) {
        return false;
    }
    if (child == 0) {
        ::alarm(seconds);
        ::_exit(code() ? 0 : 1);
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

#endif
