#pragma once

#include <cstddef>

// Reading a file by its UTF-8 name, the same on every system: the bytes come as they are stored
// (binary: no CR LF translation, a Ctrl-Z byte is a byte like any other), the descriptor is not
// inherited by programs started later, and on Windows the name reaches the system as UTF-16.

// Opens `fileName` for reading; opening never waits for a writer (a FIFO) and never makes a
// terminal the controlling one. Returns a descriptor, or -1.
int OpenForReading(const char* fileName);

// The size of the regular file open as `fd`; false for anything else (folder, FIFO, device).
bool RegularFileSize(int fd, std::size_t& size);

// Reads up to `capacity` bytes from `fd`. Returns the number read, 0 at the end, -1 on an error.
long long ReadSome(int fd, char* buffer, std::size_t capacity);

void CloseFile(int fd);
