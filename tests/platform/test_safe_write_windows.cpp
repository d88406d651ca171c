// The safe write on Windows: a file is replaced whole through a temporary file beside it, names
// come as UTF-8, device names, folders and write-protected files are refused and stay as they
// were, temporary files of killed saves are cleaned up and those of running saves kept.

#include "platform/safe_write.h"

#include "tests/session/temp_dir.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// Lists files and folders directly in `dir`, without descending. A set is used because the order
// of directory iteration is unspecified, so tests can compare the whole folder content at once and
// a forgotten temporary file shows up.
std::set<std::string> Entries(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        // Taken as UTF-8, since string() would convert to the active code page and could change or
        // refuse a character such as "‰".
        const std::u8string name = entry.path().filename().u8string();
        names.insert(std::string(name.begin(), name.end()));
    }
    return names;
}

// The UTF-8 name of `name` in `dir` (the test folder's path is plain ASCII).
std::string Utf8In(const TempDir& dir, const std::string& name) {
    return dir.path().string() + "\\" + name;
}

// A path built straight from a std::string is read in the active code page, where the two bytes of
// "ü" could become two characters. The char8_t string tells the path that the bytes are UTF-8.
fs::path FromUtf8(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

TEST(SafeWriteWindowsTest, ReplacesAFileWholeAndLeavesNoTemporaryFile) {
    TempDir dir;
    // The old content is far longer than the new one, so writing over it in place without
    // truncating would leave a tail of x.
    WriteBytes(dir.path() / "s.ini", std::string(1000, 'x'));
    // The bytes would expose text mode: it would write \r\n as \r\r\n and treat \x1a as the end of
    // the file when reading. The literal is split because "da" of "danach" are hex digits and
    // would be taken into the escape.
    const SafeWriteResult result = SafeWriteFile(dir.file("s.ini"), "neu\r\n\x1a"
                                                                    "danach\r\n");
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(ReadBytes(dir.path() / "s.ini"), "neu\r\n\x1a"
                                               "danach\r\n");
    EXPECT_EQ(Entries(dir.path()), std::set<std::string>{"s.ini"});
}

TEST(SafeWriteWindowsTest, Utf8NamesReachWindowsAsTheirCharacters) {
    TempDir dir;
    const std::string name = "M\xC3\xBCller \xE2\x80\xB0.ini"; // "Müller ‰.ini"
    ASSERT_TRUE(SafeWriteFile(Utf8In(dir, name), "eins").ok);
    // The first save creates the file and the second replaces it; the single entry below shows
    // that both reached the same name.
    ASSERT_TRUE(SafeWriteFile(Utf8In(dir, name), "zwei").ok);
    EXPECT_EQ(ReadBytes(FromUtf8(Utf8In(dir, name))), "zwei");
    EXPECT_EQ(Entries(dir.path()), std::set<std::string>{name});
    EXPECT_TRUE(CheckSafeWriteTarget(Utf8In(dir, name)).ok);
}

TEST(SafeWriteWindowsTest, RefusedTargetsStayAsTheyWereWithAGermanReason) {
    TempDir dir;
    fs::create_directory(dir.path() / "ordner");
    WriteBytes(dir.path() / "fest.ini", "bleibt");
    // Set only after the content is written, as the attribute would block that too. It is cleared
    // again before the test ends, because DeleteFile refuses a read-only file.
    ASSERT_TRUE(::SetFileAttributesW((dir.path() / "fest.ini").c_str(), FILE_ATTRIBUTE_READONLY));
    struct Case {
        std::string path;
        const char* reason;
    };
    // Windows reserves device names in lower case, with an extension and with the superscript
    // digits ¹, ² and ³ as well, so these spellings are tried beside the plain one and those with
    // a colon.
    for (const Case& c : {Case{dir.file("ordner"), "Unter diesem Namen steht ein Ordner."},
                          Case{dir.file("fest.ini"), "Die Datei ist schreibgesch\xC3\xBCtzt."},
                          Case{dir.file("NUL"), "sondern ein Ger\xC3\xA4t"},
                          Case{dir.file("com1.txt"), "sondern ein Ger\xC3\xA4t"},
                          Case{dir.file("NUL:"), "sondern ein Ger\xC3\xA4t"},
                          Case{dir.file("CON:"), "sondern ein Ger\xC3\xA4t"},
                          Case{dir.file("COM1:"), "sondern ein Ger\xC3\xA4t"},
                          Case{Utf8In(dir, "COM\xC2\xB9.ini"), "sondern ein Ger\xC3\xA4t"}, // COM¹
                          Case{Utf8In(dir, "lpt\xC2\xB3"), "sondern ein Ger\xC3\xA4t"},     // LPT³
                          Case{dir.file("gibt\\es\\nicht.ini"), "Der Ordner existiert nicht (mehr)."},
                          Case{"", "Es wurde kein Dateiname angegeben."}}) {
        // The write runs before the check, as a braced list is evaluated from left to right. The
        // check must therefore still give the same reason after a refused write.
        for (const SafeWriteResult& result : {SafeWriteFile(c.path, "neu"), CheckSafeWriteTarget(c.path)}) {
            EXPECT_FALSE(result.ok) << c.path;
            EXPECT_NE(result.message.find(c.reason), std::string::npos) << result.message;
        }
    }
    ::SetFileAttributesW((dir.path() / "fest.ini").c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadBytes(dir.path() / "fest.ini"), "bleibt");
    // Neither a temporary file nor the missing folder "gibt" may have been created on the way to a
    // refusal.
    EXPECT_EQ(Entries(dir.path()), (std::set<std::string>{"fest.ini", "ordner"}));
}

// A file another program holds open (as an editor or a virus scanner does) is refused with that
// reason, not as a missing right, and stays as it was.
TEST(SafeWriteWindowsTest, AFileHeldOpenElsewhereIsNamedSo) {
    TempDir dir;
    WriteBytes(dir.path() / "offen.ini", "bleibt");
    // Sharing only reading makes an attempt to open the file for writing or deleting fail with a
    // sharing violation while `held` is open.
    HANDLE held = ::CreateFileW((dir.path() / "offen.ini").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const SafeWriteResult result = SafeWriteFile(dir.file("offen.ini"), "neu");
    ::CloseHandle(held);
    EXPECT_FALSE(result.ok);
    // Split after \xB6 because the two f that follow are hex digits and would be read as part of
    // the escape.
    EXPECT_NE(result.message.find("von einem anderen Programm ge\xC3\xB6"
                                  "ffnet"),
              std::string::npos)
        << result.message;
    EXPECT_EQ(ReadBytes(dir.path() / "offen.ini"), "bleibt");
}

// Makes `name` in `dir` look `minutes` old.
void Age(const fs::path& file, int minutes) {
    HANDLE handle = ::CreateFileW(file.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, 0, nullptr);
    // A failed ASSERT leaves only this helper; the calling test goes on with a file that still
    // looks young.
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    // FILETIME holds 100 ns ticks in two 32-bit halves, so the subtraction is done on the joined
    // 64-bit value to carry a borrow across. 30 minutes are 30 * 60 * 10,000,000 = 18,000,000,000
    // ticks, more than 32 bits hold, hence the cast before multiplying.
    ULARGE_INTEGER ticks{};
    ticks.LowPart = now.dwLowDateTime;
    ticks.HighPart = now.dwHighDateTime;
    ticks.QuadPart -= static_cast<ULONGLONG>(minutes) * 60 * 10'000'000;
    FILETIME old{ticks.LowPart, ticks.HighPart};
    // Only the last write time moves back; the creation time stays new, so the cleanup has to go
    // by the last write.
    ASSERT_TRUE(::SetFileTime(handle, nullptr, nullptr, &old));
    ::CloseHandle(handle);
}

// Only abc123 has the right name, is old and is unlocked, so it alone may go. Each other file
// misses one condition: def456 is locked, ghi789 is young, and the .txt file has a foreign ending.
TEST(SafeWriteWindowsTest, StaleTemporaryFilesGoLockedAndYoungOnesStay) {
    TempDir dir;
    WriteBytes(dir.path() / ".zecholin-abc123.tmp", "alt");
    WriteBytes(dir.path() / ".zecholin-def456.tmp", "gesperrt");
    WriteBytes(dir.path() / ".zecholin-ghi789.tmp", "jung");
    WriteBytes(dir.path() / ".zecholin-fremd.txt", "kein Name der Sicherung");
    // Ageing has to follow the writing, which would set the last write time to now again.
    Age(dir.path() / ".zecholin-abc123.tmp", 30);
    Age(dir.path() / ".zecholin-def456.tmp", 30);
    Age(dir.path() / ".zecholin-fremd.txt", 30);
    // A save still running holds its lock.
    HANDLE running = ::CreateFileW(
        (dir.path() / ".zecholin-def456.tmp").c_str(), GENERIC_READ | GENERIC_WRITE,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(running, INVALID_HANDLE_VALUE);
    // The zeroed OVERLAPPED starts the lock at offset 0 and the two MAXDWORD lengths stretch it
    // over any file size. The handle shares reading, writing and deleting, so it is the lock, not
    // the open handle, that marks the file as in use.
    OVERLAPPED start{};
    ASSERT_TRUE(::LockFileEx(running, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &start));

    // This one save also does the cleanup. The lock must be held until it returns; afterwards
    // def456 is old and unlocked, but no further save runs.
    ASSERT_TRUE(SafeWriteFile(dir.file("s.ini"), "inhalt").ok);
    ::CloseHandle(running);
    EXPECT_EQ(Entries(dir.path()), (std::set<std::string>{".zecholin-def456.tmp", ".zecholin-fremd.txt",
                                                          ".zecholin-ghi789.tmp", "s.ini"}));
}

TEST(SafeWriteWindowsTest, HeldFolderIsWrittenIntoAndAReleasedOneIsNot) {
    TempDir dir;
    // A held folder is known by a number from 0 upwards; -1 means it could not be held, as for the
    // missing folder at the end.
    const int folder = HoldWriteFolder(dir.path().string().c_str());
    ASSERT_GE(folder, 0);
    ASSERT_TRUE(SafeWriteFileAt(folder, "zecholin.ini", "a").ok);
    EXPECT_EQ(ReadBytes(dir.path() / "zecholin.ini"), "a");
    fs::create_directory(dir.path() / "unter");
    // The name is relative to the held folder and may lead into a subfolder, even one created
    // after the hold.
    ASSERT_TRUE(SafeWriteFileAt(folder, "unter/b.ini", "c").ok);
    EXPECT_EQ(ReadBytes(dir.path() / "unter" / "b.ini"), "c");
    ReleaseWriteFolder(folder);
    // After the release the old number must be refused, and the content "a" shows that nothing was
    // written through it.
    EXPECT_FALSE(SafeWriteFileAt(folder, "zecholin.ini", "b").ok);
    EXPECT_EQ(ReadBytes(dir.path() / "zecholin.ini"), "a");
    EXPECT_EQ(HoldWriteFolder((dir.path() / "fehlt").string().c_str()), -1);
}

} // namespace
