// A shading context whose point, normal, view, time and lights are set directly: what tests,
// point evaluation and a renderer that owns its camera matrix use.
#pragma once

#include "host/base/cache_line.h"
#include "host/math/matrix3.h"
#include "host/shading/shade_context.h"

#include <vector>

/// Camera space is world space unless a camera-to-world transform is given.
class PlainShadeContext : public ShadeContext {
public:
    PlainShadeContext() = default;
    explicit PlainShadeContext(const Matrix3& cameraToWorld) { SetCameraToWorld(cameraToWorld); }

    Point3 P() override { return point; }
    Point3 Normal() override { return normal; }
    void SetNormal(const Point3& n) override { normal = n; }
    Point3 ViewDir() override { return view; }
    TimeValue CurTime() override { return time; }
    Point3 PointTo(const Point3& p, RefFrame ito) override;
    Point3 PointFrom(const Point3& p, RefFrame ifrom) override;
    int NumLights() override { return static_cast<int>(lights.size()); }
    const LightDesc* GetLight(int n) override;

    /// Sets the shading point, in camera space.
    void SetPoint(const Point3& pCamera) { point = pCamera; }
    /// Sets the direction from the eye to the point, in camera space (normalised here).
    void SetViewDir(const Point3& v) { view = Normalize(v); }
    void SetTime(TimeValue t) { time = t; }
    /// Sets the transform from camera space to world space; its inverse is kept for PointFrom.
    void SetCameraToWorld(const Matrix3& m);
    void AddLight(const LightDesc& light) { lights.push_back(light); }
    void ClearLights() { lights.clear(); }

private:
    Point3 point;
    Point3 normal{0.0f, 0.0f, 1.0f};
    Point3 view{0.0f, 0.0f, -1.0f};
    TimeValue time = 0;
    Matrix3 cameraToWorld;
    Matrix3 worldToCamera;
    // Written at every hit: on lines of its own, so that a renderer's contexts, one a thread,
    // never make the threads wait on each other.
    std::vector<LightDesc, CacheLineAllocator<LightDesc>> lights;
};
