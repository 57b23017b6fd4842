// Fuzz target: feeds arbitrary bytes to the blend map's Load as the payload of its data chunk.
// A map that loads has only empty slots, saves and loads back the same, and renders; one that
// fails must still render and free cleanly.
#include "fuzz/harness/fuzz_harness.h"

#include "map/gizmo_blend_map.h"
#include "map/gizmo_blend_map_desc.h"
#include "module/dll_main.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The map names itself from the module's string table.
    DllMain(GetModuleHandleFromAddress(&moduleInstance), DLL_PROCESS_ATTACH, nullptr);
    return 0;
}

namespace {

GizmoBlendMap* NewMapForLoading() {
    auto* made = static_cast<ReferenceTarget*>(GetGizmoBlendMapDesc()->Create(TRUE));
    auto* map = dynamic_cast<GizmoBlendMap*>(made);
    Check(map != nullptr);
    return map;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    GizmoBlendMap* map = NewMapForLoading();
    if (LoadObjectBytes(map, {bytes, size}) == IO_OK) {
        Check(map->NumRefs() == BLEND_MAP_GIZMO_REF + map->NumGizmoSlots());
        Check(map->NumGizmoSlots() <= MAX_GIZMO_SLOTS);
        for (int slot = 0; slot < map->NumGizmoSlots(); ++slot)
            Check(map->GetGizmoNode(slot) == nullptr);

        Bytes saved = SaveObjectBytes(map);
        GizmoBlendMap* again = NewMapForLoading();
        Check(LoadObjectBytes(again, saved) == IO_OK);
        Check(again->NumGizmoSlots() == map->NumGizmoSlots());
        Check(SaveObjectBytes(again) == saved);
        again->DeleteMe();
    }
    ShadeAtProbePoints(map);
    map->DeleteMe();
    return 0;
}
