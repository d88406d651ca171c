/*
 * Wraps the POSIX descriptor calls: opening, checking for a regular file and its size, reading in
 * pieces, closing.
 */
#include "engine/native_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

int OpenForReading(const char* fileName) {
    // Without O_NONBLOCK, opening a FIFO would wait for a writer forever.
    return ::open(fileName, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}

bool RegularFileSize(int fd, std::size_t& size) {
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        return false;
    }
    size = static_cast<std::size_t>(status.st_size);
    return true;
}

long long ReadSome(int fd, char* buffer, std::size_t capacity) {
    for (;;) {
        const ssize_t n = ::read(fd, buffer, capacity);
        // A signal before the first byte gives EINTR and the read is repeated; other errors return
        // -1, end of file 0.
        if (n >= 0 || errno != EINTR) {
            return n;
        }
    }
}

void CloseFile(int fd) {
    ::close(fd);
}
