#include "cli/standard_streams.h"

#include <fcntl.h>
#include <io.h>

namespace {

bool OutputHeld = false;

} // namespace

void HoldClosedStandardDescriptors() {
    // Bytes as they are: a PDF on the standard output must not get a CR before each line feed.
    for (int fd = 0; fd <= 2; ++fd) {
        if (::_get_osfhandle(fd) != -1)
            ::_setmode(fd, _O_BINARY);
    }
    for (int fd = 0; fd <= 2; ++fd) {
        if (::_get_osfhandle(fd) == -1) {
            const int held = ::_open("NUL", _O_RDONLY | _O_BINARY);
            if (held == fd && fd == 1)
                OutputHeld = true;
            else if (held != fd && held >= 0)
                ::_close(held);
        }
    }
}

bool StandardOutputHeldClosed() {
    return OutputHeld;
}

void IgnoreFileSizeSignal() {}

void IgnoreBrokenPipeSignal() {
    // A closed pipe makes the write fail on Windows; there is no signal.
}
