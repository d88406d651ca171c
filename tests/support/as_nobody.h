#pragma once

// Runs one test again as the ordinary user "nobody". Root ignores file permissions, so a test of
// read-only files or folders needs a user who does not. The test calls RerunAsNobody() in the
// normal run and does its unprivileged part when RunningAsNobody() is true (the re-run); the
// re-run gets one text through the environment (typically the test's temporary folder).
//
//   if (RunningAsNobody()) { ...checks as nobody, folder from NobodyArgument()...; return; }
//   ...prepare files, make the folder reachable for nobody...
//   std::string why;
//   const int status = RerunAsNobody(folder, why);
//   if (status < 0) GTEST_SKIP() << why;
//   EXPECT_EQ(status, 0);

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

inline constexpr char kAsNobodyVariable[] = "ZECHOLIN_TEST_AS_NOBODY";
inline constexpr char kSetpriv[] = "/usr/bin/setpriv";

inline bool RunningAsNobody() {
    return std::getenv(kAsNobodyVariable) != nullptr;
}

inline std::string NobodyArgument() {
    const char* value = std::getenv(kAsNobodyVariable);
    return value != nullptr ? value : "";
}

namespace as_nobody_detail {

// Runs `argv` through setpriv as nobody (uid and gid 65534, no other groups) with the variable
// set; returns the exit status (128 + the signal for a child that was killed), or -1 when no
// child could be started.
inline int Run(const std::vector<std::string>& command, const std::string& argument) {
    std::vector<std::string> args = {kSetpriv, "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
    args.insert(args.end(), command.begin(), command.end());
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv(kAsNobodyVariable, argument.c_str(), 1);
        std::vector<char*> argv;
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        ::execv(kSetpriv, argv.data());
        ::_exit(127);
    }
    if (pid < 0) {
        return -1;
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace as_nobody_detail

// Runs the current test again as nobody. Returns its exit status (0: passed), or -1 with `why`
// set when that is impossible here (then the caller skips).
inline int RerunAsNobody(const std::string& argument, std::string& why) {
    if (::getuid() != 0) {
        why = "the tests do not run as root, so they cannot switch to the user nobody";
        return -1;
    }
    if (::access(kSetpriv, X_OK) != 0) {
        why = "setpriv is not installed";
        return -1;
    }
    std::vector<char> buffer(4096);
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0) {
        why = "the test program cannot find its own file";
        return -1;
    }
    const std::string self(buffer.data(), static_cast<std::size_t>(length));
    if (as_nobody_detail::Run({"/usr/bin/test", "-x", self}, argument) != 0) {
        why = "the user nobody cannot run the test program " + self;
        return -1;
    }
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
    const int status = as_nobody_detail::Run({self, filter}, argument);
    if (status < 0) {
        why = "the re-run as nobody could not be started";
    }
    return status;
}
