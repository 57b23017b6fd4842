#include "host/shading/std_mtl.h"

#include "host/core/animate.h"
#include "host/core/host_class_desc.h"
#include "host/core/iload.h"
#include "host/core/isave.h"
#include "host/core/param_dimension.h"
#include "host/core/remap_dir.h"

#include <algorithm>
#include <cmath>

namespace {

const ParamBlockDescID STDMAT_LAYOUT[STDMAT_NUM_PARAMS] = {
    {TYPE_RGBA, nullptr, TRUE, STDMAT_AMBIENT},
    {TYPE_RGBA, nullptr, TRUE, STDMAT_DIFFUSE},
    {TYPE_RGBA, nullptr, TRUE, STDMAT_SPECULAR},
    {TYPE_FLOAT, nullptr, TRUE, STDMAT_SHININESS},
    {TYPE_FLOAT, nullptr, TRUE, STDMAT_SHIN_STRENGTH},
    {TYPE_FLOAT, nullptr, TRUE, STDMAT_OPACITY},
    {TYPE_FLOAT, nullptr, TRUE, STDMAT_SELF_ILLUM},
    {TYPE_FLOAT, nullptr, TRUE, STDMAT_WIRE_SIZE},
};

const char* const STDMAT_PARAM_NAMES[STDMAT_NUM_PARAMS] = {
    "Ambient", "Diffuse",           "Specular", "Shininess", "Shininess Strength",
    "Opacity", "Self-Illumination", "Wire Size"};

constexpr Color DEFAULT_AMBIENT{0.588f, 0.588f, 0.588f};
constexpr Color DEFAULT_DIFFUSE{0.588f, 0.588f, 0.588f};
constexpr Color DEFAULT_SPECULAR{0.9f, 0.9f, 0.9f};
constexpr float DEFAULT_SHININESS = 0.25f;
constexpr float DEFAULT_SHIN_STRENGTH = 0.5f;
constexpr float DEFAULT_OPACITY = 1.0f;
constexpr float DEFAULT_SELF_ILLUM = 0.0f;
constexpr float DEFAULT_WIRE_SIZE = 1.0f;

IParamBlock* NewStdMatBlock() {
    IParamBlock* pb = CreateParameterBlock(STDMAT_LAYOUT, STDMAT_NUM_PARAMS, 0);
    // Defaults are where a material starts, not an animation of it.
    AnimateSuspend constants;
    pb->SetValue(STDMAT_AMBIENT, 0, DEFAULT_AMBIENT);
    pb->SetValue(STDMAT_DIFFUSE, 0, DEFAULT_DIFFUSE);
    pb->SetValue(STDMAT_SPECULAR, 0, DEFAULT_SPECULAR);
    pb->SetValue(STDMAT_SHININESS, 0, DEFAULT_SHININESS);
    pb->SetValue(STDMAT_SHIN_STRENGTH, 0, DEFAULT_SHIN_STRENGTH);
    pb->SetValue(STDMAT_OPACITY, 0, DEFAULT_OPACITY);
    pb->SetValue(STDMAT_SELF_ILLUM, 0, DEFAULT_SELF_ILLUM);
    pb->SetValue(STDMAT_WIRE_SIZE, 0, DEFAULT_WIRE_SIZE);
    return pb;
}

/// Blinn exponent of a glossiness: 2 at glossiness 0, doubling with every tenth, so that the
/// whole range from a broad sheen to a pin point fits in [0, 1].
float GlossExponent(float shininess) {
    return std::exp2(1.0f + 10.0f * std::clamp(shininess, 0.0f, 1.0f));
}

} // namespace

StdMat::StdMat() {
    DefaultValues();
    Reset();
}

StdMat::~StdMat() {
    DeleteAllRefsFromMe();
}

RefTargetHandle StdMat::GetReference(int i) {
    switch (i) {
    case STDMAT_PBLOCK_REF:
        return pblock;
    case STDMAT_DIFFUSE_MAP_REF:
        return diffuseMap;
    default:
        return nullptr;
    }
}

void StdMat::SetReference(int i, RefTargetHandle target) {
    switch (i) {
    case STDMAT_PBLOCK_REF:
        pblock = dynamic_cast<IParamBlock*>(target);
        break;
    case STDMAT_DIFFUSE_MAP_REF:
        diffuseMap = dynamic_cast<Texmap*>(target);
        break;
    default:
        break;
    }
}

