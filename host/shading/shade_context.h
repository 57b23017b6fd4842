// The renderer's view of one shading point, handed to materials and maps: where the point is,
// which way it faces, the lights that reach it, and the output they write into.
#pragma once

#include "host/base/max_types.h"
#include "host/math/color.h"
#include "host/math/point3.h"
#include "host/shading/shade_output.h"

#include <ostream>

/// Coordinate frames a shading context converts points between.
enum RefFrame {
    /// The renderer's camera space, in which P(), Normal() and ViewDir() are given.
    REF_CAMERA = 0,
    REF_WORLD = 1,
};

/// One light as the shading point sees it.
struct LightDesc {
    /// Position in camera space.
    Point3 position;
    Color color{1.0f, 1.0f, 1.0f};
    float multiplier = 1.0f;

    /// The light's colour scaled by its multiplier.
    Color Intensity() const { return color * multiplier; }
    bool operator==(const LightDesc&) const = default;
};

std::ostream& operator<<(std::ostream& os, const LightDesc& light);

/// A renderer keeps one context per shading thread, so everything that varies per shading
/// point lives here and never in the material or map being shaded.
class ShadeContext {
public:
    virtual ~ShadeContext() = default;

    /// The shading point in camera space.
    virtual Point3 P() = 0;
    /// The unit surface normal in camera space, facing the viewer.
    virtual Point3 Normal() = 0;
    /// Replaces the normal, for bump mapping; a material that changes it puts it back.
    virtual void SetNormal(const Point3& n) = 0;
    /// Unit direction from the eye towards the point, in camera space.
    virtual Point3 ViewDir() = 0;
    virtual TimeValue CurTime() = 0;

    /// Converts point `p` from camera space into frame `ito`.
    virtual Point3 PointTo(const Point3& p, RefFrame ito) = 0;
    /// Converts point `p` from frame `ifrom` into camera space.
    virtual Point3 PointFrom(const Point3& p, RefFrame ifrom) = 0;

    /// Number of lights that may reach the point.
    virtual int NumLights() = 0;
    /// Light `n`, or null for an index outside 0..NumLights()-1.
    virtual const LightDesc* GetLight(int n) = 0;

    /// Black, opaque, index of refraction 1, no G-buffer id, flags clear.
    void ResetOutput() { out.Reset(); }
    void SetGBufferID(int gbid) { out.gbufId = gbid; }

    /// Where the material being shaded writes its result.
    ShadeOutput out;
    /// Which sub-material of a multi-material object the point belongs to.
    int mtlNum = 0;
    /// TRUE when the point is seen from behind its surface.
    BOOL backFace = FALSE;
    /// Light that reaches every point regardless of direction.
    Color ambientLight;
};
