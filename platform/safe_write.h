#pragma once

// Writing a file so that it is never left half-written: the new content goes to a temporary file
// in the target's folder and replaces the target by rename only once it is complete on disk.
// Links are followed to the file they name; a target that is no regular file is never replaced.
// No Qt: every layer may write through it.

#include <functional>
#include <string>
#include <string_view>

struct SafeWriteResult {
    bool ok = false;
    std::string message; // German, UTF-8, for the user; empty on success
};

// Replaces the whole content of `path` with `bytes`.
SafeWriteResult SafeWriteFile(const std::string& path, std::string_view bytes);

// For producers that must write a file by name themselves (the PDF printer): `produce` writes the
// complete new content into the temporary path it is given and returns whether that succeeded.
SafeWriteResult SafeWriteFileVia(const std::string& path,
                                 const std::function<bool(const std::string& tempPath)>& produce);
