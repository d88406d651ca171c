#include "platform/safe_write.h"

#include "platform/safe_write_failure.h"
#include "platform/safe_write_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <utility>
#include <vector>

namespace {

// More links than this in a chain are taken as a loop (the kernel's own limit).
constexpr int kMaxLinks = 40;

class Fd {
  public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() { reset(); }
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) {
            reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int release() { return std::exchange(fd_, -1); }
    void reset() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = -1;
    }

  private:
    int fd_ = -1;
};

// A write past RLIMIT_FSIZE would end the process with SIGXFSZ; ignored, it fails with EFBIG
// and is handled like a full disk. Set before every write, since nothing else in the program has
// a use for the signal and code run meanwhile may have put the default back.
void IgnoreFileSizeSignal() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}

std::string Reason(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return "Auf dem Datenträger ist nicht genug Platz.";
    case EFBIG:
        return "Die Datei wäre größer, als das System einer Datei erlaubt.";
    case EACCES:
    case EPERM:
        return "Dafür fehlt die Berechtigung.";
    case EROFS:
        return "Der Datenträger ist schreibgeschützt.";
    case ENOENT:
        return "Der Ordner existiert nicht (mehr).";
    case ENOTDIR:
        return "Ein Teil des Pfads ist kein Ordner.";
    case ELOOP:
        return "Der Pfad enthält zu viele symbolische Verknüpfungen.";
    case ENAMETOOLONG:
        return "Der Name ist zu lang.";
    case EISDIR:
        return "Unter diesem Namen steht ein Ordner.";
    case EIO:
        return "Beim Schreiben auf den Datenträger ist ein Ein-/Ausgabefehler aufgetreten.";
    default:
        return "Das System meldet den Fehler " + std::to_string(error) + ".";
    }
}

class Failure : public SafeWriteFailure {
  public:
    using SafeWriteFailure::SafeWriteFailure;
    SafeWriteResult Errno(int error) const { return Because(Reason(error)); }
};

SafeWriteResult Success() {
    return SafeWriteSuccess();
}

// "a/b/c" -> {"a/b", "c"}; "c" -> {"", "c"}; "/c" -> {"/", "c"}.
std::pair<std::string, std::string> SplitLast(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return {std::string(), path};
    }
    return {slash == 0 ? std::string("/") : path.substr(0, slash), path.substr(slash + 1)};
}

