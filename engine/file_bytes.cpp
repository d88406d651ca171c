#include "engine/file_bytes.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

FileBytes::~FileBytes() {
    Release();
}

void FileBytes::Release() {
    if (data_ != nullptr) {
        ::munmap(data_, capacity_);
    }
    data_ = nullptr;
    size_ = 0;
    capacity_ = 0;
}

bool FileBytes::Reserve(std::size_t capacity) {
    Release();
    capacity = std::max<std::size_t>(capacity, 1);
    void* memory = ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        return false;
    }
    ::madvise(memory, capacity, MADV_HUGEPAGE); // a hint; without huge pages it still works
    data_ = static_cast<char*>(memory);
    capacity_ = capacity;
    return true;
}

bool ReadRegularFile(const char* fileName, FileBytes& bytes, std::size_t limit) {
    bytes.Release();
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
    const std::size_t capacity = std::min(limit, static_cast<std::size_t>(status.st_size) + 4096);
    if (!bytes.Reserve(capacity)) {
        ::close(fd);
        return false;
    }
    std::size_t done = 0;
    while (done < capacity) {
        const ssize_t n = ::read(fd, bytes.data_ + done, capacity - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    bytes.size_ = done;
    ::close(fd);
    return true;
}
