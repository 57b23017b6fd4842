// Materials: what the renderer shades a surface point with, the simple colour answers of the
// interactive viewports, and the sub-materials a material may be built from.
#pragma once

#include "host/math/color.h"
#include "host/shading/mtl_base.h"
#include "host/shading/shade_context.h"

/// Shade and the colour queries may run from several render threads at once, each with its own
/// context: they read what Update built and write only to the context.
class Mtl : public MtlBase {
public:
    SClass_ID SuperClassID() override { return MATERIAL_CLASS_ID; }

    /// Writes the colour, transparency and index of refraction of the point into `sc.out`.
    virtual void Shade(ShadeContext& sc) = 0;

    // The material's look without lights or maps, for the interactive viewports. `mtlNum` is
    // the sub-material the face asks for, `backFace` TRUE for a face seen from behind.
    virtual Color GetAmbient(int mtlNum = 0, BOOL backFace = FALSE) = 0;
    virtual Color GetDiffuse(int mtlNum = 0, BOOL backFace = FALSE) = 0;
    virtual Color GetSpecular(int mtlNum = 0, BOOL backFace = FALSE) = 0;
    /// Glossiness in [0, 1]: the higher, the smaller the highlight.
    virtual float GetShininess(int mtlNum = 0, BOOL backFace = FALSE) = 0;
    /// Strength of the highlight in [0, 1].
    virtual float GetShinStr(int mtlNum = 0, BOOL backFace = FALSE) = 0;
    /// Transparency in [0, 1]: 0 is opaque.
    virtual float GetXParency(int mtlNum = 0, BOOL backFace = FALSE) = 0;
    /// Width of the lines a wire-frame rendering draws.
    virtual float WireSize(int /*mtlNum*/ = 0, BOOL /*backFace*/ = FALSE) { return 1.0f; }

    // Setting a value at time `t`: a key while animating, as for any animatable parameter.
    virtual void SetAmbient(Color c, TimeValue t) = 0;
    virtual void SetDiffuse(Color c, TimeValue t) = 0;
    virtual void SetSpecular(Color c, TimeValue t) = 0;
    virtual void SetShininess(float v, TimeValue t) = 0;

    virtual int NumSubMtls() { return 0; }
    /// The sub-material in slot `i`, or null when the slot is empty or does not exist.
    virtual Mtl* GetSubMtl(int) { return nullptr; }
    /// Puts `m` (which may be null) into slot `i`.
    virtual void SetSubMtl(int, Mtl*) {}
    /// The slot's label, as the material editor shows it; empty for no such slot.
    virtual TSTR GetSubMtlSlotName(int) { return TSTR(); }
    /// The slot's name in the track view: the slot name, followed by the name of the
    /// sub-material in it when that has one ("(1) Base: Brick").
    virtual TSTR GetSubMtlTVName(int i);

    /// Everything this material, its maps and its sub-materials need from the renderer.
    ULONG Requirements(int subMtlNum) override;
    /// Stops this material's maps, and those of every sub-material below it, from showing in
    /// the viewports.
    void DeactivateMapsInTree() override;
};
