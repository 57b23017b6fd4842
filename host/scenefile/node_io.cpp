#include "host/scenefile/node_io.h"

#include "host/core/iload.h"
#include "host/core/isave.h"
#include "host/core/param_block_io.h"
#include "host/scene/inode.h"

#include <climits>
#include <string>

namespace {

IOResult SaveTrackChunk(ISave* isave, USHORT id, const ParamTrack& track) {
    if (isave->BeginChunk(id) != IO_OK || SaveTrackValues(track, isave) != IO_OK) return IO_ERROR;
    return isave->EndChunk();
}

IOResult SaveULongChunk(ISave* isave, USHORT id, ULONG value) {
    if (isave->BeginChunk(id) != IO_OK || WriteULong(isave, value) != IO_OK) return IO_ERROR;
    return isave->EndChunk();
}

// A fixed-size chunk must be exactly its value, or it was not written by SaveNode.
IOResult LoadULong(ILoad* iload, ULONG& value) {
    if (iload->CurChunkLength() != 4) return IO_ERROR;
    return ReadULong(iload, &value);
}

IOResult LoadName(ILoad* iload, std::string& name) {
    name.assign(iload->BytesLeftInChunk(), '\0');
    if (iload->Read(name.data(), static_cast<ULONG>(name.size()), nullptr) != IO_OK)
        return IO_ERROR;
    // Names are C strings to every caller.
    return name.find('\0') == std::string::npos ? IO_OK : IO_ERROR;
}

} // namespace

IOResult SaveNode(INode* node, ISave* isave) {
    std::string name = node->GetName();
    const NodeTransform& tm = node->GetTransform();
    ULONG flags = (node->Selected() ? NODE_SELECTED : 0) | (node->IsHidden() ? NODE_HIDDEN : 0);
    if (name.size() > ULONG_MAX || isave->BeginChunk(NODE_NAME_CHUNK) != IO_OK ||
        isave->Write(name.data(), static_cast<ULONG>(name.size()), nullptr) != IO_OK ||
        isave->EndChunk() != IO_OK ||
        SaveTrackChunk(isave, NODE_POSITION_CHUNK, tm.Position()) != IO_OK ||
        SaveTrackChunk(isave, NODE_ROTATION_CHUNK, tm.Rotation()) != IO_OK ||
        SaveTrackChunk(isave, NODE_SCALE_CHUNK, tm.Scale()) != IO_OK ||
        SaveULongChunk(isave, NODE_FLAGS_CHUNK, flags) != IO_OK ||
        SaveULongChunk(isave, NODE_WIRE_COLOR_CHUNK, node->GetWireColor()) != IO_OK)
        return IO_ERROR;
    return IO_OK;
}

IOResult LoadNode(INode* node, ILoad* iload) {
    // Everything is read into copies first, so that a fault leaves the node as it was.
    std::string name = node->GetName();
    const NodeTransform& was = node->GetTransform();
    ParamTrack position = was.Position(), rotation = was.Rotation(), scale = was.Scale();
    ULONG flags = (node->Selected() ? NODE_SELECTED : 0) | (node->IsHidden() ? NODE_HIDDEN : 0);
    ULONG wireColor = node->GetWireColor();
    IOResult res = LoadChunks(iload, [&](USHORT id) {
        switch (id) {
        case NODE_NAME_CHUNK:
            return LoadName(iload, name);
        case NODE_POSITION_CHUNK:
            return LoadTrackValues(iload, position);
        case NODE_ROTATION_CHUNK:
            return LoadTrackValues(iload, rotation);
        case NODE_SCALE_CHUNK:
            return LoadTrackValues(iload, scale);
        case NODE_FLAGS_CHUNK:
            return LoadULong(iload, flags);
        case NODE_WIRE_COLOR_CHUNK:
            return LoadULong(iload, wireColor);
        default:
            return IO_OK;
        }
    });
    if (res != IO_OK) return IO_ERROR;

    NodeTransform tm;
    if (!tm.SetTracks(position, rotation, scale)) return IO_ERROR;
    node->SetName(name.c_str());
    node->SetTransform(tm);
    node->SetSelected((flags & NODE_SELECTED) ? TRUE : FALSE);
    node->Hide((flags & NODE_HIDDEN) ? TRUE : FALSE);
    node->SetWireColor(wireColor);
    return IO_OK;
}
