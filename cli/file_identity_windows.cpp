/*
 * Decides whether two names, or a name and the standard output, are one file by the volume serial
 * number and both halves of the file index. Names are opened for this through Identity, while the
 * standard output is asked through the handle it already has.
 */
#include "cli/file_identity.h"

#include <windows.h>

namespace {

// The volume and file index of what `name` names; false when it cannot be opened.
bool Identity(const std::string& name, BY_HANDLE_FILE_INFORMATION& info) {
    const int size = static_cast<int>(name.size());
    // Malformed UTF-8 makes the conversion return 0, as does an empty name, and both end as not
    // identified.
    const int length = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name.data(), size, nullptr, 0);
    if (length <= 0)
        return false;
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name.data(), size, wide.data(), length);
    // Access 0 suffices to query attributes without reading the file; the backup flag is what lets
    // a directory be opened too.
    const HANDLE file = ::CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const bool known = ::GetFileInformationByHandle(file, &info) != 0;
    ::CloseHandle(file);
    return known;
}

} // namespace

std::optional<bool> SameExistingFile(const std::string& a, const std::string& b) {
    BY_HANDLE_FILE_INFORMATION first{};
    BY_HANDLE_FILE_INFORMATION second{};
    if (!Identity(a, first) || !Identity(b, second))
        return std::nullopt;
    return first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh && first.nFileIndexLow == second.nFileIndexLow;
}

bool StandardOutputIsFile(const std::string& name) {
    BY_HANDLE_FILE_INFORMATION output{};
    BY_HANDLE_FILE_INFORMATION file{};
    const HANDLE handle = ::GetStdHandle(STD_OUTPUT_HANDLE);
    // A process may have no standard output handle, and a console or pipe is not a disk file.
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE || ::GetFileType(handle) != FILE_TYPE_DISK ||
        ::GetFileInformationByHandle(handle, &output) == 0 || !Identity(name, file))
        return false;
    return output.dwVolumeSerialNumber == file.dwVolumeSerialNumber &&
           output.nFileIndexHigh == file.nFileIndexHigh && output.nFileIndexLow == file.nFileIndexLow;
}
