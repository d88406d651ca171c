// The safe write on Windows: the same rules as on POSIX systems (see safe_write.h), with the
// system's own calls. Every name reaches the system as UTF-16, converted from the UTF-8 bytes.
// The new content goes to a temporary file beside the target, locked with LockFileEx while the
// save runs, flushed with FlushFileBuffers and moved into place with MoveFileExW (replace,
// write-through). Windows has no descriptor names such as /dev/stdout: DescriptorNamedBy gives -1.

#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/safe_write.h"
#include "platform/safe_write_failure.h"
#include "platform/safe_write_names.h"

namespace {

// A temporary file younger than this may belong to a save that is still running, whatever its
// lock says; in the 100-nanosecond steps of FILETIME.
constexpr ULONGLONG kStaleTempTicks = 10ULL * 60 * 10'000'000;

class Handle {
  public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    ~Handle() { reset(); }
    Handle(Handle&& other) noexcept : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
    Handle& operator=(Handle&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, INVALID_HANDLE_VALUE);
        }
        return *this;
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    void reset() {
        if (valid()) {
            ::CloseHandle(handle_);
        }
        handle_ = INVALID_HANDLE_VALUE;
    }

  private:
    HANDLE handle_;
};

// The UTF-16 form of UTF-8 bytes; false when they are no valid UTF-8.
bool ToWide(const std::string& utf8, std::wstring& wide) {
    wide.clear();
    if (utf8.empty()) {
        return true;
    }
    const int size = static_cast<int>(utf8.size());
    const int length = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
    if (length <= 0) {
        return false;
    }
    wide.resize(static_cast<std::size_t>(length));
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), length);
    return true;
}

std::string Reason(DWORD error) {
    switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return "Auf dem Datenträger ist nicht genug Platz.";
    case ERROR_FILE_TOO_LARGE:
        return "Die Datei wäre größer, als das System einer Datei erlaubt.";
    case ERROR_ACCESS_DENIED:
        return "Dafür fehlt die Berechtigung.";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return "Die Datei ist von einem anderen Programm geöffnet und gesperrt; bitte dort schließen und "
               "erneut versuchen.";
    case ERROR_WRITE_PROTECT:
        return "Der Datenträger ist schreibgeschützt.";
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
        return "Der Ordner existiert nicht (mehr).";
    case ERROR_DIRECTORY:
        return "Ein Teil des Pfads ist kein Ordner.";
    case ERROR_CANT_RESOLVE_FILENAME:
        return "Der Pfad enthält zu viele symbolische Verknüpfungen.";
    case ERROR_FILENAME_EXCED_RANGE:
        return "Der Name ist zu lang.";
    case ERROR_INVALID_NAME:
        return "Der Name enthält Zeichen, die Windows in Dateinamen nicht erlaubt.";
    case ERROR_CRC:
    case ERROR_IO_DEVICE:
        return "Beim Schreiben auf den Datenträger ist ein Ein-/Ausgabefehler aufgetreten.";
    default:
        return "Das System meldet den Fehler " + std::to_string(error) + ".";
    }
}

class Failure : public SafeWriteFailure {
  public:
    using SafeWriteFailure::SafeWriteFailure;
    SafeWriteResult Error(DWORD error) const { return Because(Reason(error)); }
};

SafeWriteResult Success() {
    return SafeWriteSuccess();
}

bool IsSeparator(wchar_t c) {
    return c == L'/' || c == L'\\';
}

// A name relative to the current folder: no leading separator, no drive ("C:").
bool IsRelative(const std::wstring& path) {
    return !path.empty() && !IsSeparator(path[0]) && !(path.size() >= 2 && path[1] == L':');
}

// The folders held for SafeWriteFileAt, by number.
struct HeldFolders {
    std::mutex lock;
    std::map<int, HANDLE> handles;
    int next = 3;
};

HeldFolders& Held() {
    static HeldFolders held;
    return held;
}

// The current full name of a file or folder open as `handle`; empty when it has none any more.
std::wstring FinalName(HANDLE handle) {
    std::vector<wchar_t> buffer(32768);
    const DWORD length = ::GetFinalPathNameByHandleW(handle, buffer.data(), static_cast<DWORD>(buffer.size()),
                                                     FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0 || length >= buffer.size()) {
        return {};
    }
    return std::wstring(buffer.data(), length);
}

// Where the final file lies: its folder ("" for the current one) and its name there.
struct Target {
    std::wstring folder;
    std::wstring name;
    std::wstring full;
    bool exists = false;
    DWORD attributes = 0;
};

