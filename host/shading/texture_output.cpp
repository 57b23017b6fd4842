#include "host/shading/texture_output.h"

#include "host/core/animate.h"
#include "host/core/host_class_desc.h"
#include "host/core/remap_dir.h"

namespace {

const ParamBlockDescID TEXOUT_LAYOUT[TEXOUT_NUM_PARAMS] = {
    {TYPE_FLOAT, nullptr, TRUE, TEXOUT_OUTPUT_AMOUNT},
    {TYPE_FLOAT, nullptr, TRUE, TEXOUT_RGB_LEVEL},
    {TYPE_FLOAT, nullptr, TRUE, TEXOUT_RGB_OFFSET},
    {TYPE_INT, nullptr, FALSE, TEXOUT_INVERT},
};

const char* const TEXOUT_PARAM_NAMES[TEXOUT_NUM_PARAMS] = {"Output Amount", "RGB Level",
                                                           "RGB Offset", "Invert"};

IParamBlock* NewTexoutBlock() {
    IParamBlock* pb = CreateParameterBlock(TEXOUT_LAYOUT, TEXOUT_NUM_PARAMS, 0);
    // Defaults are where a stage starts, not an animation of it.
    AnimateSuspend constants;
    pb->SetValue(TEXOUT_OUTPUT_AMOUNT, 0, 1.0f);
    pb->SetValue(TEXOUT_RGB_LEVEL, 0, 1.0f);
    return pb;
}

} // namespace

TextureOutput::TextureOutput() {
    Reset();
}

TextureOutput::~TextureOutput() {
    DeleteAllRefsFromMe();
}

RefTargetHandle TextureOutput::GetReference(int i) {
    return i == 0 ? pblock : nullptr;
}

void TextureOutput::SetReference(int i, RefTargetHandle target) {
    // A damaged scene file may name any object here; only a block is one.
    if (i == 0) pblock = dynamic_cast<IParamBlock*>(target);
}

RefResult TextureOutput::NotifyRefChanged(Interval, RefTargetHandle, PartID& partID,
                                          RefMessage message) {
    switch (message) {
    case REFMSG_CHANGE:
        ivalid.SetEmpty();
        break;
    case REFMSG_GET_PARAM_NAME: {
        GetParamNameQuery& query = ParamNameQueryOf(partID);
        if (query.index >= 0 && query.index < TEXOUT_NUM_PARAMS)
            query.name = TEXOUT_PARAM_NAMES[query.index];
        return REF_STOP;
    }
    default:
        break;
    }
    return REF_SUCCEED;
}

RefTargetHandle TextureOutput::Clone(RemapDir& remap) {
    auto* copy = new TextureOutput;
    static_cast<MtlBase&>(*copy) = *this;
    copy->ReplaceReference(0, remap.CloneRef(pblock));
    BaseClone(this, copy, remap);
    return copy;
}

Animatable* TextureOutput::SubAnim(int i) {
    return i == 0 ? pblock : nullptr;
}

TSTR TextureOutput::SubAnimName(int i) {
    return i == 0 ? TSTR("Parameters") : TSTR();
}

void TextureOutput::Update(TimeValue t, Interval& valid) {
    if (!ivalid.InInterval(t)) {
        ivalid = FOREVER;
        outputAmount = 1.0f;
        rgbLevel = 1.0f;
        rgbOffset = 0.0f;
        int inverted = 0;
        // A stage whose block was deleted keeps filtering as a default one.
        if (pblock) {
            pblock->GetValue(TEXOUT_OUTPUT_AMOUNT, t, outputAmount, ivalid);
            pblock->GetValue(TEXOUT_RGB_LEVEL, t, rgbLevel, ivalid);
            pblock->GetValue(TEXOUT_RGB_OFFSET, t, rgbOffset, ivalid);
            pblock->GetValue(TEXOUT_INVERT, t, inverted, ivalid);
        }
        invert = inverted != 0;
    }
    valid &= ivalid;
}

void TextureOutput::Reset() {
    ReplaceReference(0, NewTexoutBlock());
    ivalid.SetEmpty();
    outputAmount = 1.0f;
    rgbLevel = 1.0f;
    rgbOffset = 0.0f;
    invert = false;
}

Interval TextureOutput::Validity(TimeValue t) {
    Interval valid = FOREVER;
    Update(t, valid);
    return ivalid;
}

float TextureOutput::Filter(float f) const {
    if (invert) f = 1.0f - f;
    return (f * rgbLevel + rgbOffset) * outputAmount;
}

AColor TextureOutput::Filter(const AColor& c) const {
    return {Filter(c.r), Filter(c.g), Filter(c.b), c.a * outputAmount};
}

Point3 TextureOutput::Filter(const Point3& bump) const {
    float slope = rgbLevel * outputAmount;
    return bump * (invert ? -slope : slope);
}

void TextureOutput::SetOutputLevel(TimeValue t, float v) {
    if (pblock) pblock->SetValue(TEXOUT_OUTPUT_AMOUNT, t, v);
}

namespace {

// Constant-initialised, so a maker registered by another unit's static initialiser is never
// overwritten by this one's.
constinit TexoutDlgMaker registeredDlgMaker = nullptr;

} // namespace

void SetTexoutDlgMaker(TexoutDlgMaker maker) {
    registeredDlgMaker = maker;
}

ParamDlg* TextureOutput::CreateParamDlg(HWND hwMtlEdit, IMtlParams* imp) {
    return registeredDlgMaker ? registeredDlgMaker(this, hwMtlEdit, imp) : nullptr;
}

TextureOutput* GetNewDefaultTextureOutput() {
    return new TextureOutput;
}

namespace {

HostClassDesc<TextureOutput> textureOutputDesc("Output", TEXOUTPUT_CLASS_ID,
                                               STD_TEXOUTPUT_CLASS_ID);

} // namespace

ClassDesc* GetTextureOutputDesc() {
    return &textureOutputDesc;
}
