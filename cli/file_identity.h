#pragma once

#include <optional>
#include <string>

// Whether two existing names (UTF-8 bytes) name one file, also through links; empty when either
// does not exist. POSIX compares device and inode; Windows, whose stat has no inode, the volume
// and the file index of the opened files.
std::optional<bool> SameExistingFile(const std::string& a, const std::string& b);

// Whether the standard output is the existing regular file `name` (a redirection such as
// "> fall.ini" or ">> fall.ini"): false when it is not, or either cannot be examined.
bool StandardOutputIsFile(const std::string& name);
