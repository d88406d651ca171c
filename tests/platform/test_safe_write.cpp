// The one way files are written: nothing lost on failure, links followed, special files left
// alone, permissions kept, no temporary files left over.

#include "platform/safe_write.h"

#include "tests/session/temp_dir.h"
#include "tests/support/as_nobody.h"
#include "tests/support/file_size_limit.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::set<std::string> Entries(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

mode_t Mode(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st.st_mode;
}

class Umask {
  public:
    explicit Umask(mode_t mask) : old_(::umask(mask)) {}
    ~Umask() { ::umask(old_); }

  private:
    mode_t old_;
};

TEST(SafeWriteTest, NewFileHasItsContentAndTheUsualMode) {
    TempDir dir;
    Umask mask(022);
    const SafeWriteResult result = SafeWriteFile(dir.file("neu.pdf"), "Inhalt\r\n");
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_TRUE(result.message.empty());
    EXPECT_EQ(ReadBytes(dir.file("neu.pdf")), "Inhalt\r\n");
    EXPECT_EQ(Mode(dir.file("neu.pdf")) & 07777, 0644u);
    EXPECT_EQ(Entries(dir.path()), std::set<std::string>{"neu.pdf"});
}

TEST(SafeWriteTest, ReplacedFileKeepsItsModeAndGetsTheWholeNewContent) {
    TempDir dir;
    Umask mask(077);
    WriteBytes(dir.file("alt.ini"), std::string(5000, 'x'));
    ASSERT_EQ(::chmod(dir.file("alt.ini").c_str(), 0640), 0);
    ASSERT_TRUE(SafeWriteFile(dir.file("alt.ini"), "kurz").ok);
    EXPECT_EQ(ReadBytes(dir.file("alt.ini")), "kurz");
    EXPECT_EQ(Mode(dir.file("alt.ini")) & 07777, 0640u);
}

TEST(SafeWriteTest, FailedWriteKeepsTheOldFileByteForByteAndSaysWhyInGerman) {
    TempDir dir;
    const std::string old = "alter Inhalt, der bleiben muss";
    WriteBytes(dir.file("s.ini"), old);
    SafeWriteResult result;
    {
        FileSizeLimit limit(16);
        result = SafeWriteFile(dir.file("s.ini"), std::string(100, 'n'));
    }
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(ReadBytes(dir.file("s.ini")), old);
    EXPECT_EQ(Entries(dir.path()), std::set<std::string>{"s.ini"});
    EXPECT_NE(result.message.find("„" + dir.file("s.ini") + "“ konnte nicht geschrieben werden"),
              std::string::npos)
        << result.message;
    EXPECT_NE(result.message.find("größer"), std::string::npos) << result.message;
    EXPECT_NE(result.message.find("bisherige Datei bleibt unverändert"), std::string::npos) << result.message;
}

// The file-size signal ends a process that does not ignore it; the write must ignore it itself.
TEST(SafeWriteTest, FileSizeLimitIsAWriteErrorEvenWhereTheSignalIsNotIgnored) {
    TempDir dir;
    WriteBytes(dir.file("s.ini"), "alt");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 16;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const SafeWriteResult result = SafeWriteFile(dir.file("s.ini"), std::string(100, 'n'));
        ::_exit(result.ok ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write did not report the failure";
    EXPECT_EQ(ReadBytes(dir.file("s.ini")), "alt");
    EXPECT_EQ(Entries(dir.path()), std::set<std::string>{"s.ini"});
}

TEST(SafeWriteTest, AChainOfLinksIsFollowedToItsEndAndEveryLinkStaysALink) {
    TempDir dir;
    fs::create_directories(dir.path() / "a" / "b");
    WriteBytes(dir.path() / "a" / "b" / "echt.pdf", "alt");
    // Relative and absolute links mixed: erster -> a/zweiter -> b/dritter -> /…/a/b/echt.pdf
    fs::create_symlink(dir.path() / "a" / "b" / "echt.pdf", dir.path() / "a" / "b" / "dritter");
    fs::create_symlink("b/dritter", dir.path() / "a" / "zweiter");
    fs::create_symlink("a/zweiter", dir.path() / "erster");
    ASSERT_TRUE(SafeWriteFile(dir.file("erster"), "neu").ok);
    EXPECT_EQ(ReadBytes(dir.path() / "a" / "b" / "echt.pdf"), "neu");
    EXPECT_TRUE(fs::is_symlink(dir.path() / "erster"));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "a" / "zweiter"));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "a" / "b" / "dritter"));
    EXPECT_EQ(Entries(dir.path() / "a" / "b"), (std::set<std::string>{"dritter", "echt.pdf"}));
}

