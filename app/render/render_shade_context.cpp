#include "app/render/render_shade_context.h"

RenderShadeContext::RenderShadeContext(const Matrix3& cameraToWorld, TimeValue t,
                                       const Color& ambient, int maxLights)
    : PlainShadeContext(cameraToWorld) {
    SetTime(t);
    ambientLight = ambient;
    // The list is allocated once, here: clearing keeps the capacity, so no hit ever
    // allocates or moves it.
    for (int i = 0; i < maxLights; ++i) AddLight({});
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
