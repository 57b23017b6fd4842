// The host's standard material: ambient, diffuse and specular colours, a Blinn highlight,
// opacity, self-illumination and wire size in one animatable block, and a diffuse map slot.
#pragma once

#include "host/core/class_desc.h"
#include "host/core/param_block.h"
#include "host/shading/mtl.h"
#include "host/shading/texmap.h"

/// Class id of the host's standard material (super class MATERIAL_CLASS_ID).
inline constexpr Class_ID STD_MTL_CLASS_ID{0x5D7A3C21, 0x00000002};
inline constexpr const TCHAR* STD_MTL_CLASS_NAME = "Standard";

/// Parameters of the standard material's block.
enum StdMatParam {
    /// Colour, default (0.588, 0.588, 0.588): filters the scene's ambient light.
    STDMAT_AMBIENT,
    /// Colour, default (0.588, 0.588, 0.588): filters the lights, unless a diffuse map is set.
    STDMAT_DIFFUSE,
    /// Colour, default (0.9, 0.9, 0.9): the highlight's colour.
    STDMAT_SPECULAR,
    /// Float, default 0.25: glossiness, 0 a broad highlight, 1 a pin point.
    STDMAT_SHININESS,
    /// Float, default 0.5: the highlight's strength.
    STDMAT_SHIN_STRENGTH,
    /// Float, default 1: 1 is opaque, 0 fully transparent.
    STDMAT_OPACITY,
    /// Float, default 0: 1 shows the diffuse colour unlit.
    STDMAT_SELF_ILLUM,
    /// Float, default 1: line width of a wire-frame rendering.
    STDMAT_WIRE_SIZE,
    STDMAT_NUM_PARAMS
};

/// References: the block, then the diffuse map.
inline constexpr int STDMAT_PBLOCK_REF = 0;
inline constexpr int STDMAT_DIFFUSE_MAP_REF = 1;

/// The material's own chunk in a scene file: the base data. The block and the map are
/// references, saved by the host.
inline constexpr USHORT STDMAT_BASE_CHUNK = 0x4000;

/// Update caches every value at its time; Shade and the colour queries read only that cache
/// and the map, so many render threads may shade one material while nobody updates or edits it.
class StdMat : public Mtl {
public:
    /// A block with the defaults and no diffuse map.
    StdMat();
    ~StdMat() override;
    StdMat(const StdMat&) = delete;
    StdMat& operator=(const StdMat&) = delete;

    Class_ID ClassID() override { return STD_MTL_CLASS_ID; }
    void GetClassName(TSTR& s) override { s = STD_MTL_CLASS_NAME; }

    int NumRefs() override { return 2; }
    RefTargetHandle GetReference(int i) override;
    /// A target of the wrong kind for its reference is kept out, so a damaged scene file
    /// cannot make the material read a map as its block.
    void SetReference(int i, RefTargetHandle target) override;
    RefResult NotifyRefChanged(Interval changeInt, RefTargetHandle hTarget, PartID& partID,
                               RefMessage message) override;
    /// A material with its own copies of the block and the diffuse map.
    RefTargetHandle Clone(RemapDir& remap) override;

    int NumSubs() override { return 2; }
    Animatable* SubAnim(int i) override;
    TSTR SubAnimName(int i) override;
    int SubNumToRefNum(int i) override { return i == 0 || i == 1 ? i : -1; }

    int NumSubTexmaps() override { return 1; }
    Texmap* GetSubTexmap(int i) override { return i == 0 ? diffuseMap : nullptr; }
    /// Sets the diffuse map (null for none) and tells dependents the material changed.
    void SetSubTexmap(int i, Texmap* m) override;
    /// "Diffuse"; empty for any other index.
    TSTR GetSubTexmapSlotName(int i) override;

    /// Reads every parameter at `t` and updates the diffuse map, narrowing `valid` by both.
    void Update(TimeValue t, Interval& valid) override;
    /// A fresh block with the defaults; the diffuse map stays.
    void Reset() override;
    Interval Validity(TimeValue t) override;

    /// Ambient light filtered by the ambient colour, plus each light's Lambert term filtered
    /// by the diffuse colour (or the map's) and its Blinn highlight filtered by the specular
    /// colour; self-illumination blends that towards the unlit diffuse colour, reaching it
    /// exactly at 1. Transparency is one minus the opacity.
    void Shade(ShadeContext& sc) override;

    Color GetAmbient(int, BOOL) override { return ambient; }
    Color GetDiffuse(int, BOOL) override { return diffuse; }
    Color GetSpecular(int, BOOL) override { return specular; }
    float GetShininess(int, BOOL) override { return shininess; }
    float GetShinStr(int, BOOL) override { return shinStrength; }
    float GetXParency(int, BOOL) override { return 1.0f - opacity; }
    float WireSize(int, BOOL) override { return wireSize; }
    /// Self-illumination as of the last Update.
    float GetSelfIllum() const { return selfIllum; }

    // Each sets the block parameter at `t` (a key while animating) and brings the cached
    // values up to date at `t`, so that a query right after answers the new value.
    void SetAmbient(Color c, TimeValue t) override;
    void SetDiffuse(Color c, TimeValue t) override;
    void SetSpecular(Color c, TimeValue t) override;
    void SetShininess(float v, TimeValue t) override;
    void SetShinStr(float v, TimeValue t);
    void SetOpacity(float v, TimeValue t);
    void SetSelfIllum(float v, TimeValue t);
    void SetWireSize(float v, TimeValue t);

    /// Chunk 0x4000 with the base data.
    IOResult Save(ISave* isave) override;
    /// Reads what Save wrote; unknown chunks are skipped, and a malformed chunk header or a
    /// failing base chunk is IO_ERROR.
    IOResult Load(ILoad* iload) override;

    IParamBlock* GetParamBlock() { return pblock; }

    /// The host's own small panel (diffuse colour, opacity, self-illumination), made by the
    /// maker the window layer registers; null without one.
    ParamDlg* CreateParamDlg(HWND hwMtlEdit, IMtlParams* imp) override;

private:
    template <class T>
    void SetParam(int param, const T& v, TimeValue t);
    /// Values at their defaults, as a material without a block shades.
    void DefaultValues();

    IParamBlock* pblock = nullptr;
    Texmap* diffuseMap = nullptr;
    Interval ivalid;
    // Values as of the last Update.
    Color ambient, diffuse, specular;
    float shininess = 0.0f;
    float shinStrength = 0.0f;
    float opacity = 1.0f;
    float selfIllum = 0.0f;
    float wireSize = 1.0f;
};

/// Makes the standard material's panel. The window layer registers its maker when the host
/// library loads, as it does for rollup holders.
using StdMatDlgMaker = ParamDlg* (*)(StdMat* mtl, HWND hwMtlEdit, IMtlParams* imp);
void SetStdMatDlgMaker(StdMatDlgMaker maker);

/// A new standard material with its defaults, as every new material slot starts.
StdMat* NewDefaultStdMat();

/// The descriptor through which the host's class registry creates standard materials.
ClassDesc* GetStdMatDesc();
