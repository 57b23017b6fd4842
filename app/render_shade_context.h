// The renderer's shading context: one per render thread, set up afresh for every ray hit with
// the point, normal and view in camera space and the lights that reach the point.
#pragma once

#include "host/math/matrix3.h"
#include "host/shading/shade_context.h"

#include <vector>

/// Every context of a render is written at every hit by its own thread. Aligned to a cache
/// line, and with its light list kept apart, no two of them share a line: a shared line would
/// make the threads wait on each other at every sample.
class alignas(64) RenderShadeContext : public ShadeContext {
public:
    /// A context for a camera placed by `cameraToWorld` (with its inverse `worldToCamera`),
    /// shading at `t` under `ambient`, for points that up to `maxLights` lights reach.
    RenderShadeContext(const Matrix3& cameraToWorld, const Matrix3& worldToCamera, TimeValue t,
                       const Color& ambient, int maxLights);

    Point3 P() override { return point; }
    Point3 Normal() override { return normal; }
    void SetNormal(const Point3& n) override { normal = n; }
    Point3 ViewDir() override { return view; }
    TimeValue CurTime() override { return time; }
    /// Camera space to world space through the camera's placement.
    Point3 PointTo(const Point3& p, RefFrame ito) override;
    Point3 PointFrom(const Point3& p, RefFrame ifrom) override;
    int NumLights() override { return static_cast<int>(lights.size()); }
    const LightDesc* GetLight(int n) override;

    /// Starts shading one point: `p`, the unit normal `n` (facing the viewer) and the unit
    /// view direction `v` from the eye, all in camera space. The output is reset, the
    /// sub-material number is 0 and no light reaches the point until AddLight.
    void Begin(const Point3& p, const Point3& n, const Point3& v, bool backFaceHit);
    /// A light (in camera space) that reaches the point being shaded.
    void AddLight(const LightDesc& light) { lights.push_back(light); }

private:
    Matrix3 cameraToWorld;
    Matrix3 worldToCamera;
    TimeValue time;
    Point3 point;
    Point3 normal{0.0f, 0.0f, 1.0f};
    Point3 view{0.0f, 0.0f, -1.0f};
    std::vector<LightDesc> lights;
};
