#include "app/render_shade_context.h"

#include <cstddef>

namespace {

// Room for this many bytes beyond the lights keeps the list's writes off the cache lines of
// whatever the allocator puts after it.
constexpr std::size_t LIGHT_LIST_PADDING = 128;

} // namespace

RenderShadeContext::RenderShadeContext(const Matrix3& cameraToWorld, const Matrix3& worldToCamera,
                                       TimeValue t, const Color& ambient, int maxLights)
    : cameraToWorld(cameraToWorld), worldToCamera(worldToCamera), time(t) {
    ambientLight = ambient;
    lights.reserve(static_cast<std::size_t>(maxLights > 0 ? maxLights : 0) +
                   LIGHT_LIST_PADDING / sizeof(LightDesc) + 1);
}

Point3 RenderShadeContext::PointTo(const Point3& p, RefFrame ito) {
    return ito == REF_WORLD ? p * cameraToWorld : p;
}

Point3 RenderShadeContext::PointFrom(const Point3& p, RefFrame ifrom) {
    return ifrom == REF_WORLD ? p * worldToCamera : p;
}

const LightDesc* RenderShadeContext::GetLight(int n) {
    return n >= 0 && n < NumLights() ? &lights[static_cast<std::size_t>(n)] : nullptr;
}

void RenderShadeContext::Begin(const Point3& p, const Point3& n, const Point3& v,
                               bool backFaceHit) {
    point = p;
    normal = n;
    view = v;
    backFace = backFaceHit ? TRUE : FALSE;
    mtlNum = 0;
    ResetOutput();
    lights.clear();
}
