#include "host/shading/plain_shade_context.h"

Point3 PlainShadeContext::PointTo(const Point3& p, RefFrame ito) {
    return ito == REF_WORLD ? p * cameraToWorld : p;
}

Point3 PlainShadeContext::PointFrom(const Point3& p, RefFrame ifrom) {
    return ifrom == REF_WORLD ? p * worldToCamera : p;
}

const LightDesc* PlainShadeContext::GetLight(int n) {
    return n >= 0 && n < NumLights() ? &lights[static_cast<size_t>(n)] : nullptr;
}

void PlainShadeContext::SetCameraToWorld(const Matrix3& m) {
    cameraToWorld = m;
    worldToCamera = Inverse(m);
}
