// One million points through `velorin eval --points` on 2, 4 and 8 threads, each timed in turn
// with one thread in every iteration: the demo's Stripes map read from a points file,
// evaluated and written to a file, as the command does it (the goal: at least 4x on 8 threads),
// beside what a plain loop gains on as many threads at the same moment.
#include "bench_module.h"

#include "app/base/parallel_for.h"
#include "app/commands/commands.h"
#include "host/loader/module_library.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int POINTS = 1000000;

std::string TempPath(const char* name) {
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder ? folder : "/tmp") + "/" + name;
}

/// The module, a million points in a file, and the file the values go to, as with `velorin
/// eval ... > FILE`.
struct EvalFiles {
    EvalFiles() {
        module = bench::LoadModuleOrExit("eval_bench");
        std::ofstream file(points);
        // A grid over the demo's plane and the space above it, where the gizmos reach.
        for (int i = 0; i < POINTS; ++i)
            file << (i % 200) - 100 << ' ' << (i / 200 % 200) - 100 << ' ' << (i / 40000) * 2
                 << '\n';
    }
    ~EvalFiles() {
        std::remove(points.c_str());
        std::remove(output.c_str());
    }
    std::unique_ptr<ModuleLibrary> module;
    std::string points = TempPath("velorin_eval_bench_points.txt");
    std::string output = TempPath("velorin_eval_bench_values.txt");
};

EvalFiles& Files() {
    static EvalFiles files;
    return files;
}

/// The whole command on `threads` threads: the scene read, every point evaluated, and the
/// values written into `out`.
void EvalMillionPoints(int threads, std::ostream& out) {
    EvalRequest request;
    request.scene = VELORIN_DEMO_SCENE_PATH;
    request.map = "Stripes";
    request.points = Files().points;
    request.threads = threads;
    std::istringstream noInput;
    std::ostringstream warnings;
    RunEval(request, noInput, out, warnings);
    if (!out.flush()) {
        std::cerr << "eval_bench: cannot write " << Files().output << "\n";
        std::exit(1);
    }
}

/// Arithmetic that needs nothing but a core, about 0.1 s of it cut into `threads` parts: how
/// far the machine lets that many threads go at this moment, which on a shared machine is
/// what bounds eval's speed-up too.
void PlainLoop(int threads) {
    constexpr std::size_t STEPS = 1 << 25;
    std::vector<float> sums(static_cast<std::size_t>(threads));
    ParallelFor(threads, static_cast<std::size_t>(threads),
                [&](std::size_t begin, std::size_t end, int) {
                    for (std::size_t part = begin; part < end; ++part) {
                        float x = 1.0f;
                        for (std::size_t i = 0; i < STEPS / sums.size(); ++i)
                            x = x * 0.999999f + 0.5f;
                        sums[part] = x;
                    }
                });
    benchmark::DoNotOptimize(sums.data());
}

/// Each iteration runs eval on `threads` threads and on one, then the plain loop the same two
/// ways, so that all four meet the machine at about the same moment.
void EvalMillionPointsAgainstOneThread(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const int threads = static_cast<int>(state.range(0));
    Files();
    Clock::duration evalMany{}, evalOne{}, loopMany{}, loopOne{};
    auto timed = [](Clock::duration& total, auto&& body) {
        const auto start = Clock::now();
        body();
        total += Clock::now() - start;
    };
    // The file is emptied before the clock starts, as the shell does before the program runs:
    // freeing the last run's 59 MB of pages is no work of eval's.
    auto timedEval = [&](Clock::duration& total, int count) {
        std::ofstream out(Files().output, std::ios::trunc);
        timed(total, [&] { EvalMillionPoints(count, out); });
    };
    for (auto _ : state) {
        timedEval(evalMany, threads);
        timedEval(evalOne, 1);
        timed(loopMany, [&] { PlainLoop(threads); });
        timed(loopOne, [] { PlainLoop(1); });
    }
    const double n = double(state.iterations()) * POINTS;
    state.counters["ns_per_point"] = std::chrono::duration<double, std::nano>(evalMany).count() / n;
    state.counters["ns_per_point_1_thread"] =
        std::chrono::duration<double, std::nano>(evalOne).count() / n;
    const double speedup = double(evalOne.count()) / double(evalMany.count());
    const double machine = double(loopOne.count()) / double(loopMany.count());
    state.counters["speedup"] = speedup;
    state.counters["of_linear"] = speedup / threads;
    state.counters["machine_speedup"] = machine;
    state.counters["of_machine"] = speedup / machine;
}

BENCHMARK(EvalMillionPointsAgainstOneThread)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
