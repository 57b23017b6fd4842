// Texture maps: objects that give a colour, a grey value and a bump perturbation at every
// shading point, with the host's defaults for everything else a map may answer.
#pragma once

#include "host/math/color.h"
#include "host/math/matrix3.h"
#include "host/shading/mtl_base.h"
#include "host/shading/shade_context.h"

class UVGen;
class XYZGen;

/// GetTextureTiling bits: the map repeats along u and along v.
inline constexpr int U_WRAP = 0x1;
inline constexpr int V_WRAP = 0x2;

/// The evaluations may run from several render threads at once, each with its own context:
/// they read what Update built and write only to the context.
class Texmap : public MtlBase {
public:
    SClass_ID SuperClassID() override { return TEXMAP_CLASS_ID; }

    virtual AColor EvalColor(ShadeContext& sc) = 0;
    /// A grey value; by default the plain mean of the colour's three components.
    virtual float EvalMono(ShadeContext& sc);
    /// How the map bends the surface normal at the point, in camera space.
    virtual Point3 EvalNormalPerturb(ShadeContext& sc) = 0;

    /// The map's texture-coordinate generator; null for maps without one.
    virtual UVGen* GetTheUVGen() { return nullptr; }
    /// The map's 3-D coordinate generator; null for maps without one.
    virtual XYZGen* GetTheXYZGen() { return nullptr; }
    /// The map's transform of texture coordinates; the identity by default.
    virtual void GetUVTransform(Matrix3& uvtrans) { uvtrans.IdentityMatrix(); }
    /// U_WRAP and V_WRAP bits.
    virtual int GetTextureTiling() { return U_WRAP | V_WRAP; }
    /// Sets the strength of the map's output at time `t`; maps without an output stage
    /// ignore it.
    virtual void SetOutputLevel(TimeValue, float) {}
    /// TRUE when the map's output stage changes its result at this point.
    virtual bool IsLocalOutputMeaningful(ShadeContext&) { return false; }
};
