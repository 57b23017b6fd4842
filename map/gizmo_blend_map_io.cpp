#include "host/core/iload.h"
#include "host/core/isave.h"
#include "map/gizmo_blend_map.h"

IOResult GizmoBlendMap::Save(ISave* isave) {
    isave->BeginChunk(BLEND_MAP_BASE_CHUNK);
    IOResult res = MtlBase::Save(isave);
    if (res != IO_OK) return res;
    isave->EndChunk();
    isave->BeginChunk(BLEND_MAP_SLOTS_CHUNK);
    res = WriteInt(isave, gizmoNodes.Count());
    isave->EndChunk();
    return res;
}

IOResult GizmoBlendMap::LoadSlotCount(ILoad* iload) {
    int count = 0;
    if (ReadInt(iload, &count) != IO_OK) return IO_ERROR;
    // Each slot costs a reference in the file, so a count past any real map's is damage, and
    // must not become an allocation of its size.
    if (count < 0 || count > MAX_GIZMO_SLOTS) return IO_ERROR;
    ClearSlots(count);
    return IO_OK;
}

IOResult GizmoBlendMap::Load(ILoad* iload) {
    return LoadChunks(iload, [this, iload](USHORT id) {
        switch (id) {
        case BLEND_MAP_BASE_CHUNK:
            return MtlBase::Load(iload);
        case BLEND_MAP_SLOTS_CHUNK:
            return LoadSlotCount(iload);
        default:
            return IO_OK;
        }
    });
}
