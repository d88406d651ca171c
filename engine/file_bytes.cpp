#include "engine/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

bool ReadRegularFile(const char* fileName, std::string& bytes, std::size_t limit) {
    bytes.clear();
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
    const std::size_t expected = static_cast<std::size_t>(status.st_size) < limit ? status.st_size : limit;
    bytes.resize(expected);
    std::size_t done = 0;
    // The size may change while reading; what is there up to the limit counts.
    for (;;) {
        if (done == bytes.size()) {
            if (done >= limit) {
                break;
            }
            bytes.resize(std::min(limit, done + 65536));
        }
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    ::close(fd);
    return true;
}
