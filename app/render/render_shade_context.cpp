#include "app/render/render_shade_context.h"

#include <cstddef>

namespace {

// Room for this many bytes beyond the lights keeps the list's writes off the cache lines of
// whatever the allocator puts after it.
constexpr std::size_t LIGHT_LIST_PADDING = 128;

} // namespace

RenderShadeContext::RenderShadeContext(const Matrix3& cameraToWorld, TimeValue t,
                                       const Color& ambient, int maxLights)
    : PlainShadeContext(cameraToWorld) {
    SetTime(t);
    ambientLight = ambient;
    // The list is allocated once, here, at its padded size: clearing keeps the capacity, so
    // no hit ever allocates or moves it.
    std::size_t room = static_cast<std::size_t>(maxLights > 0 ? maxLights : 0) +
                       LIGHT_LIST_PADDING / sizeof(LightDesc) + 1;
    for (std::size_t i = 0; i < room; ++i) AddLight({});
    ClearLights();
}

void RenderShadeContext::Begin(const Point3& p, const Point3& n, const Point3& v,
                               bool backFaceHit) {
    SetPoint(p);
    SetNormal(n);
    SetViewDir(v);
    backFace = backFaceHit ? TRUE : FALSE;
    mtlNum = 0;
    ResetOutput();
    ClearLights();
}
