/*
 * Compares device and inode numbers; stat follows symbolic links, so a link and its target count
 * as one file.
 */
#include "cli/file_identity.h"

#include <sys/stat.h>

std::optional<bool> SameExistingFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    if (::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    return std::nullopt;
}

bool StandardOutputIsFile(const std::string& name) {
    struct stat output {};
    struct stat file {};
    // Descriptor 1 must be a regular file, so a terminal or pipe gives false.
    return ::fstat(1, &output) == 0 && ::stat(name.c_str(), &file) == 0 && S_ISREG(output.st_mode) &&
           output.st_dev == file.st_dev && output.st_ino == file.st_ino;
}