TEST(SafeWriteTest, ADanglingLinkCreatesItsTargetAndALoopIsRefused) {
    TempDir dir;
    fs::create_directory(dir.path() / "ziel");
    fs::create_symlink("ziel/neu.ini", dir.path() / "link.ini");
    ASSERT_TRUE(SafeWriteFile(dir.file("link.ini"), "neu").ok);
    EXPECT_TRUE(fs::is_symlink(dir.path() / "link.ini"));
    EXPECT_EQ(ReadBytes(dir.path() / "ziel" / "neu.ini"), "neu");

    fs::create_symlink("kreis2", dir.path() / "kreis1");
    fs::create_symlink("kreis1", dir.path() / "kreis2");
    const SafeWriteResult loop = SafeWriteFile(dir.file("kreis1"), "x");
    EXPECT_FALSE(loop.ok);
    EXPECT_TRUE(fs::is_symlink(dir.path() / "kreis1"));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "kreis2"));
}

// Whatever is not a regular file is never replaced or opened for writing: devices, FIFOs (an open
// for writing would block), sockets and folders, also when reached through a link.
TEST(SafeWriteTest, SpecialFilesAreRefusedAndLeftAsTheyAre) {
    TempDir dir;
    const fs::path device = dir.path() / "geraet";
    ASSERT_EQ(::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0) << std::strerror(errno);
    const fs::path fifo = dir.path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    const fs::path socketPath = dir.path() / "socket";
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.string().size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    fs::create_directory(dir.path() / "ordner");
    fs::create_symlink("geraet", dir.path() / "zecholin.ini");

    const struct {
        fs::path path;
        mode_t type;
    } cases[] = {
        {device, S_IFCHR},      {dir.path() / "zecholin.ini", S_IFCHR}, {fifo, S_IFIFO},
        {socketPath, S_IFSOCK}, {dir.path() / "ordner", S_IFDIR},
    };
    for (const auto& c : cases) {
        const SafeWriteResult result = SafeWriteFile(c.path.string(), "darf nicht hinein");
        EXPECT_FALSE(result.ok) << c.path;
        EXPECT_NE(result.message.find("konnte nicht geschrieben werden"), std::string::npos)
            << result.message;
    }
    ::close(sock);
    struct stat st {};
    ASSERT_EQ(::stat(device.c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    EXPECT_EQ(st.st_rdev, makedev(1, 3));
    EXPECT_TRUE(S_ISFIFO(Mode(fifo)));
    EXPECT_TRUE(S_ISSOCK(Mode(socketPath)));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "zecholin.ini"));
    EXPECT_TRUE(fs::is_empty(dir.path() / "ordner"));
    EXPECT_EQ(Entries(dir.path()),
              (std::set<std::string>{"fifo", "geraet", "ordner", "socket", "zecholin.ini"}));
}

TEST(SafeWriteTest, EmptyNameAndMissingFolderAreRefusedInGerman) {
    TempDir dir;
    const SafeWriteResult empty = SafeWriteFile("", "x");
    EXPECT_FALSE(empty.ok);
    EXPECT_NE(empty.message.find("kein Dateiname"), std::string::npos) << empty.message;
    const SafeWriteResult missing = SafeWriteFile(dir.file("gibt/es/nicht.ini"), "x");
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.message.find("Ordner existiert nicht"), std::string::npos) << missing.message;
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

