// Run: xvfb-run -a build/bench/ui/bench_start_up
// The program's start until its window is on the screen (bench_start_zecholin) against an empty Qt
// main window of the same size (bench_start_empty_window), each as a whole process, in one run:
// the machine's drift hits both alike, so the ratio of the two is what counts. The counter
// peak_rss_MiB is the child's peak resident memory.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs `program` to its end; its peak resident memory in KiB, or -1 where it failed.
long RunOnce(const char* program) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string name(program);
    char* argv[] = {name.data(), nullptr};
    pid_t pid = 0;
    const int started = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

void RunStart(benchmark::State& state, const char* program) {
    // No zecholin.ini or bac_ini.bac of the caller's folder may take part.
    const std::filesystem::path previous = std::filesystem::current_path();
    char pattern[] = "/tmp/zecholin-bench-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (dir == nullptr) {
        state.SkipWithError("no temporary directory");
        return;
    }
    std::filesystem::current_path(dir);
    long peak = 0;
    for (auto _ : state) {
        const long rss = RunOnce(program);
        if (rss < 0) {
            state.SkipWithError("the program did not start (no display? run under xvfb-run)");
            break;
        }
        peak = rss;
    }
    state.counters["peak_rss_MiB"] = static_cast<double>(peak) / 1024.0;
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
}

void BM_StartZecholin(benchmark::State& state) {
    RunStart(state, ZECHOLIN_START_PROGRAM);
}
void BM_StartEmptyWindow(benchmark::State& state) {
    RunStart(state, ZECHOLIN_EMPTY_WINDOW_PROGRAM);
}

BENCHMARK(BM_StartZecholin)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(4);
BENCHMARK(BM_StartEmptyWindow)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(4);

} // namespace

// The repetitions of the two interleave, so that neither side gets the quiet minutes alone.
int main(int argc, char** argv) {
    std::vector<char*> arguments(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleave.data());
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
