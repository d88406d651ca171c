#pragma once

// The standard descriptors of the command line as the system gives them, the same on every system.

// A standard descriptor the program was started without is held by the null device opened for
// reading, so that no file the run opens can take its number, and a write to it still fails.
// On Windows the standard streams are switched to binary, so that a PDF or CSV written to "-"
// arrives byte for byte and the JSON keeps its line feeds as on Linux.
void HoldClosedStandardDescriptors();

// Whether the standard output is such a held descriptor (open for reading only).
bool StandardOutputHeldClosed();

// A file-size limit makes writes fail (EFBIG) instead of ending the program unannounced; Windows
// has no such limit.
void IgnoreFileSizeSignal();

// A reader that stops reading the standard output (a pipe into "head") makes the write fail with
// EPIPE, reported in German with exit status 1, instead of ending the program by a signal.
void IgnoreBrokenPipeSignal();
