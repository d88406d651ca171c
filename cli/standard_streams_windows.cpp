#include "cli/standard_streams.h"

#include <fcntl.h>
#include <io.h>

#include <windows.h>

#include <cstdio>

namespace {

bool OutputHeld = false;

bool HandleGiven(DWORD which) {
    const HANDLE handle = ::GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// Puts the console device `device` ("CONIN$", "CONOUT$") on the descriptor `fd` and its standard
// handle.
void OpenConsoleOn(const char* device, int fd, int flags, DWORD which) {
    const int opened = ::_open(device, flags | _O_BINARY);
    if (opened < 0)
        return;
    if (opened != fd) {
        ::_dup2(opened, fd);
        ::_close(opened);
    }
    ::SetStdHandle(which, reinterpret_cast<HANDLE>(::_get_osfhandle(fd)));
}

// zecholin.exe is a GUI program and gets no console of its own. Started with options from a
// console, its streams that the parent did not redirect go to that console, as those of
// zecholin-cli.exe (a console program) do; a redirection or a pipe stays as given.
void UseParentConsole() {
    const bool input = HandleGiven(STD_INPUT_HANDLE);
    const bool output = HandleGiven(STD_OUTPUT_HANDLE);
    const bool error = HandleGiven(STD_ERROR_HANDLE);
    if ((input && output && error) || ::GetConsoleWindow() != nullptr ||
        !::AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (!input)
        OpenConsoleOn("CONIN$", 0, _O_RDONLY, STD_INPUT_HANDLE);
    if (!output)
        OpenConsoleOn("CONOUT$", 1, _O_WRONLY, STD_OUTPUT_HANDLE);
    if (!error)
        OpenConsoleOn("CONOUT$", 2, _O_WRONLY, STD_ERROR_HANDLE);
}

} // namespace

void HoldClosedStandardDescriptors() {
    UseParentConsole();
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
