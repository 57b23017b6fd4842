// Fuzz target: reads arbitrary bytes as a scene argument of the command-line host (a JSON scene
// description, or a scene file when the bytes start like one) with the Velorin module loaded.
// A fault is a SceneError with a place; a scene that builds renders a few pixels, saves as a
// scene file, and that file reads back with the same setup. Nothing may leak.
#include "fuzz/harness/fuzz_harness.h"

#include "app/base/app_error.h"
#include "app/render/renderer.h"
#include "app/scene/json_document.h"
#include "app/scene/json_scene.h"
#include "app/scene/scene_archive.h"
#include "host/loader/module_library.h"
#include "host/scene/interface.h"
#include "host/scenefile/scene_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<ModuleLibrary> module;

std::unique_ptr<HostScene> Build(std::span<const unsigned char> bytes,
                                 std::vector<std::string>& warnings) {
    if (IsSceneFile(bytes)) return LoadSceneFile(bytes, "fuzz.vsc", warnings);
    return BuildSceneFromJson(
        JsonDocument::Parse(std::string(bytes.begin(), bytes.end()), "fuzz.json"), &warnings);
}

// A handful of pixels: every object, material and map the scene has is still reached, since
// the camera keeps its field of view at any image size.
void RenderSmall(HostScene& scene) {
    RenderOptions options;
    options.width = 4;
    options.height = 3;
    options.threads = 1;
    options.time = scene.setup.time;
    options.overlay = true;
    RenderScene(scene, options);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ModuleLoad load = ModuleLibrary::Load(VELORIN_FUZZ_MODULE_PATH);
    if (!load.library) {
        std::fprintf(stderr, "fuzz_json_scene: %s\n", load.error.c_str());
        std::exit(1);
    }
    module = std::move(load.library);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::vector<std::string> warnings;
    std::unique_ptr<HostScene> scene;
    try {
        scene = Build({bytes, size}, warnings);
    } catch (const SceneError& error) {
        Check(error.File() == "fuzz.json" || error.File() == "fuzz.vsc");
        Check(error.Offset() <= size);
        Check(GetCOREInterface()->NumSceneNodes() == 0);
        return 0;
    }
    Check(scene != nullptr);
    RenderSmall(*scene);
    std::vector<unsigned char> saved = EncodeSceneFile(*scene, "fuzz.vsc");
    SceneSetup setup = scene->setup;
    scene.reset();
    Check(GetCOREInterface()->NumSceneNodes() == 0);

    std::unique_ptr<HostScene> again = LoadSceneFile(saved, "fuzz.vsc", warnings);
    Check(again->setup == setup);
    again.reset();
    ResetCOREInterfaceForTests();
    return 0;
}
