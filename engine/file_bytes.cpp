#include "engine/file_bytes.h"

#include <algorithm>
#include <new>

#include "engine/native_file.h"

namespace {

// Reads up to `capacity` bytes into `buffer`; a read stops early at the end of the file or an
// error. Returns the number read.
std::size_t ReadUpTo(int fd, char* buffer, std::size_t capacity) {
    std::size_t done = 0;
    while (done < capacity) {
        const long long n = ReadSome(fd, buffer + done, capacity - done);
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
    const int fd = OpenForReading(fileName);
    if (fd < 0) {
        return false;
    }
    std::size_t fileSize = 0;
    if (!RegularFileSize(fd, fileSize)) {
        CloseFile(fd);
        return false;
    }
    // The size may change while reading; what is there up to the limit (or the size found, plus
    // a little for a file that grows) counts.
    const std::size_t capacity = std::max<std::size_t>(std::min(limit, fileSize + 4096), 1);
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[capacity]);
    if (buffer == nullptr) {
        CloseFile(fd);
        return false;
    }
    bytes.size_ = ReadUpTo(fd, buffer.get(), capacity);
    bytes.data_ = std::move(buffer);
    CloseFile(fd);
    return true;
}