void Split(const std::wstring& full, Target& target) {
    target.full = full;
    std::size_t cut = full.find_last_of(L"/\\");
    if (cut == std::wstring::npos && full.size() >= 2 && full[1] == L':') {
        // "C:name": the drive's current folder
        target.folder = full.substr(0, 2);
        target.name = full.substr(2);
        return;
    }
    target.folder = cut == std::wstring::npos ? std::wstring() : full.substr(0, cut == 0 ? 1 : cut);
    target.name = cut == std::wstring::npos ? full : full.substr(cut + 1);
}

// The names Windows keeps for devices in every folder ("NUL", "CON", "COM1.txt", ...), and the
// device namespace ("\\.\pipe\x"): never files.
bool IsDeviceName(const Target& target) {
    if (target.full.rfind(L"\\\\.\\", 0) == 0 || target.full.rfind(L"//./", 0) == 0) {
        return true;
    }
    // "NUL:", "CON .txt" and "com1.ini" name the device as "NUL" does.
    std::wstring stem = target.name.substr(0, target.name.find_first_of(L".:"));
    while (!stem.empty() && (stem.back() == L' ')) {
        stem.pop_back();
    }
    for (wchar_t& c : stem) {
        c = static_cast<wchar_t>(std::towupper(c));
    }
    for (const wchar_t* device : {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"}) {
        if (stem == device) {
            return true;
        }
    }
    // COM0 to COM9 and LPT0 to LPT9, and with the superscript digits ¹, ² and ³ as well.
    const bool digit = stem.size() == 4 && ((stem[3] >= L'0' && stem[3] <= L'9') || stem[3] == L'\u00B9' ||
                                            stem[3] == L'\u00B2' || stem[3] == L'\u00B3');
    return digit && (stem.rfind(L"COM", 0) == 0 || stem.rfind(L"LPT", 0) == 0);
}

// A link (or junction) is followed to its final target, which is replaced; the link stays.
DWORD FollowLink(Target& target) {
    Handle final(::CreateFileW(target.full.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!final.valid()) {
        const DWORD error = ::GetLastError();
        // A link to a file that does not exist yet: the file is made where the link points to is
        // not known here, so the link itself is not replaced either.
        return error == ERROR_FILE_NOT_FOUND ? ERROR_CANT_RESOLVE_FILENAME : error;
    }
    const std::wstring name = FinalName(final.get());
    if (name.empty()) {
        return ::GetLastError();
    }
    Split(name, target);
    target.attributes = ::GetFileAttributesW(target.full.c_str());
    return target.attributes == INVALID_FILE_ATTRIBUTES ? ::GetLastError() : ERROR_SUCCESS;
}

// Finds what `path` names, relative to `base` when not empty. Returns ERROR_SUCCESS or the error.
DWORD Resolve(const std::wstring& base, const std::string& path, Target& target) {
    std::wstring wide;
    if (!ToWide(path, wide) || wide.find(L'\0') != std::wstring::npos) {
        return ERROR_INVALID_NAME;
    }
    if (!base.empty() && IsRelative(wide)) {
        wide = base + L"\\" + wide;
    }
    // A held folder's name comes as "\\?\C:\...", where the system takes "/" literally.
    if (wide.rfind(L"\\\\?\\", 0) == 0) {
        std::replace(wide.begin(), wide.end(), L'/', L'\\');
    }
    Split(wide, target);
    if (target.name.empty() || target.name == L"." || target.name == L"..") {
        return ERROR_DIRECTORY;
    }
    if (IsDeviceName(target)) {
        target.exists = true;
        return ERROR_SUCCESS;
    }
    target.attributes = ::GetFileAttributesW(target.full.c_str());
    if (target.attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_NOT_FOUND) {
            return error;
        }
        const DWORD folder =
            ::GetFileAttributesW(target.folder.empty() ? L"." : (target.folder + L"\\").c_str());
        if (folder == INVALID_FILE_ATTRIBUTES || !(folder & FILE_ATTRIBUTE_DIRECTORY)) {
            return folder == INVALID_FILE_ATTRIBUTES ? ERROR_PATH_NOT_FOUND : ERROR_DIRECTORY;
        }
        return ERROR_SUCCESS;
    }
    target.exists = true;
    return (target.attributes & FILE_ATTRIBUTE_REPARSE_POINT) ? FollowLink(target) : ERROR_SUCCESS;
}

// The checks before anything is written. Returns false with `result` set when the target is refused.
bool CheckTarget(const Target& target, Failure& failure, SafeWriteResult& result) {
    if (!target.exists) {
        return true;
    }
    failure.SetOldFileKept();
    if (IsDeviceName(target)) {
        result = failure.Because("Unter diesem Namen steht keine gewöhnliche Datei, sondern ein Gerät, eine "
                                 "Pipe oder ein Socket; so etwas wird nie ersetzt.");
        return false;
    }
    if (target.attributes & FILE_ATTRIBUTE_DIRECTORY) {
        result = failure.Because("Unter diesem Namen steht ein Ordner.");
        return false;
    }
    if (target.attributes & FILE_ATTRIBUTE_READONLY) {
        result = failure.Because("Die Datei ist schreibgeschützt.");
        return false;
    }
    return true;
}

std::wstring InFolder(const std::wstring& folder, const std::wstring& name) {
    if (folder.empty()) {
        return name;
    }
    return IsSeparator(folder.back()) || folder.back() == L':' ? folder + name : folder + L"\\" + name;
}

// Locks the whole of the file open as `handle` for this save; false when another holds a lock.
bool LockWhole(HANDLE handle, bool wait) {
    OVERLAPPED start{};
    const DWORD flags = LOCKFILE_EXCLUSIVE_LOCK | (wait ? 0 : LOCKFILE_FAIL_IMMEDIATELY);
    return ::LockFileEx(handle, flags, 0, MAXDWORD, MAXDWORD, &start) != 0;
}

// Whether the temporary file `handle` was left by a killed save: a plain file, older than
// kStaleTempTicks, and locked by no one. On true the caller holds the lock.
bool LockIfStale(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(handle, &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))) {
        return false;
    }
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    const auto ticks = [](const FILETIME& time) {
        return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    };
    return ticks(now) > ticks(info.ftLastWriteTime) + kStaleTempTicks && LockWhole(handle, false);
}