RefResult StdMat::NotifyRefChanged(Interval, RefTargetHandle, PartID& partID, RefMessage message) {
    switch (message) {
    case REFMSG_CHANGE:
    case REFMSG_TARGET_DELETED:
        ivalid.SetEmpty();
        break;
    case REFMSG_GET_PARAM_NAME: {
        GetParamNameQuery& query = ParamNameQueryOf(partID);
        if (query.index >= 0 && query.index < STDMAT_NUM_PARAMS)
            query.name = STDMAT_PARAM_NAMES[query.index];
        return REF_STOP;
    }
    case REFMSG_GET_PARAM_DIM: {
        GetParamDimQuery& query = ParamDimQueryOf(partID);
        if (query.index >= STDMAT_AMBIENT && query.index <= STDMAT_SPECULAR)
            query.dim = stdColor255Dim;
        return REF_STOP;
    }
    default:
        break;
    }
    return REF_SUCCEED;
}

RefTargetHandle StdMat::Clone(RemapDir& remap) {
    auto* copy = new StdMat;
    static_cast<MtlBase&>(*copy) = *this;
    copy->ReplaceReference(STDMAT_PBLOCK_REF, remap.CloneRef(pblock));
    copy->ReplaceReference(STDMAT_DIFFUSE_MAP_REF, remap.CloneRef(diffuseMap));
    BaseClone(this, copy, remap);
    return copy;
}

Animatable* StdMat::SubAnim(int i) {
    return GetReference(i);
}

TSTR StdMat::SubAnimName(int i) {
    switch (i) {
    case STDMAT_PBLOCK_REF:
        return TSTR("Parameters");
    case STDMAT_DIFFUSE_MAP_REF:
        return GetSubTexmapTVName(0);
    default:
        return TSTR();
    }
}

void StdMat::SetSubTexmap(int i, Texmap* m) {
    if (i != 0) return;
    ReplaceReference(STDMAT_DIFFUSE_MAP_REF, m);
    ivalid.SetEmpty();
    NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
}

TSTR StdMat::GetSubTexmapSlotName(int i) {
    return i == 0 ? TSTR("Diffuse") : TSTR();
}

void StdMat::DefaultValues() {
    ambient = DEFAULT_AMBIENT;
    diffuse = DEFAULT_DIFFUSE;
    specular = DEFAULT_SPECULAR;
    shininess = DEFAULT_SHININESS;
    shinStrength = DEFAULT_SHIN_STRENGTH;
    opacity = DEFAULT_OPACITY;
    selfIllum = DEFAULT_SELF_ILLUM;
    wireSize = DEFAULT_WIRE_SIZE;
}

void StdMat::Update(TimeValue t, Interval& valid) {
    if (!ivalid.InInterval(t)) {
        ivalid = FOREVER;
        // A material whose block was deleted keeps shading as a default one.
        DefaultValues();
        if (pblock) {
            pblock->GetValue(STDMAT_AMBIENT, t, ambient, ivalid);
            pblock->GetValue(STDMAT_DIFFUSE, t, diffuse, ivalid);
            pblock->GetValue(STDMAT_SPECULAR, t, specular, ivalid);
            pblock->GetValue(STDMAT_SHININESS, t, shininess, ivalid);
            pblock->GetValue(STDMAT_SHIN_STRENGTH, t, shinStrength, ivalid);
            pblock->GetValue(STDMAT_OPACITY, t, opacity, ivalid);
            pblock->GetValue(STDMAT_SELF_ILLUM, t, selfIllum, ivalid);
            pblock->GetValue(STDMAT_WIRE_SIZE, t, wireSize, ivalid);
        }
        if (diffuseMap) diffuseMap->Update(t, ivalid);
    }
    valid &= ivalid;
}

void StdMat::Reset() {
    ReplaceReference(STDMAT_PBLOCK_REF, NewStdMatBlock());
    ivalid.SetEmpty();
    DefaultValues();
}

Interval StdMat::Validity(TimeValue t) {
    Interval valid = FOREVER;
    Update(t, valid);
    return ivalid;
}

