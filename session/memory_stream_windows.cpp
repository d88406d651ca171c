/*
 * Backs a FILE* with a temporary file so that stdio output can be collected as bytes: write to the
 * stream, then call Take() once, which closes it.
 */
#include "session/memory_stream.h"

#include <windows.h>

MemoryStream::MemoryStream() {
    wchar_t folder[MAX_PATH + 1];
    wchar_t name[MAX_PATH + 1];
    const DWORD length = ::GetTempPathW(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH || ::GetTempFileNameW(folder, L"zec", 0, name) == 0) {
        return;
    }
    // Binary ("b"), kept in memory where the cache allows ("T"), deleted when closed ("D").
    stream_ = ::_wfopen(name, L"w+bTD");
    // GetTempFileNameW with 0 has already created the file, and "D" deletes only an opened one.
    if (stream_ == nullptr) {
        ::DeleteFileW(name);
    }
}

MemoryStream::~MemoryStream() {
    if (stream_ != nullptr) {
        std::fclose(stream_);
    }
}

std::string MemoryStream::Take() {
    std::string bytes;
    if (stream_ == nullptr) {
        return bytes;
    }
    std::fflush(stream_);
    std::rewind(stream_);
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, stream_)) > 0;) {
        bytes.append(chunk, n);
    }
    std::fclose(stream_);
    // Keeps the destructor from closing twice; a second Take() returns empty.
    stream_ = nullptr;
    return bytes;
}
