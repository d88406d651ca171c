#pragma once

#include <cstdio>

// Reading a stream character by character under one lock taken for the whole read, instead of
// one per character: POSIX flockfile and getc_unlocked, the C runtime's _lock_file and
// _getc_nolock on Windows.

inline void LockStream(std::FILE* stream) {
#ifdef _WIN32
    ::_lock_file(stream);
#else
    ::flockfile(stream);
#endif
}

inline void UnlockStream(std::FILE* stream) {
#ifdef _WIN32
    ::_unlock_file(stream);
#else
    ::funlockfile(stream);
#endif
}

// The next character of a stream whose lock the caller holds.
inline int GetLockedChar(std::FILE* stream) {
#ifdef _WIN32
    return _getc_nolock(stream);
#else
    return getc_unlocked(stream);
#endif
}
