#include "platform/safe_write.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

SafeWriteResult Failed(const std::string& path) {
    return {false, "Die Datei „" + path + "“ kann nicht geschrieben werden."};
}

// The file a chain of links ends in; the path itself when it is no link.
std::filesystem::path FinalTarget(const std::string& path) {
    std::filesystem::path target = path;
    std::error_code error;
    for (int hops = 0; hops < 40 && std::filesystem::is_symlink(target, error); ++hops) {
        const std::filesystem::path next = std::filesystem::read_symlink(target, error);
        if (error)
            break;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

SafeWriteResult SafeWriteFileVia(const std::string& path,
                                 const std::function<bool(const std::string& tempPath)>& produce) {
    const std::filesystem::path target = FinalTarget(path);
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode))
        return Failed(path);

    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::string temp = (folder / ".zecholin-write-XXXXXX").string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return Failed(path);
    ::close(fd);

    if (!produce(temp)) {
        ::unlink(temp.c_str());
        return Failed(path);
    }
    // A replaced file keeps its mode; a new one gets the usual mode less the umask.
    mode_t mode = 0;
    if (exists) {
        mode = existing.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::chmod(temp.c_str(), mode) != 0 || ::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        return Failed(path);
    }
    return {true, {}};
}

SafeWriteResult SafeWriteFile(const std::string& path, std::string_view bytes) {
    return SafeWriteFileVia(path, [bytes](const std::string& tempPath) {
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd < 0)
            return false;
        const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
        return ::close(fd) == 0 && written;
    });
}