// The temporary names in `folder` (ASCII by construction; others are no temporary files).
std::vector<std::wstring> TempNamesIn(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW entry{};
    const HANDLE found = ::FindFirstFileW(InFolder(folder, L".zecholin-*").c_str(), &entry);
    if (found == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        std::string narrow;
        for (const wchar_t* c = entry.cFileName; *c != L'\0' && *c < 128; ++c) {
            narrow += static_cast<char>(*c);
        }
        if (narrow.size() == ::wcslen(entry.cFileName) && IsSafeWriteTempName(narrow)) {
            names.emplace_back(entry.cFileName);
        }
    } while (::FindNextFileW(found, &entry));
    ::FindClose(found);
    return names;
}

// Removes temporary files of killed saves from `folder`: each one is opened, found stale and
// locked, and deleted through that very handle, so that no other file under the name is hit.
void RemoveStaleTempFiles(const std::wstring& folder) {
    for (const std::wstring& name : TempNamesIn(folder)) {
        Handle file(::CreateFileW(InFolder(folder, name).c_str(), GENERIC_READ | DELETE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
        if (file.valid() && LockIfStale(file.get())) {
            FILE_DISPOSITION_INFO remove{};
            remove.DeleteFile = TRUE;
            ::SetFileInformationByHandle(file.get(), FileDispositionInfo, &remove, sizeof remove);
        }
    }
}

// Creates a new temporary file in `folder`, locked for the time of the save; others may read it
// and the move may rename it while it is open. On failure the handle is invalid and `error` set.
Handle CreateTempFile(const std::wstring& folder, std::wstring& tempPath, DWORD& error) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::wstring name;
        ToWide(RandomSafeWriteTempName(), name);
        tempPath = InFolder(folder, name);
        Handle file(::CreateFileW(tempPath.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                                  FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file.valid()) {
            LockWhole(file.get(), true);
            return file;
        }
        error = ::GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
            return Handle();
        }
    }
    error = ERROR_FILE_EXISTS;
    return Handle();
}

// Writes all of `bytes`; returns ERROR_SUCCESS or the error.
DWORD WriteAll(HANDLE file, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1U << 30));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data() + done, chunk, &written, nullptr)) {
            return ::GetLastError();
        }
        if (written == 0) {
            return ERROR_IO_DEVICE;
        }
        done += written;
    }
    return ERROR_SUCCESS;
}

// Resolves `path` and checks what lies there. Returns false with `result` set when refused.
bool FindTarget(const std::wstring& base, const std::string& path, Target& target, Failure& failure,
                SafeWriteResult& result) {
    if (path.empty()) {
        result = failure.Because("Es wurde kein Dateiname angegeben.");
        return false;
    }
    if (const DWORD error = Resolve(base, path, target); error != ERROR_SUCCESS) {
        result = failure.Error(error);
        return false;
    }
    return CheckTarget(target, failure, result);
}