// Opens the folder `path` (relative to `base`, or absolute) one component at a time, so that a
// path longer than PATH_MAX still works. The descriptor only names the folder (O_PATH).
Fd OpenFolder(int base, const std::string& path) {
    Fd current;
    std::size_t pos = 0;
    if (!path.empty() && path[0] == '/') {
        current = Fd(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
        pos = 1;
    } else {
        current = Fd(::openat(base, ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    }
    while (current.valid() && pos < path.size()) {
        auto end = path.find('/', pos);
        if (end == std::string::npos) {
            end = path.size();
        }
        const std::string component = path.substr(pos, end - pos);
        pos = end + 1;
        if (component.empty() || component == ".") {
            continue;
        }
        current = Fd(::openat(current.get(), component.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    }
    return current;
}

// Where the final file lies: its folder and its name there, after every link was followed.
struct Target {
    Fd folder;
    std::string name;
    bool exists = false;
    struct stat status {};
    int descriptor = -1; // a descriptor of this process the path names (/dev/stdout, /proc/self/fd/3)
};

bool SameNode(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether `folder` is this process's (or this thread's) folder of open descriptors: /proc/self/fd,
// reached also as /dev/fd or /proc/<pid>/fd. Its entries are links to whatever a descriptor holds,
// a redirected file included, which must never be replaced by a new file.
bool IsOwnDescriptorFolder(int folder) {
    struct stat status {};
    if (::fstat(folder, &status) != 0 || !S_ISDIR(status.st_mode)) {
        return false;
    }
    for (const char* own : {"/proc/self/fd", "/proc/thread-self/fd"}) {
        struct stat ownStatus {};
        if (::stat(own, &ownStatus) == 0 && SameNode(status, ownStatus)) {
            return true;
        }
    }
    return false;
}

// "3" -> 3; -1 for anything that is not a descriptor number.
int DescriptorNumber(const std::string& name) {
    if (name.empty() || name.size() > 9 || name.find_first_not_of("0123456789") != std::string::npos) {
        return -1;
    }
    return std::stoi(name);
}

// Follows `path` through any chain of symbolic links. Returns 0 or an errno value.
int ResolveTarget(int base, const std::string& path, Target& target) {
    // The chain is followed as text relative to `base`: a relative link is joined to its own
    // folder's path, which the kernel resolves exactly as it resolves the link.
    std::string current = path;
    for (int hops = 0;; ++hops) {
        auto [folderPath, name] = SplitLast(current);
        if (name.empty() || name == "." || name == "..") {
            return EISDIR;
        }
        Fd folder = OpenFolder(base, folderPath);
        if (!folder.valid()) {
            return errno;
        }
        if (const int descriptor = DescriptorNumber(name);
            descriptor >= 0 && IsOwnDescriptorFolder(folder.get())) {
            target.descriptor = descriptor;
            return 0;
        }
        struct stat status {};
        if (::fstatat(folder.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) {
                return errno;
            }
            target.folder = std::move(folder);
            target.name = name;
            target.exists = false;
            return 0;
        }
        if (!S_ISLNK(status.st_mode)) {
            target.folder = std::move(folder);
            target.name = name;
            target.exists = true;
            target.status = status;
            return 0;
        }
        if (hops >= kMaxLinks) {
            return ELOOP;
        }
        std::vector<char> buffer(static_cast<std::size_t>(PATH_MAX) + 1);
        const ssize_t length = ::readlinkat(folder.get(), name.c_str(), buffer.data(), buffer.size());
        if (length < 0) {
            return errno;
        }
        if (static_cast<std::size_t>(length) >= buffer.size()) {
            return ENAMETOOLONG;
        }
        const std::string link(buffer.data(), static_cast<std::size_t>(length));
        if (link.empty()) {
            return ENOENT;
        }
        if (link[0] == '/') {
            current = link;
        } else {
            current = folderPath.empty() ? link : (folderPath == "/" ? "/" + link : folderPath + "/" + link);
        }
    }
}

// A temporary file younger than this may belong to a save that is still running, whatever its
// lock says; seconds.
constexpr time_t kStaleTempSeconds = 10 * 60;

// Whether the temporary file `name`, open as `fd`, was left by a killed save: a regular file,
// older than kStaleTempSeconds, and locked by no one (a running save holds its lock until the
// rename). On true the caller holds the lock.
bool LockIfStale(int folder, const std::string& name, int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        std::time(nullptr) - status.st_mtime <= kStaleTempSeconds || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        return false;
    }
    // Still the same file under the name, not one a save made since.
    struct stat named {};
    return ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           named.st_ino == status.st_ino && named.st_dev == status.st_dev;
}

// Removes temporary files of killed saves from `folder`.
void RemoveStaleTempFiles(int folder) {
    const int readable = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (readable < 0) {
        return;
    }
    DIR* dir = ::fdopendir(readable);
    if (dir == nullptr) {
        ::close(readable);
        return;
    }
    std::vector<std::string> candidates;
    while (const dirent* entry = ::readdir(dir)) {
        if (IsSafeWriteTempName(entry->d_name)) {
            candidates.emplace_back(entry->d_name);
        }
    }
    ::closedir(dir);
    for (const std::string& name : candidates) {
        Fd fd(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (fd.valid() && LockIfStale(folder, name, fd.get())) {
            ::unlinkat(folder, name.c_str(), 0);
        }
    }
}

// Gives the unnamed file `fd` a fresh temporary name in `folder`; false when it cannot be linked.
bool LinkUnderFreshName(int fd, int folder, std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = RandomSafeWriteTempName();
        if (::linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            return true;
        }
        if (errno != EEXIST) {
            return false;
        }
    }
    return false;
}

// Creates a new temporary file in `folder`, locked for the time of the save. The file is made
// without a name, locked, and only then linked in, so that no other save's clean-up ever sees it
// unlocked. Where the file system or a missing /proc does not allow that, it is created under its
// name and locked at once (a failure there gives the errno value the caller reports); the
// clean-up leaves young files alone anyway. Its mode is 0666 less the umask, as for any new file.
Fd CreateTempFile(int folder, std::string& name) {
    Fd unnamed(::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0666));
    if (unnamed.valid() && ::flock(unnamed.get(), LOCK_EX) == 0 &&
        LinkUnderFreshName(unnamed.get(), folder, name)) {
        return unnamed;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = RandomSafeWriteTempName();
        Fd fd(::openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (fd.valid()) {
            ::flock(fd.get(), LOCK_EX | LOCK_NB);
            return fd;
        }
        if (errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return Fd();
}

// Writes all of `bytes` at `offset`; returns 0 or the errno value.
int WriteAll(int fd, std::string_view bytes, off_t offset) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::pwrite(fd, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (n == 0) {
            return EIO;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// The temporary file gets the replaced file's owner and permissions. Changing the owner works for
// root only and is tried quietly; the mode is set afterwards, since a change of owner clears
// set-id bits.
void TakeOverAttributes(int fd, const Target& target) {
    if (!target.exists) {
        return;
    }
    if (::fchown(fd, target.status.st_uid, target.status.st_gid) != 0) {
        // Not permitted for ordinary users: the file then belongs to whoever saves it.
    }
    ::fchmod(fd, target.status.st_mode & 07777);
}

// Appends `bytes` to what the descriptor `fd` of this process holds, as the standard output is
// written: a redirected file is extended, never replaced.
bool DescriptorWritable(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    return flags != -1 && (flags & O_ACCMODE) != O_RDONLY;
}

constexpr const char* kDescriptorNotWritable = "Das Programm hat diesen Kanal nicht zum Schreiben offen.";

SafeWriteResult WriteToDescriptor(int fd, std::string_view bytes, const Failure& failure) {
    if (!DescriptorWritable(fd)) {
        return failure.Because(kDescriptorNotWritable);
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return failure.Errno(n < 0 ? errno : EIO);
        }
        done += static_cast<std::size_t>(n);
    }
    return Success();
}

// The checks before anything is written. Returns false with `result` set when the target is refused.
bool CheckTarget(const Target& target, Failure& failure, SafeWriteResult& result) {
    if (!target.exists || target.descriptor >= 0) {
        return true;
    }
    failure.SetOldFileKept();
    if (S_ISDIR(target.status.st_mode)) {
        result = failure.Errno(EISDIR);
        return false;
    }
    if (!S_ISREG(target.status.st_mode)) {
        result = failure.Because("Unter diesem Namen steht keine gewöhnliche Datei, sondern ein Gerät, eine "
                                 "Pipe oder ein Socket; so etwas wird nie ersetzt.");
        return false;
    }
    if (::faccessat(target.folder.get(), target.name.c_str(), W_OK, AT_EACCESS) != 0) {
        result = errno == EROFS ? failure.Errno(EROFS) : failure.Because("Die Datei ist schreibgeschützt.");
        return false;
    }
    return true;
}

// Removes the named temporary file when the save does not reach its rename.
class TempFileGuard {
  public:
    TempFileGuard(int folder, std::string name) : folder_(folder), name_(std::move(name)) {}
    ~TempFileGuard() {
        if (!name_.empty()) {
            ::unlinkat(folder_, name_.c_str(), 0);
        }
    }
    void Dismiss() { name_.clear(); }
    TempFileGuard(const TempFileGuard&) = delete;
    TempFileGuard& operator=(const TempFileGuard&) = delete;

  private:
    int folder_;
    std::string name_;
};

// Resolves `path` and checks what lies there. Returns false with `result` set when the save is
// refused before anything is written.
bool FindTarget(int base, const std::string& path, Target& target, Failure& failure,
                SafeWriteResult& result) {
    if (path.empty()) {
        result = failure.Because("Es wurde kein Dateiname angegeben.");
        return false;
    }
    if (const int error = ResolveTarget(base, path, target); error != 0) {
        result = failure.Errno(error);
        return false;
    }
    return CheckTarget(target, failure, result);
}

// Puts the complete temporary file `fd`, named `tempName`, in the target's place.
SafeWriteResult Commit(Fd fd, const Target& target, const std::string& tempName, TempFileGuard& guard,
                       const Failure& failure) {
    const int folder = target.folder.get();
    TakeOverAttributes(fd.get(), target);
    if (::fsync(fd.get()) != 0) {
        return failure.Errno(errno);
    }
    // Renamed while the lock is still held, so that no other save takes the file for stale.
    if (::renameat(folder, tempName.c_str(), folder, target.name.c_str()) != 0) {
        return failure.Errno(errno);
    }
    guard.Dismiss();
    // The content is on disk already; a late error of close changes nothing of it.
    ::close(fd.release());
    return Success();
}

SafeWriteResult Write(int base, const std::string& path, std::string_view bytes) {
    IgnoreFileSizeSignal();
    Failure failure(path);
    Target target;
    SafeWriteResult refused;
    if (!FindTarget(base, path, target, failure, refused)) {
        return refused;
    }
    if (target.descriptor >= 0) {
        return WriteToDescriptor(target.descriptor, bytes, failure);
    }
    const int folder = target.folder.get();
    RemoveStaleTempFiles(folder);

    std::string tempName;
    Fd fd = CreateTempFile(folder, tempName);
    if (!fd.valid()) {
        const int error = errno;
        // Rewriting the file in place could be cut off half way (a kill, a power cut), leaving
        // neither version; without a new file beside it there is no safe way.
        if (target.exists && (error == EACCES || error == EPERM)) {
            return failure.Because(
                "Im Ordner darf keine neue Datei angelegt werden; ohne sie ließe sich die "
                "Datei nur an Ort und Stelle überschreiben, und ein Abbruch dabei hinterließe "
                "sie halb geschrieben.");
        }
        return failure.Errno(error);
    }
    TempFileGuard guard(folder, tempName);

    if (const int error = WriteAll(fd.get(), bytes, 0); error != 0) {
        return failure.Errno(error);
    }
    return Commit(std::move(fd), target, tempName, guard, failure);
}

} // namespace

SafeWriteResult SafeWriteFile(const std::string& path, std::string_view bytes) {
    return Write(AT_FDCWD, path, bytes);
}

SafeWriteResult SafeWriteFileAt(int directoryFd, const std::string& path, std::string_view bytes) {
    if (directoryFd < 0 && directoryFd != AT_FDCWD) {
        return Failure(path).Errno(ENOENT);
    }
    return Write(directoryFd, path, bytes);
}

int HoldWriteFolder(const char* path) {
    return ::open(path, O_PATH | O_DIRECTORY | O_CLOEXEC);
}

void ReleaseWriteFolder(int folder) {
    if (folder >= 0) {
        ::close(folder);
    }
}

int DescriptorNamedBy(const std::string& path) {
    Target target;
    if (path.empty() || ResolveTarget(AT_FDCWD, path, target) != 0) {
        return -1;
    }
    return target.descriptor;
}

SafeWriteResult CheckSafeWriteTarget(const std::string& path) {
    Failure failure(path);
    Target target;
    SafeWriteResult result = Success();
    if (!FindTarget(AT_FDCWD, path, target, failure, result)) {
        return result;
    }
    if (target.descriptor >= 0) {
        return DescriptorWritable(target.descriptor) ? result : failure.Because(kDescriptorNotWritable);
    }
    // A new file needs a folder that takes one; an existing one is replaced the same way.
    if (::faccessat(target.folder.get(), ".", W_OK, AT_EACCESS) != 0) {
        const int error = errno;
        if (error == EACCES || error == EPERM) {
            return failure.Because("Im Ordner darf keine neue Datei angelegt werden.");
        }
        return failure.Errno(error);
    }
    return result;
}
