#include "host/core/iload.h"
#include "host/core/isave.h"
#include "material/gizmo_blend_mtl.h"

IOResult GizmoBlendMtl::Save(ISave* isave) {
    isave->BeginChunk(BLEND_MTL_BASE_CHUNK);
    IOResult res = MtlBase::Save(isave);
    if (res != IO_OK) return res;
    isave->EndChunk();

    // The writer keeps its first failure, so one check per chunk catches any of its writes.
    auto keep = [&res](IOResult r) {
        if (res == IO_OK) res = r;
    };
    isave->BeginChunk(BLEND_MTL_SLOT_COUNT_CHUNK);
    keep(WriteInt(isave, subMtls.Count()));
    isave->EndChunk();

    isave->BeginChunk(BLEND_MTL_SLOT_NAMES_CHUNK);
    keep(slotNames.Save(isave));
    isave->EndChunk();

    isave->BeginChunk(BLEND_MTL_GIZMO_SLOTS_CHUNK);
    keep(WriteInt(isave, gizmoSlots.Count()));
    for (int slot : gizmoSlots) keep(WriteInt(isave, slot));
    isave->EndChunk();

    for (int i = 0; i < slotEnabled.Count(); ++i) {
        if (slotEnabled[i]) continue;
        keep(isave->BeginChunk(static_cast<USHORT>(BLEND_MTL_SLOT_DISABLED_CHUNK + i)));
        keep(isave->EndChunk());
    }
    return res;
}

void GizmoBlendMtl::ReleaseSubMtls() {
    for (int i = 0; i < subMtls.Count(); ++i) ReplaceReference(SubMtlRef(i), nullptr);
}

IOResult GizmoBlendMtl::LoadSlotCount(ILoad* iload) {
    int count = 0;
    if (ReadInt(iload, &count) != IO_OK || count < 0 || count > MAX_MTL_SLOTS) return IO_ERROR;
    // After loading the material refers only to what the host restores.
    ReleaseSubMtls();
    subMtls.SetCount(count);
    slotEnabled.SetCount(count);
    slotNames.SetSize(count);
    for (int i = 0; i < count; ++i) {
        subMtls[i] = nullptr;
        slotEnabled[i] = 1;
    }
    return IO_OK;
}

IOResult GizmoBlendMtl::LoadGizmoSlots(ILoad* iload) {
    int count = 0;
    if (ReadInt(iload, &count) != IO_OK || !ChunkHoldsEntries(iload, count, 4)) return IO_ERROR;
    for (int j = 0; j < gizmoNodes.Count(); ++j) ReplaceReference(GizmoRef(j), nullptr);
    gizmoNodes.ZeroCount();
    gizmoSlots.ZeroCount();
    GrowEntries(count);
    for (int j = 0; j < count; ++j)
        if (ReadInt(iload, &gizmoSlots[j]) != IO_OK) return IO_ERROR;
    return IO_OK;
}

IOResult GizmoBlendMtl::Load(ILoad* iload) {
    ivalid.SetEmpty();
    FreeSamples();
    bool slotCountRead = false;
    IOResult res = LoadChunks(iload, [this, iload, &slotCountRead](USHORT id) {
        if (id >= BLEND_MTL_SLOT_DISABLED_CHUNK && id <= BLEND_MTL_SLOT_DISABLED_LAST_CHUNK) {
            // Save writes these after the slot count and only for slots it has.
            int slot = id - BLEND_MTL_SLOT_DISABLED_CHUNK;
            if (slotCountRead && slot < slotEnabled.Count()) slotEnabled[slot] = 0;
            return IO_OK;
        }
        switch (id) {
        case BLEND_MTL_BASE_CHUNK:
            return MtlBase::Load(iload);
        case BLEND_MTL_SLOT_COUNT_CHUNK: {
            IOResult counted = LoadSlotCount(iload);
            slotCountRead = counted == IO_OK;
            return counted;
        }
        case BLEND_MTL_GIZMO_SLOTS_CHUNK:
            return LoadGizmoSlots(iload);
        case BLEND_MTL_SLOT_NAMES_CHUNK: {
            IOResult named = slotNames.Load(iload);
            slotNames.SetSize(subMtls.Count());
            return named;
        }
        default:
            return IO_OK;
        }
    });
    if (res != IO_OK) return res;

    // Gathering trusts every slot index to name a slot, so one that does not frees its entry.
    for (int j = 0; j < gizmoSlots.Count(); ++j) {
        if (gizmoSlots[j] >= FREE_ENTRY && gizmoSlots[j] < subMtls.Count()) continue;
        gizmoSlots[j] = FREE_ENTRY;
        ReplaceReference(GizmoRef(j), nullptr);
    }
    return IO_OK;
}