// Whether another program holds the existing target open without letting it be replaced: the
// system then refuses the move as "access denied", which would wrongly name a missing right.
bool HeldOpenElsewhere(const Target& target) {
    if (!target.exists)
        return false;
    Handle probe(::CreateFileW(target.full.c_str(), DELETE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                               FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return !probe.valid() && ::GetLastError() == ERROR_SHARING_VIOLATION;
}

// Writes the temporary file, flushes it and moves it into the target's place.
DWORD WriteAndMove(HANDLE file, const std::wstring& tempPath, const Target& target, std::string_view bytes) {
    if (const DWORD error = WriteAll(file, bytes); error != ERROR_SUCCESS) {
        return error;
    }
    if (!::FlushFileBuffers(file)) {
        return ::GetLastError();
    }
    // Moved while the lock is still held, so that no other save takes the file for stale.
    if (!::MoveFileExW(tempPath.c_str(), target.full.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = ::GetLastError();
        return error == ERROR_ACCESS_DENIED && HeldOpenElsewhere(target) ? ERROR_SHARING_VIOLATION : error;
    }
    return ERROR_SUCCESS;
}

SafeWriteResult Write(const std::wstring& base, const std::string& path, std::string_view bytes) {
    Failure failure(path);
    Target target;
    SafeWriteResult refused;
    if (!FindTarget(base, path, target, failure, refused)) {
        return refused;
    }
    RemoveStaleTempFiles(target.folder);
    std::wstring tempPath;
    DWORD error = ERROR_SUCCESS;
    Handle file = CreateTempFile(target.folder, tempPath, error);
    if (!file.valid()) {
        // Rewriting the file in place could be cut off half way, leaving neither version.
        if (target.exists && error == ERROR_ACCESS_DENIED) {
            return failure.Because(
                "Im Ordner darf keine neue Datei angelegt werden; ohne sie ließe sich die "
                "Datei nur an Ort und Stelle überschreiben, und ein Abbruch dabei hinterließe "
                "sie halb geschrieben.");
        }
        return failure.Error(error);
    }
    error = WriteAndMove(file.get(), tempPath, target, bytes);
    if (error != ERROR_SUCCESS) {
        FILE_DISPOSITION_INFO remove{};
        remove.DeleteFile = TRUE;
        ::SetFileInformationByHandle(file.get(), FileDispositionInfo, &remove, sizeof remove);
        return failure.Error(error);
    }
    return Success();
}

// The current full name of a held folder; empty when it is not held or no longer exists.
std::wstring HeldFolderName(int folder) {
    std::lock_guard<std::mutex> guard(Held().lock);
    const auto found = Held().handles.find(folder);
    return found == Held().handles.end() ? std::wstring() : FinalName(found->second);
}

} // namespace

SafeWriteResult SafeWriteFile(const std::string& path, std::string_view bytes) {
    return Write(std::wstring(), path, bytes);
}

SafeWriteResult SafeWriteFileAt(int directoryFd, const std::string& path, std::string_view bytes) {
    const std::wstring base = HeldFolderName(directoryFd);
    if (base.empty()) {
        return Failure(path).Error(ERROR_PATH_NOT_FOUND);
    }
    return Write(base, path, bytes);
}

int HoldWriteFolder(const char* path) {
    std::wstring wide;
    if (path == nullptr || !ToWide(path, wide) || wide.empty()) {
        return -1;
    }
    // Open without keeping others from renaming or deleting it: its current name is asked for at
    // each write, and a deleted folder gets nothing.
    const HANDLE handle = ::CreateFileW(wide.c_str(), FILE_LIST_DIRECTORY,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return -1;
    }
    std::lock_guard<std::mutex> guard(Held().lock);
    const int folder = Held().next++;
    Held().handles.emplace(folder, handle);
    return folder;
}

void ReleaseWriteFolder(int folder) {
    std::lock_guard<std::mutex> guard(Held().lock);
    const auto found = Held().handles.find(folder);
    if (found != Held().handles.end()) {
        ::CloseHandle(found->second);
        Held().handles.erase(found);
    }
}

int DescriptorNamedBy(const std::string&) {
    return -1;
}

SafeWriteResult CheckSafeWriteTarget(const std::string& path) {
    Failure failure(path);
    Target target;
    SafeWriteResult result = Success();
    if (!FindTarget(std::wstring(), path, target, failure, result)) {
        return result;
    }
    // A new file needs a folder that takes one: a temporary file is made and deleted at once.
    std::wstring tempPath;
    DWORD error = ERROR_SUCCESS;
    Handle probe = CreateTempFile(target.folder, tempPath, error);
    if (!probe.valid()) {
        return error == ERROR_ACCESS_DENIED
                   ? failure.Because("Im Ordner darf keine neue Datei angelegt werden.")
                   : failure.Error(error);
    }
    FILE_DISPOSITION_INFO remove{};
    remove.DeleteFile = TRUE;
    ::SetFileInformationByHandle(probe.get(), FileDispositionInfo, &remove, sizeof remove);
    return result;
}
