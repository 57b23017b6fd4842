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
    IOResult opened;
    while ((opened = iload->OpenChunk()) == IO_OK) {
        IOResult res = IO_OK;
        switch (iload->CurChunkID()) {
        case BLEND_MAP_BASE_CHUNK:
            res = MtlBase::Load(iload);
            break;
        case BLEND_MAP_SLOTS_CHUNK:
            res = LoadSlotCount(iload);
            break;
        default:
            break;
        }
        iload->CloseChunk();
        if (res != IO_OK) return res;
    }
    // A chunk header the reader refused is damage, not the end of the map's chunks.
    return opened == IO_END ? IO_OK : IO_ERROR;
}
