#pragma once

// The one way the program writes a file (session files, report PDFs, exported curves, ...).
// Plain POSIX, no Qt, so that the session layer and the command line use it too.
//
// Rules every write keeps:
// - The previous file is never destroyed: the new content goes to a temporary file in the
//   target's folder (".zecholin-XXXXXX.tmp"), every write, the fsync and the rename are checked,
//   and only a complete file replaces the old one. On any failure the temporary file is removed
//   and the old file stays byte for byte.
// - A file-size limit (SIGXFSZ) is a write error like a full disk: the signal is ignored from the
//   first write on.
// - A symbolic link, or a chain of them, is followed to its final target, which is replaced; the
//   links stay links. A target that exists and is not a regular file (device node, FIFO, socket,
//   folder) is refused and never opened for writing.
// - A replaced file keeps its permissions (and, where the system allows, its owner); a new file
//   gets 0666 less the umask. A file the user may not write is refused.
// - Where the folder does not allow a new file, the file is refused with a German reason: a file
//   rewritten in place could be left half written by a kill, which no write here ever does.
// - A path that names a descriptor of this process (/dev/stdout, /dev/stderr, /dev/fd/N,
//   /proc/self/fd/N, also through links) is written like the standard output: the bytes are
//   appended to what the descriptor holds, and a redirected file is never replaced through it.
// - Temporary files left behind by a killed save are removed from the folder before writing
//   there; a temporary file in use by another running save is recognised by its lock and kept.

#include <string>
#include <string_view>

struct SafeWriteResult {
    bool ok = false;
    std::string message; // German, UTF-8, for the user; empty when ok
};

// Replaces the whole content of `path` with `bytes`.
SafeWriteResult SafeWriteFile(const std::string& path, std::string_view bytes);

// As SafeWriteFile, with a relative `path` taken from the open folder `directoryFd` (an absolute
// path ignores it). The automatic session file is written this way into the folder the program
// started in, however long its path and even when its name has changed meanwhile; a folder that
// was deleted gets nothing.
SafeWriteResult SafeWriteFileAt(int directoryFd, const std::string& path, std::string_view bytes);

// Holds the folder `path` open for SafeWriteFileAt, so that it is found however its name changes;
// -1 when it cannot be opened. Given back with ReleaseWriteFolder.
int HoldWriteFolder(const char* path);
void ReleaseWriteFolder(int folder);

// The descriptor of this process that `path` names (1 for /dev/stdout), or -1.
int DescriptorNamedBy(const std::string& path);

// Checks `path` as a write would, writing nothing: the name resolves, what lies there may be
// replaced, and its folder takes a new file. Not ok with the German reason otherwise.
SafeWriteResult CheckSafeWriteTarget(const std::string& path);

// Whether `name` (a file name without folder) is one of the temporary names of these writes.
bool IsSafeWriteTempName(std::string_view name);
