// The renderer's shading context: one per render thread, set up afresh for every ray hit with
// the point, normal and view in camera space and the lights that reach it.
#pragma once

#include "host/base/cache_line.h"
#include "host/shading/plain_shade_context.h"

/// Every context of a render is written at every hit by its own thread. Aligned to a cache
/// line, and with its light list kept apart, no two of them share a line: a shared line would
/// make the threads wait on each other at every sample.
class alignas(CACHE_LINE) RenderShadeContext : public PlainShadeContext {
public:
    /// A context for a camera placed by `cameraToWorld`, shading at `t` under `ambient`, for
    /// points that up to `maxLights` lights reach.
    RenderShadeContext(const Matrix3& cameraToWorld, TimeValue t, const Color& ambient,
                       int maxLights);

    /// Starts shading one point: `p`, the unit normal `n` (facing the viewer) and the unit
    /// view direction `v` from the eye, all in camera space. The output is reset, the
    /// sub-material number is 0 and no light reaches the point until AddLight.
    void Begin(const Point3& p, const Point3& n, const Point3& v, bool backFaceHit);
};
