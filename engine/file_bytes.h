#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

// The most the readers of the data files take from one file: 128 MiB. A session or parameter file
// holds a few hundred bytes; a bigger file is read up to this size, so that a huge file picked
// by mistake costs a second at most instead of all memory.
inline constexpr std::size_t kMaxDataFileBytes = std::size_t{128} << 20;

// A file's bytes in memory, read in one go.
class FileBytes {
  public:
    std::string_view view() const { return {data_.get(), size_}; }

  private:
    friend bool ReadRegularFile(const char* fileName, FileBytes& bytes, std::size_t limit);

    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
};

// Reads a regular file into `bytes` (at most `limit` bytes from its start). Returns false, leaving
// `bytes` empty, when the file cannot be opened or is not a regular file: a FIFO, a device or a
// folder is refused before anything is read, and opening never waits for a writer.
bool ReadRegularFile(const char* fileName, FileBytes& bytes, std::size_t limit = kMaxDataFileBytes);
