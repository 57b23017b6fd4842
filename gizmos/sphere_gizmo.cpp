#include "gizmos/sphere_gizmo.h"

#include "gizmos/gizmo_blocks.h"
#include "gizmos/gizmo_create_callback.h"
#include "gizmos/viewport_line_proc.h"
#include "module/class_ids.h"

#include <cmath>
#include <numbers>

GizmoRollupState SphereGizmo::rollup;

namespace {

// Presses the centre, drags Start and End Radius together, then moves End Radius alone
// (taking Start Radius down with it when it comes inside) until the click.
class SphereGizmoCreateCallBack : public GizmoCreateCallBack {
public:
    SphereGizmo* ob = nullptr;

protected:
    int Step(ViewExp* vpt, int msg, int point, int flags, IPoint2 m, Matrix3& mat) override;

private:
    void SetRadius(int index, float value) { ob->pblock->SetValue(index, 0, value); }

    Point3 p0, p1, p2;
    IPoint2 sp0, sp1, sp2;
};

int SphereGizmoCreateCallBack::Step(ViewExp* vpt, int msg, int point, int, IPoint2 m,
                                    Matrix3& mat) {
    switch (point) {
    case 0:
        sp0 = m;
        SetRadius(SPHERE_START_RADIUS, 0.0f);
        SetRadius(SPHERE_END_RADIUS, 0.0f);
        p0 = Snap(vpt, m);
        p1 = p0 + Point3(0.01f, 0.01f, 0.01f);
        mat.SetTrans(p0);
        return CREATE_CONTINUE;
    case 1: {
        sp1 = m;
        p1 = Snap(vpt, m);
        mat.SetTrans(p0);
        float radius = (p1 - p0).Length();
        SetRadius(SPHERE_START_RADIUS, radius);
        SetRadius(SPHERE_END_RADIUS, radius);
        ob->InvalidateUI();
        return CREATE_CONTINUE;
    }
    case 2: {
        sp2 = m;
        p2 = Snap(vpt, m);
        mat.SetTrans(p0);
        float radius = (p2 - p0).Length();
        SetRadius(SPHERE_END_RADIUS, radius);
        float start = 0.0f;
        Interval valid = FOREVER;
        ob->pblock->GetValue(SPHERE_START_RADIUS, 0, start, valid);
        if (radius < start) SetRadius(SPHERE_START_RADIUS, radius);
        ob->InvalidateUI();
        return msg == MOUSE_POINT ? CREATE_STOP : CREATE_CONTINUE;
    }
    default:
        return CREATE_CONTINUE;
    }
}

SphereGizmoCreateCallBack createCallBack;

constexpr int CIRCLE_SIDES = 16;

} // namespace

SphereGizmo::SphereGizmo() {
    ReplaceReference(0, CreateGizmoBlock(GizmoKind::Sphere));
}

Class_ID SphereGizmo::ClassID() {
    return SPHERE_GIZMO_CLASS_ID;
}

RefTargetHandle SphereGizmo::Clone(RemapDir& remap) {
    return CloneInto(new SphereGizmo, remap);
}

CreateMouseCallBack* SphereGizmo::GetCreateMouseCallBack() {
    createCallBack.ob = this;
    return &createCallBack;
}

void SphereGizmo::BeginEditParams(IObjParam* ip, ULONG flags, Animatable* prev) {
    GizmoObject::BeginEditParams(ip, flags, prev);
    BeginClassEdit(rollup, ip);
}

void SphereGizmo::EndEditParams(IObjParam* ip, ULONG flags, Animatable* next) {
    GizmoObject::EndEditParams(ip, flags, next);
    EndClassEdit(rollup, ip, flags);
}

ParamDimension* SphereGizmo::GetParamDim(int pbIndex) {
    return ParamDimOf(GizmoKind::Sphere, pbIndex);
}

TSTR SphereGizmo::GetParamName(int pbIndex) {
    return ParamNameOf(GizmoKind::Sphere, pbIndex);
}

void SphereGizmo::DrawGizmo(TimeValue t, GraphicsWindow* gw) {
    float start = SizeAt(SPHERE_START_RADIUS, t);
    float end = SizeAt(SPHERE_END_RADIUS, t);
    if (end < start) end = start;
    ViewportLineProc lp(gw);
    SphereCircles(lp, start);
    if (end > start) SphereCircles(lp, end);
}

void SphereGizmo::GizmoBoundBox(Matrix3& tm, TimeValue t, Box3& box) {
    float start = SizeAt(SPHERE_START_RADIUS, t);
    float end = SizeAt(SPHERE_END_RADIUS, t);
    BoxLineProc bp(&tm);
    SphereCircles(bp, end < start ? start : end);
    box += bp.Box();
}

void SphereCircles(LineProc& lp, float radius) {
    // Angle k of a circle; k = CIRCLE_SIDES is angle 0 again, exactly, so each circle closes.
    auto at = [radius](int k, float& c, float& s) {
        float a = static_cast<float>(k % CIRCLE_SIDES) * (std::numbers::pi_v<float> / 8.0f);
        c = radius * std::cos(a);
        s = radius * std::sin(a);
    };
    using Plane = Point3 (*)(float, float);
    const Plane planes[3] = {
        [](float c, float s) { return Point3(c, s, 0.0f); }, // XY from (r, 0, 0)
        [](float c, float s) { return Point3(0.0f, c, s); }, // YZ from (0, r, 0)
        [](float c, float s) { return Point3(c, 0.0f, s); }, // XZ from (r, 0, 0)
    };
    for (Plane plane : planes) {
        float c, s;
        at(0, c, s);
        Point3 from = plane(c, s);
        for (int k = 1; k <= CIRCLE_SIDES; ++k) {
            at(k, c, s);
            Point3 to = plane(c, s);
            EmitSegment(lp, from, to);
            from = to;
        }
    }
}
