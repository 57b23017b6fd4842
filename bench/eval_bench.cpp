// One million points through `velorin eval --points` on 2, 4 and 8 threads, each timed in turn
// with one thread in every iteration: the demo's Stripes map read from a points file,
// evaluated and written out, as the command does it (the goal: at least 4x on 8 threads).
#include "app/commands/commands.h"
#include "bench/bench_support.h"
#include "host/loader/module_library.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

namespace {

constexpr int POINTS = 1000000;

std::string TempPath(const char* name) {
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder ? folder : "/tmp") + "/" + name;
}

/// The module, and a million points in a file, made once a run.
struct EvalFiles {
    EvalFiles() {
        ModuleLoad load = ModuleLibrary::Load(VELORIN_MODULE_PATH);
        if (!load.library) {
            std::cerr << "eval_bench: " << load.error << "\n";
            std::exit(1);
        }
        module = std::move(load.library);
        std::ofstream file(points);
        // A grid over the demo's plane and the space above it, where the gizmos reach.
        for (int i = 0; i < POINTS; ++i)
            file << (i % 200) - 100 << ' ' << (i / 200 % 200) - 100 << ' ' << (i / 40000) * 2
                 << '\n';
    }
    ~EvalFiles() { std::remove(points.c_str()); }
    std::unique_ptr<ModuleLibrary> module;
    std::string points = TempPath("velorin_eval_bench_points.txt");
};

EvalFiles& Files() {
    static EvalFiles files;
    return files;
}

/// The whole command on `threads` threads: the scene read, every point evaluated, and the
/// values written, a chunk a call, to /dev/null. A file's page cache would add its own copy and,
/// worse, the truncation of the last run's 59 MB at every open, which is the shell's work in
/// `velorin eval ... > file`, not the program's.
void EvalMillionPoints(int threads) {
    EvalRequest request;
    request.scene = VELORIN_DEMO_SCENE_PATH;
    request.map = "Stripes";
    request.points = Files().points;
    request.threads = threads;
    std::istringstream noInput;
    std::ostringstream warnings;
    std::ofstream out("/dev/null");
    RunEval(request, noInput, out, warnings);
    if (!out.flush()) {
        std::cerr << "eval_bench: cannot write to /dev/null\n";
        std::exit(1);
    }
}

void EvalMillionPointsAgainstOneThread(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    Files();
    auto [perPoint, perPointOnOne] = bench::PairedTimePerItem(
        state, POINTS, "ns_per_point", [&] { EvalMillionPoints(threads); },
        [] { EvalMillionPoints(1); });
    state.counters["ns_per_point_1_thread"] = perPointOnOne;
    state.counters["speedup"] = perPointOnOne / perPoint;
    state.counters["of_linear"] = perPointOnOne / perPoint / threads;
}

BENCHMARK(EvalMillionPointsAgainstOneThread)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
