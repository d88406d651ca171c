/*
 * Provides the same descriptor operations through the Windows C runtime, turning the UTF-8 name
 * into UTF-16 before the file is opened.
 */
#include "engine/native_file.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <climits>
#include <string>

namespace {

// The UTF-16 form of a UTF-8 name; empty when the bytes are no valid UTF-8.
std::wstring WideName(const char* fileName) {
    const int length = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, fileName, -1, nullptr, 0);
    if (length <= 0) {
        return {};
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, fileName, -1, wide.data(), length);
    // An input length of -1 makes the count include the terminating null: "abc" gives 4, and 3
    // remain here.
    wide.resize(static_cast<std::size_t>(length) - 1);
    return wide;
}

} // namespace

int OpenForReading(const char* fileName) {
    const std::wstring wide = WideName(fileName);
    // Empty means invalid UTF-8 or an empty name; neither reaches _wopen.
    if (wide.empty()) {
        return -1;
    }
    return ::_wopen(wide.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

bool RegularFileSize(int fd, std::size_t& size) {
    struct _stat64 status {};
    if (::_fstat64(fd, &status) != 0 || (status.st_mode & _S_IFMT) != _S_IFREG) {
        return false;
    }
    size = static_cast<std::size_t>(status.st_size);
    return true;
}

long long ReadSome(int fd, char* buffer, std::size_t capacity) {
    // _read rejects counts above INT_MAX, so one call may fill less than a larger capacity.
    const unsigned chunk = capacity > INT_MAX ? INT_MAX : static_cast<unsigned>(capacity);
    return ::_read(fd, buffer, chunk);
}

void CloseFile(int fd) {
    ::_close(fd);
}
