#include "host/shading/mtl_base.h"

#include "host/core/iload.h"
#include "host/core/isave.h"
#include "host/shading/texmap.h"

#include <string>

MtlBase& MtlBase::operator=(const MtlBase& m) {
    ReferenceTarget::operator=(m);
    name = m.name;
    gbufID = m.gbufID;
    mtlFlags = m.mtlFlags;
    defaultSlotType = m.defaultSlotType;
    return *this;
}

TSTR MtlBase::GetFullName() {
    TSTR className;
    GetClassName(className);
    TSTR bracketed = TSTR("(") + className + TSTR(")");
    return name.isNull() ? bracketed : name + TSTR(" ") + bracketed;
}

void MtlBase::SetMtlFlag(ULONG mask, BOOL on) {
    if (on)
        mtlFlags |= mask;
    else
        mtlFlags &= ~mask;
}

ULONG MtlBase::Requirements(int subMtlNum) {
    ULONG req = LocalRequirements(subMtlNum);
    for (int i = 0; i < NumSubTexmaps(); ++i)
        if (Texmap* map = GetSubTexmap(i)) req |= map->Requirements(subMtlNum);
    return req;
}

void MtlBase::DeactivateMapsInTree() {
    ClearMtlFlag(MTL_TEX_DISPLAY_ENABLED);
    for (int i = 0; i < NumSubTexmaps(); ++i)
        if (Texmap* map = GetSubTexmap(i)) map->DeactivateMapsInTree();
}

namespace {

IOResult SaveULongChunk(ISave* isave, USHORT id, ULONG value) {
    isave->BeginChunk(id);
    IOResult res = WriteULong(isave, value);
    isave->EndChunk();
    return res;
}

} // namespace

IOResult MtlBase::Save(ISave* isave) {
    isave->BeginChunk(MTLBASE_NAME_CHUNK);
    IOResult res = name.Length() > 0
                       ? isave->Write(name.data(), static_cast<ULONG>(name.Length()), nullptr)
                       : IO_OK;
    isave->EndChunk();
    if (res != IO_OK) return res;
    res = SaveULongChunk(isave, MTLBASE_GBUFID_CHUNK, gbufID);
    if (res != IO_OK) return res;
    return SaveULongChunk(isave, MTLBASE_FLAGS_CHUNK, mtlFlags);
}

IOResult MtlBase::Load(ILoad* iload) {
    return LoadChunks(iload, [this, iload](USHORT id) {
        switch (id) {
        case MTLBASE_NAME_CHUNK: {
            // The chunk length is bounded by the bytes the reader holds, so reading it whole
            // allocates no more than the file itself.
            std::string text(iload->BytesLeftInChunk(), '\0');
            IOResult res = IO_OK;
            if (!text.empty())
                res = iload->Read(text.data(), static_cast<ULONG>(text.size()), nullptr);
            // A name ends at its first terminator, as every caller that reads it as C text
            // would see it.
            if (res == IO_OK) name = TSTR(text.substr(0, text.find('\0')));
            return res;
        }
        case MTLBASE_GBUFID_CHUNK:
            return ReadULong(iload, &gbufID);
        case MTLBASE_FLAGS_CHUNK:
            return ReadULong(iload, &mtlFlags);
        default:
            return IO_OK;
        }
    });
}
