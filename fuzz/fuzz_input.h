#pragma once

// Hands fuzzer bytes to code that reads a FILE* or a file name: an anonymous in-memory file
// reached through /proc/self/fd, so no file is written to disk and nothing in the tree changes.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

class FuzzFile {
  public:
    FuzzFile() {
        fd_ = ::memfd_create("zecholin-fuzz", 0);
        if (fd_ < 0) {
            std::abort();
        }
        path_ = "/proc/self/fd/" + std::to_string(fd_);
    }

    // Replaces the file's contents with `data`; returns the path that opens it.
    const std::string& Fill(const uint8_t* data, std::size_t size) {
        if (::ftruncate(fd_, 0) != 0) {
            std::abort();
        }
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = ::pwrite(fd_, data + done, size - done, static_cast<off_t>(done));
            if (n <= 0) {
                std::abort();
            }
            done += static_cast<std::size_t>(n);
        }
        return path_;
    }

  private:
    int fd_ = -1;
    std::string path_;
};
