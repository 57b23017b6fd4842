#include "host/shading/bitmap_tex.h"

#include "host/core/animate.h"
#include "host/core/host_class_desc.h"
#include "host/core/iload.h"
#include "host/core/isave.h"
#include "host/core/remap_dir.h"

#include <algorithm>
#include <utility>

namespace {

const ParamBlockDescID BMTEX_LAYOUT[BMTEX_NUM_PARAMS] = {
    {TYPE_FLOAT, nullptr, TRUE, BMTEX_U_OFFSET}, {TYPE_FLOAT, nullptr, TRUE, BMTEX_V_OFFSET},
    {TYPE_FLOAT, nullptr, TRUE, BMTEX_WIDTH},    {TYPE_FLOAT, nullptr, TRUE, BMTEX_HEIGHT},
    {TYPE_FLOAT, nullptr, TRUE, BMTEX_U_TILING}, {TYPE_FLOAT, nullptr, TRUE, BMTEX_V_TILING},
    {TYPE_INT, nullptr, FALSE, BMTEX_PLANE},     {TYPE_INT, nullptr, FALSE, BMTEX_U_MIRROR},
    {TYPE_INT, nullptr, FALSE, BMTEX_V_MIRROR},
};

const char* const BMTEX_PARAM_NAMES[BMTEX_NUM_PARAMS] = {"U Offset", "V Offset", "Width",
                                                         "Height",   "U Tiling", "V Tiling",
                                                         "Plane",    "U Mirror", "V Mirror"};

constexpr float DEFAULT_SIZE = 100.0f;
/// Narrower areas would put a whole image between two neighbouring floats.
constexpr float MIN_SIZE = 1e-6f;

IParamBlock* NewBitmapBlock() {
    IParamBlock* pb = CreateParameterBlock(BMTEX_LAYOUT, BMTEX_NUM_PARAMS, 0);
    // Defaults are where a bitmap starts, not an animation of it.
    AnimateSuspend constants;
    pb->SetValue(BMTEX_WIDTH, 0, DEFAULT_SIZE);
    pb->SetValue(BMTEX_HEIGHT, 0, DEFAULT_SIZE);
    pb->SetValue(BMTEX_U_TILING, 0, 1.0f);
    pb->SetValue(BMTEX_V_TILING, 0, 1.0f);
    return pb;
}

} // namespace

BitmapTex::BitmapTex() {
    Reset();
}

BitmapTex::~BitmapTex() {
    DeleteAllRefsFromMe();
}

RefTargetHandle BitmapTex::GetReference(int i) {
    return i == BMTEX_PBLOCK_REF ? pblock : nullptr;
}

namespace {

/// TRUE when `pb` has the bitmap's layout: parameters of the right types at every index.
bool HasBitmapLayout(const IParamBlock* pb) {
    if (!pb || pb->NumParams() != BMTEX_NUM_PARAMS) return false;
    for (int i = 0; i < BMTEX_NUM_PARAMS; ++i)
        if (pb->GetParameterType(i) != BMTEX_LAYOUT[i].type) return false;
    return true;
}

} // namespace

void BitmapTex::SetReference(int i, RefTargetHandle target) {
    if (i != BMTEX_PBLOCK_REF) return;
    auto* block = dynamic_cast<IParamBlock*>(target);
    pblock = HasBitmapLayout(block) ? block : nullptr;
}

RefResult BitmapTex::NotifyRefChanged(Interval, RefTargetHandle, PartID& partID,
                                      RefMessage message) {
    switch (message) {
    case REFMSG_CHANGE:
    case REFMSG_TARGET_DELETED:
        ivalid.SetEmpty();
        break;
    case REFMSG_GET_PARAM_NAME: {
        GetParamNameQuery& query = ParamNameQueryOf(partID);
        if (query.index >= 0 && query.index < BMTEX_NUM_PARAMS)
            query.name = BMTEX_PARAM_NAMES[query.index];
        return REF_STOP;
    }
    default:
        break;
    }
    return REF_SUCCEED;
}

RefTargetHandle BitmapTex::Clone(RemapDir& remap) {
    auto* copy = new BitmapTex;
    static_cast<MtlBase&>(*copy) = *this;
    copy->ReplaceReference(BMTEX_PBLOCK_REF, remap.CloneRef(pblock));
    copy->mapName = mapName;
    copy->image = image;
    BaseClone(this, copy, remap);
    return copy;
}

Animatable* BitmapTex::SubAnim(int i) {
    return i == 0 ? pblock : nullptr;
}

TSTR BitmapTex::SubAnimName(int i) {
    return i == 0 ? TSTR("Parameters") : TSTR();
}

void BitmapTex::DefaultValues() {
    uOffset = vOffset = 0.0f;
    width = height = DEFAULT_SIZE;
    uTiling = vTiling = 1.0f;
    plane = BMTEX_PLANE_XY;
    uMirror = vMirror = false;
}

