#include "app/render_shade_context.h"

RenderShadeContext::RenderShadeContext(const Matrix3& cameraToWorld, TimeValue t,
                                       const Color& ambient)
    : PlainShadeContext(cameraToWorld) {
    SetTime(t);
    ambientLight = ambient;
}

void RenderShadeContext::Begin(const Point3& point, const Point3& normal, const Point3& view,
                               bool backFaceHit) {
    SetPoint(point);
    SetNormal(normal);
    SetViewDir(view);
    backFace = backFaceHit ? TRUE : FALSE;
    mtlNum = 0;
    ResetOutput();
    ClearLights();
}
