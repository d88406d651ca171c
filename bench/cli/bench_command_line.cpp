// Run: build/bench/cli/bench_command_line
// Both programs run in an empty temporary working directory with standard output to /dev/null;
// the ratio of the two is what counts.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs the program with one option to its end; false when it could not start or failed.
bool RunOnce(const char* option) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char program[] = ZECHOLIN_PROGRAM;
    std::string argument(option);
    char* argv[] = {program, argument.data(), nullptr};
    pid_t pid = 0;
    const int started = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void RunProgram(benchmark::State& state, const char* option) {
    // No bac_ini.bac or zecholin.ini of the caller's directory may take part.
    const std::filesystem::path previous = std::filesystem::current_path();
    char pattern[] = "/tmp/zecholin-bench-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (dir == nullptr) {
        state.SkipWithError("no temporary directory");
        return;
    }
    std::filesystem::current_path(dir);
    for (auto _ : state) {
        if (!RunOnce(option)) {
            state.SkipWithError("the program failed");
            break;
        }
    }
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
}

void BM_Json(benchmark::State& state) {
    RunProgram(state, "--json");
}

void BM_Version(benchmark::State& state) {
    RunProgram(state, "--version");
}

} // namespace

BENCHMARK(BM_Json)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Version)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
