// Scenes of 1,000, 10,000 and 100,000 gizmos set up, rendered at 64 x 48 and torn down, through
// the loaded module as the program does it: the time of each, and its growth over the count ten
// times smaller in the same run, which is 10 when the cost grows with the count and no faster;
// the teardown's own time and growth too.
// Three ways in: a JSON scene whose gizmos are named as the host numbers them (VelSphere001 ...),
// one whose gizmos have plain names of their own, a scene file whose nodes all have one name
// (each then numbered on the way in), and plain names again with a setting at every gizmo that
// the program warns of, at its place in the text, as velorin render does.
#include "bench_module.h"

#include "app/render/renderer.h"
#include "app/scene/json_document.h"
#include "app/scene/json_scene.h"
#include "app/scene/scene_archive.h"
#include "host/loader/module_library.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int WIDTH = 64;
constexpr int HEIGHT = 48;
// The map takes this many gizmos whatever the count, so that the render's own cost stays the
// same and the growth is the scene's.
constexpr int PICKED = 100;

enum class Way { NumberedJson, PlainJson, SameNamedSceneFile, WarnedJson };

const char* WayName(Way way) {
    switch (way) {
    case Way::NumberedJson:
        return "numbered_json";
    case Way::PlainJson:
        return "plain_json";
    case Way::SameNamedSceneFile:
        return "same_named_scene_file";
    case Way::WarnedJson:
        return "warned_json";
    }
    return "";
}

std::unique_ptr<ModuleLibrary>& Module() {
    static std::unique_ptr<ModuleLibrary> module = bench::LoadModuleOrExit("scene_scale_bench");
    return module;
}

// Gizmo names of one length for the scene file, so that the file's names can be made one.
std::string GizmoName(Way way, int i) {
    char name[32];
    if (way == Way::NumberedJson)
        std::snprintf(name, sizeof name, "VelSphere%03d", i + 1);
    else if (way == Way::PlainJson || way == Way::WarnedJson)
        std::snprintf(name, sizeof name, "Moss patch %d", i);
    else
        std::snprintf(name, sizeof name, "G%07d", i);
    return name;
}

std::string SceneJson(Way way, int count) {
    std::string gizmos, picked;
    for (int i = 0; i < count; ++i) {
        std::string name = GizmoName(way, i);
        char gizmo[256];
        std::snprintf(gizmo, sizeof gizmo,
                      "%s{\"name\": \"%s\", \"type\": \"VelSphere\", \"position\": [%d, %d, 0], "
                      "\"params\": {\"Start Radius\": 2, \"End Radius\": 4%s}}",
                      i ? ",\n" : "", name.c_str(), i % 301 - 150, i / 301 % 301 - 150,
                      way == Way::WarnedJson ? ", \"Intensity\": 150" : "");
        gizmos += gizmo;
        if (i < PICKED) picked += std::string(i ? ", " : "") + "\"" + name + "\"";
    }
    return "{\"camera\": {\"position\": [0, -300, 200], \"target\": [0, 0, 0], \"width\": 64, "
           "\"height\": 48},\n\"gizmos\": [\n" +
           gizmos + "],\n\"maps\": [{\"name\": \"Field\", \"type\": \"VelorinMap\", \"gizmos\": [" +
           picked +
           "]}],\n\"materials\": [{\"name\": \"Lit\", \"type\": \"Standard\", \"diffuse map\": "
           "\"Field\"}],\n\"objects\": [{\"shape\": \"plane\", \"size\": [300, 300], "
           "\"material\": \"Lit\"}]}\n";
}

// The scene saved, every node name ("G" and seven digits, a chunk of its own) then spelt
// "Samename".
std::vector<unsigned char> SameNamedSceneFile(int count) {
    std::unique_ptr<HostScene> scene =
        BuildSceneFromJson(JsonDocument::Parse(SceneJson(Way::SameNamedSceneFile, count), "s"));
    std::vector<unsigned char> bytes = EncodeSceneFile(*scene, "s");
    scene.reset();
    const std::string same = "Samename";
    for (std::size_t at = 0; at + same.size() < bytes.size(); ++at) {
        if (bytes[at] != 'G' || (bytes[at + same.size()] >= '0' && bytes[at + same.size()] <= '9'))
            continue;
        bool digits = true;
        for (std::size_t k = 1; k < same.size() && digits; ++k)
            digits = bytes[at + k] >= '0' && bytes[at + k] <= '9';
        if (digits) std::copy(same.begin(), same.end(), bytes.begin() + static_cast<long>(at));
    }
    return bytes;
}

// Seconds per run, the whole of it and the teardown alone.
struct Timing {
    double whole = 0.0;
    double tearDown = 0.0;
};

// Timings by way and count, for the growth of the next count.
std::map<std::pair<Way, int>, Timing>& Timings() {
    static std::map<std::pair<Way, int>, Timing> timings;
    return timings;
}

void SetUpRenderTearDown(benchmark::State& state) {
    const auto way = static_cast<Way>(state.range(0));
    const int count = static_cast<int>(state.range(1));
    Module();
    const std::string json = way == Way::SameNamedSceneFile ? "" : SceneJson(way, count);
    const std::vector<unsigned char> file =
        way == Way::SameNamedSceneFile ? SameNamedSceneFile(count) : std::vector<unsigned char>();
    RenderOptions options;
    options.width = WIDTH;
    options.height = HEIGHT;
    options.threads = 1;

    auto start = std::chrono::steady_clock::now();
    std::chrono::duration<double> tearingDown{};
    for (auto _ : state) {
        std::vector<std::string> warnings;
        std::unique_ptr<HostScene> scene =
            way == Way::SameNamedSceneFile
                ? LoadSceneFile(file, "same.vsc", warnings)
                : BuildSceneFromJson(JsonDocument::Parse(json, "scene.json"), &warnings);
        benchmark::DoNotOptimize(RenderScene(*scene, options));
        auto tearDown = std::chrono::steady_clock::now();
        scene.reset();
        tearingDown += std::chrono::steady_clock::now() - tearDown;
    }
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const auto iterations = static_cast<double>(state.iterations());
    const Timing timing{elapsed.count() / iterations, tearingDown.count() / iterations};
    Timings()[{way, count}] = timing;
    state.SetLabel(WayName(way));
    state.counters["us_per_gizmo"] = timing.whole * 1e6 / count;
    state.counters["teardown_ms"] = timing.tearDown * 1e3;
    if (auto smaller = Timings().find({way, count / 10}); smaller != Timings().end()) {
        state.counters["growth_x10"] = timing.whole / smaller->second.whole;
        state.counters["teardown_growth_x10"] = timing.tearDown / smaller->second.tearDown;
    }
}

void Counts(benchmark::internal::Benchmark* b) {
    for (Way way : {Way::NumberedJson, Way::PlainJson, Way::SameNamedSceneFile, Way::WarnedJson})
        for (int count : {1000, 10000, 100000}) b->Args({static_cast<int>(way), count});
}

BENCHMARK(SetUpRenderTearDown)->Apply(Counts)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
