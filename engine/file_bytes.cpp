#include "engine/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>

namespace {

// Reads up to `capacity` bytes into `buffer`; a read stops early at the end of the file or an
// error. Returns the number read.
std::size_t ReadUpTo(int fd, char* buffer, std::size_t capacity) {
    std::size_t done = 0;
    while (done < capacity) {
        const ssize_t n = ::read(fd, buffer + done, capacity - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    return done;
}

} // namespace

bool ReadRegularFile(const char* fileName, FileBytes& bytes, std::size_t limit) {
    bytes.data_.reset();
    bytes.size_ = 0;
    if (fileName == nullptr || *fileName == '\0') {
        return false;
    }
    // Without O_NONBLOCK, opening a FIFO would wait for a writer forever.
    const int fd = ::open(fileName, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return false;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return false;
    }
    // The size may change while reading; what is there up to the limit (or the size found, plus
    // a little for a file that grows) counts.
    const std::size_t capacity =
        std::max<std::size_t>(std::min(limit, static_cast<std::size_t>(status.st_size) + 4096), 1);
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[capacity]);
    if (buffer == nullptr) {
        ::close(fd);
        return false;
    }
    bytes.size_ = ReadUpTo(fd, buffer.get(), capacity);
    bytes.data_ = std::move(buffer);
    ::close(fd);
    return true;
}
