#pragma once

#include <cstddef>
#include <cstring>

// Byte searches in memory: the C library's fast ones where the system has them (glibc's memmem
// and memrchr), plain loops elsewhere (Windows).

// The first place of `key` in `bytes`, or nullptr.
inline const char* FindBytes(const char* bytes, std::size_t size, const char* key, std::size_t keySize) {
#ifdef _WIN32
    if (keySize == 0) {
        return bytes;
    }
    for (const char* p = bytes; size >= keySize;) {
        const void* first = std::memchr(p, key[0], size - keySize + 1);
        if (first == nullptr) {
            return nullptr;
        }
        const char* hit = static_cast<const char*>(first);
        if (std::memcmp(hit, key, keySize) == 0) {
            return hit;
        }
        size -= static_cast<std::size_t>(hit - p) + 1;
        p = hit + 1;
    }
    return nullptr;
#else
    return static_cast<const char*>(::memmem(bytes, size, key, keySize));
#endif
}

// The last `byte` among the `size` bytes at `bytes`, or nullptr.
inline const char* FindLastByte(const char* bytes, char byte, std::size_t size) {
#ifdef _WIN32
    for (std::size_t i = size; i > 0; --i) {
        if (bytes[i - 1] == byte) {
            return bytes + i - 1;
        }
    }
    return nullptr;
#else
    return static_cast<const char*>(::memrchr(bytes, byte, size));
#endif
}
