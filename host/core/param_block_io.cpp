#include "host/core/param_block_io.h"

#include "host/core/iload.h"
#include "host/core/isave.h"
#include "host/core/param_block.h"

#include <climits>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

ULONG ValueSize(ParamType type) {
    return type == TYPE_RGBA || type == TYPE_POINT3 ? 12 : 4;
}

IOResult WriteFloats(ISave* isave, std::initializer_list<float> values) {
    for (float v : values)
        if (WriteFloat(isave, v) != IO_OK) return IO_ERROR;
    return IO_OK;
}

IOResult WriteValue(ISave* isave, const ParamValue& value) {
    switch (TypeOf(value)) {
    case TYPE_INT:
        return WriteInt(isave, std::get<int>(value));
    case TYPE_RGBA: {
        const Color& c = std::get<Color>(value);
        return WriteFloats(isave, {c.r, c.g, c.b});
    }
    case TYPE_POINT3: {
        const Point3& p = std::get<Point3>(value);
        return WriteFloats(isave, {p.x, p.y, p.z});
    }
    default:
        return WriteFloat(isave, std::get<float>(value));
    }
}

IOResult ReadFloats(ILoad* iload, std::initializer_list<float*> values) {
    for (float* v : values)
        if (ReadFloat(iload, v) != IO_OK) return IO_ERROR;
    return IO_OK;
}

IOResult ReadValue(ILoad* iload, ParamType type, ParamValue& value) {
    switch (type) {
    case TYPE_INT: {
        int v = 0;
        if (ReadInt(iload, &v) != IO_OK) return IO_ERROR;
        value = v;
        return IO_OK;
    }
    case TYPE_RGBA: {
        Color c;
        if (ReadFloats(iload, {&c.r, &c.g, &c.b}) != IO_OK) return IO_ERROR;
        value = c;
        return IO_OK;
    }
    case TYPE_POINT3: {
        Point3 p;
        if (ReadFloats(iload, {&p.x, &p.y, &p.z}) != IO_OK) return IO_ERROR;
        value = p;
        return IO_OK;
    }
    default: {
        float v = 0.0f;
        if (ReadFloat(iload, &v) != IO_OK) return IO_ERROR;
        value = v;
        return IO_OK;
    }
    }
}

IOResult SaveParam(const ParamBlockDescID& desc, const ParamTrack& track, ISave* isave) {
    if (WriteInt(isave, desc.type) != IO_OK || WriteInt(isave, desc.animatable ? 1 : 0) != IO_OK ||
        WriteULong(isave, desc.id) != IO_OK)
        return IO_ERROR;
    return SaveTrackValues(track, isave);
}

struct LoadedParam {
    ParamBlockDescID desc;
    ParamTrack track;
};

IOResult LoadParam(ILoad* iload, std::vector<LoadedParam>& params) {
    int type = 0, animatable = 0;
    ULONG id = 0;
    if (ReadInt(iload, &type) != IO_OK || type < TYPE_FLOAT || type > TYPE_POINT3 ||
        ReadInt(iload, &animatable) != IO_OK || (animatable != 0 && animatable != 1) ||
        ReadULong(iload, &id) != IO_OK)
        return IO_ERROR;
    auto paramType = static_cast<ParamType>(type);
    BOOL flag = animatable ? TRUE : FALSE;
    LoadedParam param{{paramType, nullptr, flag, id}, ParamTrack(paramType, flag)};
    if (LoadTrackValues(iload, param.track) != IO_OK) return IO_ERROR;
    params.push_back(std::move(param));
    return IO_OK;
}

} // namespace

IOResult SaveTrackValues(const ParamTrack& track, ISave* isave) {
    const std::vector<ParamKey>& keys = track.Keys();
    if (keys.size() > INT_MAX) return IO_ERROR;
    if (WriteValue(isave, track.Constant()) != IO_OK ||
        WriteInt(isave, static_cast<int>(keys.size())) != IO_OK)
        return IO_ERROR;
    for (const ParamKey& key : keys)
        if (WriteInt(isave, key.time) != IO_OK || WriteValue(isave, key.value) != IO_OK)
            return IO_ERROR;
    return IO_OK;
}

// Checked as a whole: the track must take the constant and keys exactly as stored, and
// nothing may follow them.
IOResult LoadTrackValues(ILoad* iload, ParamTrack& track) {
    ParamTrack loaded(track.Type(), track.IsAnimatable());
    ParamValue constant;
    int keyCount = 0;
    if (ReadValue(iload, track.Type(), constant) != IO_OK || !loaded.SetConstant(constant) ||
        ReadInt(iload, &keyCount) != IO_OK ||
        !ChunkHoldsEntries(iload, keyCount, 4 + ValueSize(track.Type())))
        return IO_ERROR;
    std::vector<ParamKey> keys(static_cast<std::size_t>(keyCount));
    for (ParamKey& key : keys)
        if (ReadInt(iload, &key.time) != IO_OK ||
            ReadValue(iload, track.Type(), key.value) != IO_OK)
            return IO_ERROR;
    if (iload->BytesLeftInChunk() != 0 || !loaded.SetKeys(std::move(keys))) return IO_ERROR;
    track = std::move(loaded);
    return IO_OK;
}

IOResult SaveParamBlock(IParamBlock* block, ISave* isave) {
    if (isave->BeginChunk(PB_VERSION_CHUNK) != IO_OK ||
        WriteULong(isave, block->Version()) != IO_OK || isave->EndChunk() != IO_OK)
        return IO_ERROR;
    for (int i = 0; i < block->NumParams(); ++i) {
        if (isave->BeginChunk(PB_PARAM_CHUNK) != IO_OK ||
            SaveParam(*block->GetDesc(i), *block->GetTrack(i), isave) != IO_OK ||
            isave->EndChunk() != IO_OK)
            return IO_ERROR;
    }
    return IO_OK;
}

IOResult LoadParamBlock(IParamBlock* block, ILoad* iload) {
    DWORD version = 0;
    std::vector<LoadedParam> params;
    IOResult res = LoadChunks(iload, [&](USHORT id) {
        switch (id) {
        case PB_VERSION_CHUNK:
            return ReadULong(iload, &version);
        case PB_PARAM_CHUNK:
            return params.size() < INT_MAX ? LoadParam(iload, params) : IO_ERROR;
        default:
            return IO_OK;
        }
    });
    if (res != IO_OK) return IO_ERROR;

    std::vector<ParamBlockDescID> layout;
    layout.reserve(params.size());
    for (const LoadedParam& p : params) layout.push_back(p.desc);
    if (!block->SetLayout(layout.data(), static_cast<int>(layout.size()), version)) return IO_ERROR;
    // Every track was already built from the same type and flag, so these cannot refuse.
    for (int i = 0; i < block->NumParams(); ++i) {
        const ParamTrack& track = params[static_cast<std::size_t>(i)].track;
        block->SetConstant(i, track.Constant());
        block->SetKeys(i, track.Keys());
    }
    return IO_OK;
}
