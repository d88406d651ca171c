#pragma once

#include <functional>
#include <string>
#include <string_view>

// The one way the program writes a file: the new content goes into a temporary file in the
// target's folder and takes the target's name only once it is complete, so that a failed write
// never destroys the old file. Plain POSIX, no Qt.

struct SafeWriteResult {
    bool ok = false;
    std::string message; // German, UTF-8, for the user
};

// Replaces the whole content of `path` with `bytes` (temp file in the target's folder, checked
// writes, fsync/close checked, rename; links followed; special files refused).
SafeWriteResult SafeWriteFile(const std::string& path, std::string_view bytes);

// For producers that must write a file by name themselves (the PDF printer): `produce` writes the
// complete new content into the temporary path it is given and returns whether that succeeded.
SafeWriteResult SafeWriteFileVia(const std::string& path,
                                 const std::function<bool(const std::string& tempPath)>& produce);
