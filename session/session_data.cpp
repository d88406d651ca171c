#include "session/session_data.h"

#include "engine/keyed_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <type_traits>
#include <vector>

namespace {

// One value line of the keyed format holds at most 80 characters; the reader stores them
// with a terminating NUL in one 81-byte slot.
constexpr std::size_t kTextSlot = 81;

// Calls visit(key, field) for every entry in file order; works for const and non-const data.
template <class Data, class Visit> void ForEachEntry(Data& d, Visit visit) {
    visit("[Datum]", d.Datum);
    visit("[Mode]", d.Mode);
    visit("[Name]", d.Name);
    visit("[Gewicht]", d.Gewicht);
    visit("[Groesse]", d.Groesse);
    visit("[Alter]", d.Alter);
    visit("[Geschlecht]", d.Geschlecht);
    visit("[MahlZeitIndex]", d.MahlZeitIndex);
    visit("[TrinkZeit]", d.TrinkZeit);
    visit("[Getr1_V]", d.Getr1_V);
    visit("[Getr1_P]", d.Getr1_P);
    visit("[Getr2_V]", d.Getr2_V);
    visit("[Getr2_P]", d.Getr2_P);
    visit("[Getr3_V]", d.Getr3_V);
    visit("[Getr3_P]", d.Getr3_P);
}

// True for texts that are blanks only, or blanks followed by "#": the texts that need (or,
// read back, carry) the protecting leading blank described in session_data.h.
bool IsBlanksThenHashOrEnd(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos || text[first] == '#';
}

std::string EncodeText(std::string text) {
    for (char& c : text) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    if (IsBlanksThenHashOrEnd(text)) {
        text.insert(text.begin(), ' ');
    }
    // A text longer than one value line is written whole, but readers take its 81st, 161st...
    // character as the start of a line of its own; a "[" there could pass for a key line of a
    // later entry and take over that entry's value. Only the first 80 characters are ever read
    // back, so such a bracket is written as "(" instead.
    for (std::size_t i = kTextSlot - 1; i < text.size(); i += kTextSlot - 1) {
        if (text[i] == '[') {
            text[i] = '(';
        }
    }
    return text;
}

std::string DecodeText(std::string text) {
    if (!text.empty() && text[0] == ' ' && IsBlanksThenHashOrEnd(text)) {
        text.erase(text.begin());
    }
    return text;
}

} // namespace

bool WriteSessionEntries(FILE* stream, const SessionData& data) {
    if (stream == nullptr) {
        return false;
    }
    WriteKeyValues(stream, "#  wird automatisch erstellt", "#  Zecholin Masken Initialisierung", 1, 's', 0);
    ForEachEntry(data, [stream](const char* key, const auto& field) {
        using T = std::decay_t<decltype(field.value)>;
        if constexpr (std::is_same_v<T, std::string>) {
            const std::string stored = EncodeText(field.value);
            WriteKeyValues(stream, stored.c_str(), key, 1, 's', 1);
        } else {
            const int32_t value = field.value;
            WriteKeyValues(stream, &value, key, 1, 'i', 1);
        }
    });
    const bool flushed = std::fflush(stream) == 0;
    return flushed && std::ferror(stream) == 0;
}

bool WriteSessionData(const std::string& fileName, const SessionData& data) {
    namespace fs = std::filesystem;
    if (fileName.empty()) {
        return false;
    }
    std::error_code ec;
    fs::path target(fileName);
    // Saving through a symbolic link replaces the file it points to, not the link.
    if (fs::is_symlink(target, ec)) {
        const fs::path link = fs::read_symlink(target, ec);
        if (!ec) {
            target = link.is_absolute() ? link : target.parent_path() / link;
        }
    }
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    // A file that may not be written stays as it is, as when it could not be opened.
    if (exists && S_ISREG(existing.st_mode) && ::access(target.c_str(), W_OK) != 0) {
        return false;
    }

    // The new contents go to a hidden file beside the target and replace it by rename, so
    // a full disk, a write error or a crash leaves the previous file intact. Its name is short,
    // so that it is valid wherever the target's name is, however long that is.
    fs::path dir = target.parent_path();
    if (dir.empty()) {
        dir = ".";
    }
    const std::string pattern = (dir / ".zecholin-XXXXXX").string();
    std::vector<char> tempName(pattern.begin(), pattern.end());
    tempName.push_back('\0');
    const int fd = ::mkstemp(tempName.data());
    if (fd < 0) {
        return false;
    }
    // A replaced file keeps its permissions; a new one gets those that creating it with
    // fopen would give (read and write for all, less the umask). Reading the umask means
    // setting it for a moment; the program has a single thread.
    mode_t mode = 0;
    if (exists && S_ISREG(existing.st_mode)) {
        mode = existing.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);

    FILE* stream = ::fdopen(fd, "w");
    if (stream == nullptr) {
        ::close(fd);
        ::unlink(tempName.data());
        return false;
    }
    bool ok = WriteSessionEntries(stream, data);
    ok = ok && ::fsync(::fileno(stream)) == 0;
    ok = (std::fclose(stream) == 0) && ok;
    ok = ok && std::rename(tempName.data(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(tempName.data());
    }
    return ok;
}

void ReadSessionEntries(FILE* stream, SessionData& data) {
    if (stream == nullptr) {
        return;
    }
    ForEachEntry(data, [stream](const char* key, auto& field) {
        using T = std::decay_t<decltype(field.value)>;
        if constexpr (std::is_same_v<T, std::string>) {
            std::array<char, kTextSlot> slot{};
            if (ReadKeyValues(stream, slot.data(), key, 1, 's') == 1) {
                slot.back() = '\0';
                field.value = DecodeText(slot.data());
                field.present = true;
            }
        } else {
            int32_t value = 0;
            if (ReadKeyValues(stream, &value, key, 1, 'i') == 1) {
                field.value = value;
                field.present = true;
            }
        }
    });
}

bool ReadSessionData(const std::string& fileName, SessionData& data) {
    FILE* stream = fileName.empty() ? nullptr : OpenKeyedFile(fileName.c_str());
    if (stream == nullptr) {
        return false;
    }
    ReadSessionEntries(stream, data);
    std::fclose(stream);
    return true;
}
