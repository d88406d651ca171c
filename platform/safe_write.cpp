#include "platform/safe_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;

SafeWriteResult Failure(const std::string& path) {
    return SafeWriteResult{false, "Die Datei \"" + path + "\" konnte nicht geschrieben werden."};
}

// The file a path finally names: a chain of links is followed to its end, so the file behind it
// is replaced and never a link on the way.
fs::path FinalTarget(const std::string& path) {
    fs::path target(path);
    std::error_code error;
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(target, error)); ++hops) {
        const fs::path link = fs::read_symlink(target, error);
        if (error)
            break;
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
    return target;
}

struct Prepared {
    fs::path target;
    std::string tempName;
    mode_t mode = 0644;
};

// Checks the target and creates the empty temporary file beside it; the descriptor is returned
// open (or -1 on failure).
int Prepare(const std::string& path, Prepared& prepared) {
    prepared.target = FinalTarget(path);
    struct stat existing {};
    const bool exists = ::stat(prepared.target.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode))
        return -1; // devices, FIFOs, sockets and folders are never replaced
    if (exists) {
        prepared.mode = existing.st_mode & 07777;
    } else {
        // New files get what creating them would give: read and write for all less the umask.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        prepared.mode = 0666 & ~mask;
    }
    fs::path dir = prepared.target.parent_path();
    if (dir.empty())
        dir = ".";
    std::string pattern = (dir / ".zecholin-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd >= 0) {
        prepared.tempName = name.data();
        ::fchmod(fd, prepared.mode);
    }
    return fd;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

SafeWriteResult Finish(const std::string& path, const Prepared& prepared, bool ok) {
    if (ok && std::rename(prepared.tempName.c_str(), prepared.target.c_str()) == 0)
        return SafeWriteResult{true, {}};
    ::unlink(prepared.tempName.c_str());
    return Failure(path);
}

} // namespace

SafeWriteResult SafeWriteFile(const std::string& path, std::string_view bytes) {
    Prepared prepared;
    const int fd = Prepare(path, prepared);
    if (fd < 0)
        return Failure(path);
    bool ok = WriteAll(fd, bytes);
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    return Finish(path, prepared, ok);
}

SafeWriteResult SafeWriteFileVia(const std::string& path,
                                 const std::function<bool(const std::string& tempPath)>& produce) {
    Prepared prepared;
    const int fd = Prepare(path, prepared);
    if (fd < 0)
        return Failure(path);
    ::close(fd);
    bool ok = produce(prepared.tempName);
    // The producer may have replaced the temporary file; what lies there now must be a complete
    // regular file on disk.
    if (ok) {
        const int check = ::open(prepared.tempName.c_str(), O_RDONLY | O_NOFOLLOW);
        struct stat status {};
        ok = check >= 0 && ::fstat(check, &status) == 0 && S_ISREG(status.st_mode) && ::fsync(check) == 0;
        if (check >= 0)
            ok = (::close(check) == 0) && ok;
        ok = ok && ::chmod(prepared.tempName.c_str(), prepared.mode) == 0;
    }
    return Finish(path, prepared, ok);
}
