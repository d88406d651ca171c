/*
 * Collects written bytes in a heap buffer that open_memstream allocates and this class frees.
 */
#include "session/memory_stream.h"

#include <cstdlib>

MemoryStream::MemoryStream() : stream_(::open_memstream(&buffer_, &size_)) {}

MemoryStream::~MemoryStream() {
    if (stream_ != nullptr) {
        std::fclose(stream_);
    }
    std::free(buffer_);
}

std::string MemoryStream::Take() {
    if (stream_ != nullptr) {
        // Closing comes first: it flushes the stream and brings buffer_ and size_ up to date.
        std::fclose(stream_);
        stream_ = nullptr;
    }
    // The explicit size keeps zero bytes in the data; a second call returns an empty string.
    std::string bytes(buffer_ == nullptr ? "" : buffer_, size_);
    std::free(buffer_);
    buffer_ = nullptr;
    size_ = 0;
    return bytes;
}
