// The host's output stage of a texture map: output amount, RGB level and offset and invert,
// animatable in its own parameter block, applied to the map's colour, mono and bump results.
#pragma once

#include "host/core/param_block.h"
#include "host/shading/mtl_base.h"

/// Super class of output stages.
inline constexpr SClass_ID TEXOUTPUT_CLASS_ID = 0xC80;
/// Class id of the host's standard output stage.
inline constexpr Class_ID STD_TEXOUTPUT_CLASS_ID{0x7E0A1C55, 0x2B9D40F3};

/// Parameters of the output stage's block.
enum TexoutParam {
    /// Float, default 1: scales the whole result.
    TEXOUT_OUTPUT_AMOUNT,
    /// Float, default 1: scales the colour and mono values.
    TEXOUT_RGB_LEVEL,
    /// Float, default 0: added to the colour and mono values.
    TEXOUT_RGB_OFFSET,
    /// Int, default 0: 1 turns colour and mono values into one minus themselves.
    TEXOUT_INVERT,
    TEXOUT_NUM_PARAMS
};

/// The filters read only what Update cached, so any number of render threads may filter at
/// once while nobody updates or edits the stage.
class TextureOutput : public MtlBase {
public:
    /// Made with its defaults, under which the three filters change nothing.
    TextureOutput();
    ~TextureOutput() override;
    TextureOutput(const TextureOutput&) = delete;
    TextureOutput& operator=(const TextureOutput&) = delete;

    Class_ID ClassID() override { return STD_TEXOUTPUT_CLASS_ID; }
    SClass_ID SuperClassID() override { return TEXOUTPUT_CLASS_ID; }
    void GetClassName(TSTR& s) override { s = "Output"; }

    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int i) override;
    void SetReference(int i, RefTargetHandle target) override;
    RefResult NotifyRefChanged(Interval changeInt, RefTargetHandle hTarget, PartID& partID,
                               RefMessage message) override;
    /// A stage with its own copy of the block.
    RefTargetHandle Clone(RemapDir& remap) override;

    int NumSubs() override { return 1; }
    Animatable* SubAnim(int i) override;
    TSTR SubAnimName(int i) override;
    int SubNumToRefNum(int i) override { return i == 0 ? 0 : -1; }

    void Update(TimeValue t, Interval& valid) override;
    /// A fresh block with the defaults.
    void Reset() override;
    Interval Validity(TimeValue t) override;

    /// The colour as the stage passes it on: inverted when asked, then
    /// (level * rgb + offset) * amount; alpha is scaled by the amount alone.
    AColor Filter(const AColor& c) const;
    /// A mono value, filtered as one colour channel.
    float Filter(float f) const;
    /// A bump perturbation: the slope of the filtered mono value, so it scales by
    /// level * amount and turns round when inverted; the offset has no slope.
    Point3 Filter(const Point3& bump) const;

    /// Sets the output amount at time `t`.
    void SetOutputLevel(TimeValue t, float v);
    /// The host's own page for the stage in the material editor, below its map's, made by the
    /// maker the window layer registers; null without one.
    ParamDlg* CreateParamDlg(HWND hwMtlEdit, IMtlParams* imp) override;
    IParamBlock* GetParamBlock() { return pblock; }

private:
    IParamBlock* pblock = nullptr;
    Interval ivalid;
    // Values as of the last Update.
    float outputAmount = 1.0f;
    float rgbLevel = 1.0f;
    float rgbOffset = 0.0f;
    bool invert = false;
};

/// Makes an output stage's panel. The window layer registers its maker when the host library
/// loads, as it does for rollup holders.
using TexoutDlgMaker = ParamDlg* (*)(TextureOutput* texout, HWND hwMtlEdit, IMtlParams* imp);
void SetTexoutDlgMaker(TexoutDlgMaker maker);

/// A new output stage with its defaults.
TextureOutput* GetNewDefaultTextureOutput();

/// The descriptor through which the host's class registry creates output stages for loading.
ClassDesc* GetTextureOutputDesc();
