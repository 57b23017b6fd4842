// Rendering the built-in demo scene at 640 x 480 through the loaded module on 1, 2, 4 and 8
// threads: pixels per second, and the speed-up over one thread measured in the same run.
#include "bench_module.h"

#include "app/commands/demo_scene.h"
#include "app/render/renderer.h"
#include "app/scene/json_document.h"
#include "app/scene/json_scene.h"
#include "host/loader/module_library.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 480;

/// The module and the demo scene, loaded once for every benchmark of the run.
struct DemoScene {
    DemoScene() {
        module = bench::LoadModuleOrExit("render_bench");
        scene = BuildSceneFromJson(JsonDocument::Parse(DEMO_SCENE_JSON, DEMO_SCENE_NAME));
    }
    // The scene goes before the module that made its objects.
    std::unique_ptr<ModuleLibrary> module;
    std::unique_ptr<HostScene> scene;
};

DemoScene& Demo() {
    static DemoScene demo;
    return demo;
}

// Seconds per image of the latest one-thread run, for the speed-up of the others.
double oneThreadSeconds = 0.0;

void RenderDemo(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    HostScene& scene = *Demo().scene;
    RenderOptions options;
    options.width = WIDTH;
    options.height = HEIGHT;
    options.threads = threads;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(RenderScene(scene, options));
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    double seconds = elapsed.count() / static_cast<double>(state.iterations());
    if (threads == 1) oneThreadSeconds = seconds;
    state.counters["pixels_per_s"] = static_cast<double>(WIDTH * HEIGHT) / seconds;
    if (oneThreadSeconds > 0.0) {
        state.counters["speedup"] = oneThreadSeconds / seconds;
        state.counters["of_linear"] = oneThreadSeconds / seconds / threads;
    }
}

// One thread first, so that the others find its time.
BENCHMARK(RenderDemo)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
