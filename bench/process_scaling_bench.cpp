// `velorin render` of the built-in demo at 1920 x 1440 as a user runs it, the whole process
// timed (loading the module and the image library, setting up, the tiles, the encoding and
// the exit): N threads against one. Each iteration runs both, one after the other, so that
// the pair meets the machine at the same moments.
#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

/// Runs the program to render the demo on `threads` threads into `output`, its own output
/// and messages discarded; the error it failed with, or empty.
std::string RenderDemo(int threads, const std::string& output) {
    const std::string threadCount = std::to_string(threads);
    std::vector<std::string> args = {
        VELORIN_PROGRAM_PATH, "render", "--threads", threadCount, "--width", "1920",
        "--height",           "1440",   "-o",        output};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return std::string("cannot start ") + VELORIN_PROGRAM_PATH;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return "lost the render's process";
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "velorin render --threads " + threadCount + " failed";
    return {};
}

void ProcessScaling(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    const std::filesystem::path output =
        std::filesystem::temp_directory_path() /
        ("velorin_process_scaling_" + std::to_string(getpid()) + ".png");
    std::string error;
    const auto run = [&](int n) {
        if (error.empty()) error = RenderDemo(n, output.string());
    };
    const auto [subject, reference] = bench::PairedTimePerItem(
        state, 1.0, "threads_ns", [&] { run(threads); }, [&] { run(1); });
    std::filesystem::remove(output);
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    state.counters["one_thread_s"] = reference * 1e-9;
    state.counters["threads_s"] = subject * 1e-9;
    state.counters["speedup"] = reference / subject;
}

// Each pair takes seconds: two to an iteration's repetition are enough for a ratio.
BENCHMARK(ProcessScaling)->Arg(4)->Iterations(2)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
