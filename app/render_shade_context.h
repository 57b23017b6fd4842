// The renderer's shading context: one per render thread, set up afresh for every ray hit with
// the point, normal and view in camera space and the lights that reach the point.
#pragma once

#include "host/shading/plain_shade_context.h"

class RenderShadeContext : public PlainShadeContext {
public:
    /// A context for a camera placed by `cameraToWorld`, shading at `t` under `ambient`.
    RenderShadeContext(const Matrix3& cameraToWorld, TimeValue t, const Color& ambient);

    /// Starts shading one point: `point`, the unit `normal` (facing the viewer) and the unit
    /// `view` direction from the eye, all in camera space. The output is reset, the
    /// sub-material number is 0 and the lights are left for AddLight.
    void Begin(const Point3& point, const Point3& normal, const Point3& view, bool backFaceHit);
};
