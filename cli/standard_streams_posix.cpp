/*
 * Prepares descriptors 0 to 2 and the signal handling with POSIX calls.
 */
#include "cli/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

void HoldClosedStandardDescriptors() {
    // Ascending order matters: open returns the lowest free number, so the null device lands on fd
    // itself.
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            const int held = ::open("/dev/null", O_RDONLY);
            if (held != fd && held >= 0)
                ::close(held);
        }
    }
}

bool StandardOutputHeldClosed() {
    return (::fcntl(1, F_GETFL) & O_ACCMODE) == O_RDONLY;
}

void IgnoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

void IgnoreBrokenPipeSignal() {
    std::signal(SIGPIPE, SIG_IGN);
}
