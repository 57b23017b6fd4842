// Fuzz target: feeds arbitrary bytes to the blend material's Load as the payload of its data
// chunk. A material that loads keeps its tables in step (every entry free or naming a slot,
// nothing past the tables), saves and loads back the same, and shades; one that fails
// must still shade and free cleanly.
#include "fuzz/harness/fuzz_harness.h"

#include "material/gizmo_blend_mtl.h"
#include "material/gizmo_blend_mtl_desc.h"
#include "module/dll_main.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The material names itself from the module's string table.
    DllMain(GetModuleHandleFromAddress(&moduleInstance), DLL_PROCESS_ATTACH, nullptr);
    return 0;
}

namespace {

GizmoBlendMtl* NewMtlForLoading() {
    auto* made = static_cast<ReferenceTarget*>(GetGizmoBlendMtlDesc()->Create(TRUE));
    auto* mtl = dynamic_cast<GizmoBlendMtl*>(made);
    Check(mtl != nullptr);
    return mtl;
}

void CheckLoadedTables(GizmoBlendMtl* mtl) {
    int slots = mtl->NumSubMtls();
    Check(slots >= 0 && slots <= MAX_MTL_SLOTS);
    for (int j = 0; j < mtl->NumGizmoEntries(); ++j) {
        Check(mtl->GetGizmoNode(j) == nullptr);
        int slot = mtl->GetGizmoSlot(j);
        Check(slot == -1 || (slot >= 0 && slot < slots));
    }
    // Past the tables every query answers "none".
    Check(mtl->GetSubMtl(slots) == nullptr && mtl->GetSlotName(slots) == nullptr);
    Check(mtl->SlotEnabled(slots) == FALSE && mtl->GetGizmoSlot(mtl->NumGizmoEntries()) == -1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    GizmoBlendMtl* mtl = NewMtlForLoading();
    if (LoadObjectBytes(mtl, {bytes, size}) == IO_OK) {
        CheckLoadedTables(mtl);
        Bytes saved = SaveObjectBytes(mtl);
        GizmoBlendMtl* again = NewMtlForLoading();
        Check(LoadObjectBytes(again, saved) == IO_OK);
        Check(again->NumSubMtls() == mtl->NumSubMtls());
        Check(again->NumGizmoEntries() == mtl->NumGizmoEntries());
        for (int i = 0; i < mtl->NumSubMtls(); ++i)
            Check(again->SlotEnabled(i) == mtl->SlotEnabled(i));
        Check(SaveObjectBytes(again) == saved);
        again->DeleteMe();
    }
    ShadeAtProbePoints(mtl);
    mtl->DeleteMe();
    return 0;
}
