// One million points through `velorin eval --points` on 1, 2, 4 and 8 threads: the demo's
// Stripes map read from a points file, evaluated and printed, as the command does it; the
// speed-up over one thread is measured in the same run (the goal: at least 4 on 8 threads).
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
#include <streambuf>

namespace {

constexpr int POINTS = 1000000;

/// The module, the demo scene as a file and a million points in a file, made once a run.
struct EvalFiles {
    EvalFiles() {
        ModuleLoad load = ModuleLibrary::Load(VELORIN_MODULE_PATH);
        if (!load.library) {
            std::cerr << "eval_bench: " << load.error << "\n";
            std::exit(1);
        }
        module = std::move(load.library);
        points = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                 "/velorin_eval_bench_points.txt";
        std::ofstream file(points);
        // A grid over the demo's plane and the space above it, where the gizmos reach.
        for (int i = 0; i < POINTS; ++i)
            file << (i % 200) - 100 << ' ' << (i / 200 % 200) - 100 << ' ' << (i / 40000) * 2
                 << '\n';
    }
    ~EvalFiles() { std::remove(points.c_str()); }
    std::unique_ptr<ModuleLibrary> module;
    std::string points;
};

EvalFiles& Files() {
    static EvalFiles files;
    return files;
}

double oneThreadSeconds = 0.0;

/// Counts what it is given and keeps none of it, as a pipe to another program would take it:
/// a string stream would time its own growth as well.
class CountingBuffer : public std::streambuf {
public:
    std::size_t Count() const { return count; }

protected:
    std::streamsize xsputn(const char*, std::streamsize n) override {
        count += static_cast<std::size_t>(n);
        return n;
    }
    int_type overflow(int_type c) override {
        ++count;
        return c;
    }

private:
    std::size_t count = 0;
};

void EvalMillionPoints(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    EvalRequest request;
    request.scene = VELORIN_DEMO_SCENE_PATH;
    request.map = "Stripes";
    request.points = Files().points;
    request.threads = threads;
    std::istringstream noInput;
    std::ostringstream warnings;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        CountingBuffer sink;
        std::ostream out(&sink);
        RunEval(request, noInput, out, warnings);
        benchmark::DoNotOptimize(sink.Count());
    }
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    double seconds = elapsed.count() / static_cast<double>(state.iterations());
    if (threads == 1) oneThreadSeconds = seconds;
    state.counters["points_per_s"] = POINTS / seconds;
    if (oneThreadSeconds > 0.0) state.counters["speedup"] = oneThreadSeconds / seconds;
}

// One thread first, so that the others find its time.
BENCHMARK(EvalMillionPoints)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
