#pragma once

#include <cstdio>
#include <string>

// A stream whose bytes are collected for the caller instead of going to a named file: POSIX
// open_memstream; on Windows an unnamed-to-the-user temporary file (binary, deleted when closed).
class MemoryStream {
  public:
    MemoryStream();
    ~MemoryStream();
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    // The stream to write to; nullptr when none could be made.
    std::FILE* stream() const { return stream_; }
    // Closes the stream and returns everything written to it.
    std::string Take();

  private:
    std::FILE* stream_ = nullptr;
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
};