// Sets a file's modification time `seconds` into the past.
void Age(const fs::path& path, time_t seconds) {
    const timespec times[2] = {{std::time(nullptr) - seconds, 0}, {std::time(nullptr) - seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// Temporary files of killed saves (older than ten minutes, unlocked) are removed before writing
// in their folder; a young one, one that another running save holds (locked), and names that
// only look alike, stay.
TEST(SafeWriteTest, TemporaryFilesOfKilledSavesAreRemoved) {
    TempDir dir;
    const std::vector<std::string> stale = {".zecholin-a1B2c3.tmp", ".zecholin-Zz9900",
                                            ".zecholin-qwertz.pdf.part"};
    const std::vector<std::string> kept = {".zecholin-kurz.tmp", "zecholin-a1B2c3.tmp",
                                           ".zecholin-a1B2c3.tmp.bak", ".zecholin-inUse1.tmp"};
    const std::string young = ".zecholin-frEsh1.tmp";
    for (const std::string& name : stale) {
        WriteBytes(dir.path() / name, "Rest");
        Age(dir.path() / name, 11 * 60);
    }
    for (const std::string& name : kept) {
        WriteBytes(dir.path() / name, "bleibt");
        Age(dir.path() / name, 11 * 60);
    }
    WriteBytes(dir.path() / young, "bleibt");
    Age(dir.path() / young, 9 * 60);
    const int held = ::open((dir.path() / ".zecholin-inUse1.tmp").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    ASSERT_TRUE(SafeWriteFile(dir.file("s.ini"), "neu").ok);
    ::close(held);

    std::set<std::string> expected(kept.begin(), kept.end());
    expected.insert(young);
    expected.insert("s.ini");
    EXPECT_EQ(Entries(dir.path()), expected);
}

// Several programs saving different files in one folder at the same time: no save fails, none
// takes another's temporary file for a left-over, and nothing but the saved files remains. Each
// child gives up after a bounded time instead of hanging the suite.
TEST(SafeWriteTest, ConcurrentSavesInOneFolderAllSucceed) {
    TempDir dir;
    constexpr int kPrograms = 4;
    constexpr int kSavesEach = 300;
    std::vector<pid_t> children;
    for (int p = 0; p < kPrograms; ++p) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::alarm(120);
            const std::string name = dir.file("sitzung" + std::to_string(p) + ".ini");
            for (int k = 0; k < kSavesEach; ++k) {
                const SafeWriteResult result = SafeWriteFile(name, std::to_string(k) + std::string(200, 'x'));
                if (!result.ok) {
                    std::fprintf(stderr, "save %d of program %d: %s\n", k, p, result.message.c_str());
                    ::_exit(1);
                }
            }
            ::_exit(0);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    std::set<std::string> expected;
    for (int p = 0; p < kPrograms; ++p) {
        expected.insert("sitzung" + std::to_string(p) + ".ini");
        EXPECT_EQ(ReadBytes(dir.path() / ("sitzung" + std::to_string(p) + ".ini")),
                  std::to_string(kSavesEach - 1) + std::string(200, 'x'));
    }
    EXPECT_EQ(Entries(dir.path()), expected);
}

// A folder held open from the start: written there after it was renamed, however long its path;
// once it is deleted nothing is written anywhere.
TEST(SafeWriteTest, HeldFolderIsWrittenAfterRenameBeyondThePathLimitAndNotAfterDeletion) {
    TempDir dir;
    fs::create_directory(dir.path() / "start");
    const int folder = ::open((dir.path() / "start").c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(folder, 0);
    fs::rename(dir.path() / "start", dir.path() / "umbenannt");
    ASSERT_TRUE(SafeWriteFileAt(folder, "zecholin.ini", "eins").ok);
    EXPECT_EQ(ReadBytes(dir.path() / "umbenannt" / "zecholin.ini"), "eins");

    // A folder deeper than PATH_MAX, built one step at a time.
    int deep = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
    std::string relative;
    const std::string step(200, 'o');
    while (relative.size() <= PATH_MAX) {
        ASSERT_EQ(::mkdirat(deep, step.c_str(), 0755), 0);
        const int next = ::openat(deep, step.c_str(), O_RDONLY | O_DIRECTORY);
        ::close(deep);
        deep = next;
        relative += step + "/";
    }
    ASSERT_TRUE(SafeWriteFileAt(deep, "zecholin.ini", "tief").ok);
    const int file = ::openat(deep, "zecholin.ini", O_RDONLY);
    char buffer[8] = {};
    EXPECT_EQ(::read(file, buffer, sizeof buffer), 4);
    EXPECT_STREQ(buffer, "tief");
    ::close(file);
    // Also as one relative path longer than PATH_MAX from the held folder above it.
    const int top = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
    EXPECT_TRUE(SafeWriteFileAt(top, relative + "zwei.ini", "zwei").ok);
    ::close(top);
    ::close(deep);

    fs::remove_all(dir.path() / "umbenannt");
    EXPECT_FALSE(SafeWriteFileAt(folder, "zecholin.ini", "drei").ok);
    ::close(folder);
}

// Permissions need an ordinary user (root writes everything): a read-only file is refused; a
// writable file in a folder that takes no new file is refused too, since rewriting it in place
// could be cut off half way; both stay as they were.
TEST(SafeWriteTest, ReadOnlyFileAndFileInReadOnlyFolderAreRefusedAndKept) {
    if (RunningAsNobody()) {
        const fs::path base = NobodyArgument();
        const SafeWriteResult readOnly = SafeWriteFile((base / "offen" / "nur_lesen.pdf").string(), "neu");
        EXPECT_FALSE(readOnly.ok);
        EXPECT_NE(readOnly.message.find("schreibgeschützt"), std::string::npos) << readOnly.message;
        EXPECT_EQ(ReadBytes(base / "offen" / "nur_lesen.pdf"), "alt");

        const std::string inFolder = (base / "fest" / "zecholin.ini").string();
        const SafeWriteResult inPlace = SafeWriteFile(inFolder, "neuer Inhalt");
        EXPECT_FALSE(inPlace.ok);
        EXPECT_EQ(inPlace.message,
                  "Die Datei „" + inFolder +
                      "“ konnte nicht geschrieben werden. Im Ordner darf keine neue Datei "
                      "angelegt werden; ohne sie ließe sich die Datei nur an Ort und Stelle "
                      "überschreiben, und ein Abbruch dabei hinterließe sie halb geschrieben. "
                      "Die bisherige Datei bleibt unverändert.");
        EXPECT_EQ(ReadBytes(base / "fest" / "zecholin.ini"), "alter Inhalt");
        // The check before a write finds the same.
        EXPECT_FALSE(CheckSafeWriteTarget(inFolder).ok);
        EXPECT_TRUE(CheckSafeWriteTarget((base / "offen" / "neu.pdf").string()).ok);
        return;
    }
    TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    fs::create_directory(dir.path() / "offen");
    fs::create_directory(dir.path() / "fest");
    WriteBytes(dir.path() / "offen" / "nur_lesen.pdf", "alt");
    WriteBytes(dir.path() / "fest" / "zecholin.ini", "alter Inhalt");
    ASSERT_EQ(::chmod((dir.path() / "offen").c_str(), 0777), 0);
    ASSERT_EQ(::chmod((dir.path() / "offen" / "nur_lesen.pdf").c_str(), 0444), 0);
    ASSERT_EQ(::chmod((dir.path() / "fest").c_str(), 0755), 0);
    ASSERT_EQ(::chown((dir.path() / "fest" / "zecholin.ini").c_str(), 65534, 65534), 0);
    struct stat before {};
    ASSERT_EQ(::stat((dir.path() / "fest" / "zecholin.ini").c_str(), &before), 0);

    std::string why;
    const int status = RerunAsNobody(dir.path().string(), why);
    if (status < 0) {
        GTEST_SKIP() << why;
    }
    EXPECT_EQ(status, 0);
    struct stat after {};
    ASSERT_EQ(::stat((dir.path() / "fest" / "zecholin.ini").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(Entries(dir.path() / "fest"), std::set<std::string>{"zecholin.ini"});
    EXPECT_EQ(Entries(dir.path() / "offen"), std::set<std::string>{"nur_lesen.pdf"});
}

// A name of one of the process's descriptors is the descriptor, not the file behind it: the
// bytes are appended to what it holds, and the file it was opened on is never replaced.
TEST(SafeWriteTest, DescriptorNamesAppendToTheDescriptor) {
    TempDir dir;
    const fs::path log = dir.path() / "log.txt";
    WriteBytes(log, "WICHTIG\n");
    struct stat before {};
    ASSERT_EQ(::stat(log.c_str(), &before), 0);
    const int fd = ::open(log.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const std::string number = std::to_string(fd);
    for (const std::string& name : {"/proc/self/fd/" + number, "/dev/fd/" + number}) {
        EXPECT_EQ(DescriptorNamedBy(name), fd) << name;
        const SafeWriteResult written = SafeWriteFile(name, "neu\n");
        EXPECT_TRUE(written.ok) << written.message;
    }
    ::close(fd);
    EXPECT_EQ(ReadBytes(log), "WICHTIG\nneu\nneu\n");
    struct stat after {};
    ASSERT_EQ(::stat(log.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(DescriptorNamedBy("/dev/stdout"), 1);
    EXPECT_EQ(DescriptorNamedBy(log.string()), -1);
    // A closed descriptor is refused with its reason, nothing created.
    const SafeWriteResult closed = SafeWriteFile("/proc/self/fd/" + number, "x");
    EXPECT_FALSE(closed.ok);
}

} // namespace