void BitmapTex::Update(TimeValue t, Interval& valid) {
    if (!ivalid.InInterval(t)) {
        ivalid = FOREVER;
        // A bitmap whose block was deleted keeps projecting as a default one.
        DefaultValues();
        int planeIndex = BMTEX_PLANE_XY, mirrorU = 0, mirrorV = 0;
        if (pblock) {
            pblock->GetValue(BMTEX_U_OFFSET, t, uOffset, ivalid);
            pblock->GetValue(BMTEX_V_OFFSET, t, vOffset, ivalid);
            pblock->GetValue(BMTEX_WIDTH, t, width, ivalid);
            pblock->GetValue(BMTEX_HEIGHT, t, height, ivalid);
            pblock->GetValue(BMTEX_U_TILING, t, uTiling, ivalid);
            pblock->GetValue(BMTEX_V_TILING, t, vTiling, ivalid);
            pblock->GetValue(BMTEX_PLANE, t, planeIndex, ivalid);
            pblock->GetValue(BMTEX_U_MIRROR, t, mirrorU, ivalid);
            pblock->GetValue(BMTEX_V_MIRROR, t, mirrorV, ivalid);
        }
        // The few clamps the projection needs, made here once rather than at every point.
        width = std::max(width, MIN_SIZE);
        height = std::max(height, MIN_SIZE);
        plane = planeIndex >= 0 && planeIndex < BMTEX_NUM_PLANES ? planeIndex : BMTEX_PLANE_XY;
        uMirror = mirrorU != 0;
        vMirror = mirrorV != 0;
    }
    valid &= ivalid;
}

void BitmapTex::Reset() {
    ReplaceReference(BMTEX_PBLOCK_REF, NewBitmapBlock());
    ivalid.SetEmpty();
    DefaultValues();
}

Interval BitmapTex::Validity(TimeValue t) {
    Interval valid = FOREVER;
    Update(t, valid);
    return ivalid;
}

void BitmapTex::WorldToTexture(const Point3& world, double& s, double& t) const {
    float u = world.x, v = world.y;
    if (plane == BMTEX_PLANE_XZ) v = world.z;
    if (plane == BMTEX_PLANE_YZ) u = world.y, v = world.z;
    s = ((double{u} - uOffset) / width + 0.5) * uTiling;
    t = ((double{v} - vOffset) / height + 0.5) * vTiling;
}

AColor BitmapTex::EvalColor(ShadeContext& sc) {
    if (!image) return {0.0f, 0.0f, 0.0f, 1.0f};
    double s = 0.0, t = 0.0;
    WorldToTexture(sc.PointTo(sc.P(), REF_WORLD), s, t);
    return SampleBilinear(*image, s, t, uMirror, vMirror);
}

bool BitmapTex::ReloadBitmap(std::string& error) {
    image.reset();
    auto decoded = std::make_shared<BitmapImage>();
    if (!DecodeBitmap(mapName, *decoded, error)) return false;
    image = std::move(decoded);
    NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    return true;
}

IOResult BitmapTex::Save(ISave* isave) {
    isave->BeginChunk(BMTEX_BASE_CHUNK);
    IOResult res = MtlBase::Save(isave);
    isave->EndChunk();
    if (res != IO_OK) return res;
    isave->BeginChunk(BMTEX_FILE_CHUNK);
    if (!mapName.empty())
        res = isave->Write(mapName.data(), static_cast<ULONG>(mapName.size()), nullptr);
    isave->EndChunk();
    return res;
}

IOResult BitmapTex::Load(ILoad* iload) {
    ivalid.SetEmpty();
    image.reset();
    return LoadChunks(iload, [this, iload](USHORT id) {
        switch (id) {
        case BMTEX_BASE_CHUNK:
            return MtlBase::Load(iload);
        case BMTEX_FILE_CHUNK: {
            // The chunk is no longer than the bytes the reader holds.
            std::string text(iload->BytesLeftInChunk(), '\0');
            IOResult res = IO_OK;
            if (!text.empty())
                res = iload->Read(text.data(), static_cast<ULONG>(text.size()), nullptr);
            // A path ends at its first terminator, as the file system would read it.
            if (res == IO_OK) mapName = text.substr(0, text.find('\0'));
            return res;
        }
        default:
            return IO_OK;
        }
    });
}

namespace {

// Constant-initialised, so a maker registered by another unit's static initialiser is never
// overwritten by this one's.
constinit BitmapDlgMaker registeredDlgMaker = nullptr;

} // namespace

void SetBitmapDlgMaker(BitmapDlgMaker maker) {
    registeredDlgMaker = maker;
}

ParamDlg* BitmapTex::CreateParamDlg(HWND hwMtlEdit, IMtlParams* imp) {
    return registeredDlgMaker ? registeredDlgMaker(this, hwMtlEdit, imp) : nullptr;
}

namespace {

HostClassDesc<BitmapTex> bitmapTexDesc(BITMAP_TEX_CLASS_NAME, TEXMAP_CLASS_ID, BITMAP_TEX_CLASS_ID,
                                       TRUE);

} // namespace

ClassDesc* GetBitmapTexDesc() {
    return &bitmapTexDesc;
}