void StdMat::Shade(ShadeContext& sc) {
    if (gbufID != 0) sc.SetGBufferID(static_cast<int>(gbufID));
    Color base = diffuse;
    if (diffuseMap) {
        AColor mapped = diffuseMap->EvalColor(sc);
        base = Color(mapped.r, mapped.g, mapped.b);
    }

    const float self = std::clamp(selfIllum, 0.0f, 1.0f);
    Color result = base;
    if (self < 1.0f) {
        const Point3 p = sc.P();
        const Point3 n = Normalize(sc.Normal());
        const Point3 toEye = -sc.ViewDir();
        const float exponent = GlossExponent(shininess);
        Color lambert, highlight;
        for (int i = 0; i < sc.NumLights(); ++i) {
            const LightDesc* light = sc.GetLight(i);
            if (!light) continue;
            const Point3 toLight = Normalize(light->position - p);
            const float cosIn = n % toLight;
            // A light behind the surface neither lights it nor makes a highlight on it.
            if (cosIn <= 0.0f) continue;
            const Color intensity = light->Intensity();
            lambert += intensity * cosIn;
            const float cosHalf = n % Normalize(toLight + toEye);
            if (cosHalf > 0.0f) highlight += intensity * std::pow(cosHalf, exponent);
        }
        const Color lit =
            ambient * sc.ambientLight + base * lambert + specular * highlight * shinStrength;
        result = base * self + lit * (1.0f - self);
    }
    sc.out.c = result;
    const float clear = 1.0f - std::clamp(opacity, 0.0f, 1.0f);
    sc.out.t = Color(clear, clear, clear);
}

template <class T>
void StdMat::SetParam(int param, const T& v, TimeValue t) {
    if (!pblock) return;
    pblock->SetValue(param, t, v);
    // The block's change notice emptied the cache; read it again at the time just set.
    Interval scratch = FOREVER;
    Update(t, scratch);
}

void StdMat::SetAmbient(Color c, TimeValue t) {
    SetParam(STDMAT_AMBIENT, c, t);
}
void StdMat::SetDiffuse(Color c, TimeValue t) {
    SetParam(STDMAT_DIFFUSE, c, t);
}
void StdMat::SetSpecular(Color c, TimeValue t) {
    SetParam(STDMAT_SPECULAR, c, t);
}
void StdMat::SetShininess(float v, TimeValue t) {
    SetParam(STDMAT_SHININESS, v, t);
}
void StdMat::SetShinStr(float v, TimeValue t) {
    SetParam(STDMAT_SHIN_STRENGTH, v, t);
}
void StdMat::SetOpacity(float v, TimeValue t) {
    SetParam(STDMAT_OPACITY, v, t);
}
void StdMat::SetSelfIllum(float v, TimeValue t) {
    SetParam(STDMAT_SELF_ILLUM, v, t);
}
void StdMat::SetWireSize(float v, TimeValue t) {
    SetParam(STDMAT_WIRE_SIZE, v, t);
}

IOResult StdMat::Save(ISave* isave) {
    isave->BeginChunk(STDMAT_BASE_CHUNK);
    IOResult res = MtlBase::Save(isave);
    isave->EndChunk();
    return res;
}

IOResult StdMat::Load(ILoad* iload) {
    ivalid.SetEmpty();
    return LoadChunks(iload, [this, iload](USHORT id) {
        return id == STDMAT_BASE_CHUNK ? MtlBase::Load(iload) : IO_OK;
    });
}

StdMat* NewDefaultStdMat() {
    return new StdMat;
}

namespace {

HostClassDesc<StdMat> stdMatDesc(STD_MTL_CLASS_NAME, MATERIAL_CLASS_ID, STD_MTL_CLASS_ID, TRUE);

} // namespace

ClassDesc* GetStdMatDesc() {
    return &stdMatDesc;
}

namespace {

StdMatDlgMaker& DlgMaker() {
    static StdMatDlgMaker maker = nullptr;
    return maker;
}

} // namespace

void SetStdMatDlgMaker(StdMatDlgMaker maker) {
    DlgMaker() = maker;
}

ParamDlg* StdMat::CreateParamDlg(HWND hwMtlEdit, IMtlParams* imp) {
    return DlgMaker() ? DlgMaker()(this, hwMtlEdit, imp) : nullptr;
}
