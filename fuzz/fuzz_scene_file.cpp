// Fuzz target: reads arbitrary bytes as a whole scene file with the Velorin module loaded
// through the host's loader, as the host reads a file a user opens. A file that reads gives a
// scene whose materials and maps render and that saves; what it saves reads back, and saving
// and reading again soon change nothing. A file that fails leaves the scene empty and says
// why. Neither may leak.
#include "fuzz/harness/fuzz_harness.h"

#include "host/core/reference_target.h"
#include "host/loader/module_library.h"
#include "host/scene/inode.h"
#include "host/scene/interface.h"
#include "host/scenefile/scene_reader.h"
#include "host/scenefile/scene_writer.h"
#include "host/shading/mtl_base.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <utility>

namespace {

std::unique_ptr<ModuleLibrary> module;

// Everything a loaded scene may hand out: nodes, their objects and the roots.
void UseScene(const LoadedScene& scene) {
    for (INode* node : scene.nodes) {
        for (TimeValue t : {0, 4800}) {
            node->GetNodeTM(t);
            node->EvalWorldState(t);
        }
    }
    for (const SceneRoot& root : scene.roots)
        if (auto* mtl = dynamic_cast<MtlBase*>(root.target)) ShadeAtProbePoints(mtl);
}

Bytes SaveScene(const LoadedScene& scene) {
    Bytes file;
    std::string error;
    Check(WriteScene(SceneContents{scene.nodes, scene.roots, scene.appData}, file, error) == IO_OK);
    return file;
}

// The roots are the caller's to free; the nodes go with the scene.
void FreeScene(LoadedScene& scene) {
    std::vector<std::pair<ReferenceTarget*, MakerWatch>> roots;
    for (const SceneRoot& root : scene.roots)
        if (root.target) roots.emplace_back(root.target, MakerWatch(root.target));
    for (auto& [target, watch] : roots)
        if (watch.Get()) target->DeleteMe();
    ResetCOREInterfaceForTests();
    scene = LoadedScene();
}

// Reads a file this host wrote, which must read without a fault or a warning, and saves it.
Bytes ReadAndSave(const Bytes& file) {
    LoadedScene loaded;
    SceneLoadReport report;
    if (ReadScene(file, loaded, report) != IO_OK || !report.warnings.empty()) {
        std::fprintf(stderr, "a saved scene does not read back: %s\n",
                     (std::ostringstream() << report).str().c_str());
        Check(false);
    }
    Bytes saved = SaveScene(loaded);
    FreeScene(loaded);
    return saved;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ModuleLoad load = ModuleLibrary::Load(VELORIN_FUZZ_MODULE_PATH);
    if (!load.library) {
        std::fprintf(stderr, "fuzz_scene_file: %s\n", load.error.c_str());
        std::exit(1);
    }
    module = std::move(load.library);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    LoadedScene loaded;
    SceneLoadReport report;
    if (ReadScene({bytes, size}, loaded, report) != IO_OK) {
        Check(!report.error.empty());
        Check(report.offset <= size);
        Check(GetCOREInterface()->NumSceneNodes() == 0);
        return 0;
    }
    Check(GetCOREInterface()->NumSceneNodes() == static_cast<int>(loaded.nodes.size()));
    UseScene(loaded);
    Bytes saved = SaveScene(loaded);
    FreeScene(loaded);

    // Whatever the first file held, its saved form is a scene file like any other. Loading
    // fills what a file leaves empty (a map's block, say) with what construction made, so the
    // second save may still add to the first; from there on saving and reading change nothing.
    saved = ReadAndSave(saved);
    Check(ReadAndSave(saved) == saved);
    return 0;
}
