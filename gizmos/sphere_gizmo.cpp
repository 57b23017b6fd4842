#include "gizmos/sphere_gizmo.h"

#include "api/class_ids.h"
#include "gizmos/gizmo_blocks.h"
#include "gizmos/gizmo_create_callback.h"
#include "gizmos/viewport_line_proc.h"

namespace {

// Presses the centre, drags Start and End Radius together, then moves End Radius alone
// (taking Start Radius down with it when it comes inside) until the click.
class SphereGizmoCreateCallBack : public GizmoCreateCallBack {
protected:
    int Step(ViewExp* vpt, int msg, int point, int flags, IPoint2 m, Matrix3& mat) override;

private:
    /// Records `m` as `sp` and its snapped point as `p`, keeps the node on the centre and
    /// returns the distance of `p` from the centre.
    float DragRadius(ViewExp* vpt, IPoint2 m, IPoint2& sp, Point3& p, Matrix3& mat) {
        sp = m;
        p = Snap(vpt, m);
        mat.SetTrans(p0);
        return (p - p0).Length();
    }

    Point3 p0, p1, p2;
    IPoint2 sp0, sp1, sp2;
};

int SphereGizmoCreateCallBack::Step(ViewExp* vpt, int msg, int point, int, IPoint2 m,
                                    Matrix3& mat) {
    switch (point) {
    case 0:
        sp0 = m;
        SetSize(SPHERE_START_RADIUS, 0.0f);
        SetSize(SPHERE_END_RADIUS, 0.0f);
        p0 = Snap(vpt, m);
        p1 = p0 + Point3(0.01f, 0.01f, 0.01f);
        mat.SetTrans(p0);
        return CREATE_CONTINUE;
    case 1: {
        float radius = DragRadius(vpt, m, sp1, p1, mat);
        SetSize(SPHERE_START_RADIUS, radius);
        SetSize(SPHERE_END_RADIUS, radius);
        ob->InvalidateUI();
        return CREATE_CONTINUE;
    }
    case 2: {
        float radius = DragRadius(vpt, m, sp2, p2, mat);
        SetSize(SPHERE_END_RADIUS, radius);
        float start = 0.0f;
        Interval valid = FOREVER;
        ob->pblock->GetValue(SPHERE_START_RADIUS, 0, start, valid);
        if (radius < start) SetSize(SPHERE_START_RADIUS, radius);
        ob->InvalidateUI();
        return msg == MOUSE_POINT ? CREATE_STOP : CREATE_CONTINUE;
    }
    default:
        return CREATE_CONTINUE;
    }
}

SphereGizmoCreateCallBack createCallBack;

} // namespace

SphereGizmo::SphereGizmo() {
    ReplaceReference(0, CreateGizmoBlock(GizmoKind::Sphere));
}

Class_ID SphereGizmo::ClassID() {
    return SPHERE_GIZMO_CLASS_ID;
}

CreateMouseCallBack* SphereGizmo::GetCreateMouseCallBack() {
    createCallBack.ob = this;
    return &createCallBack;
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
    // The XY circle, laid into each plane.
    using Plane = Point3 (*)(const Point3&);
    const Plane planes[3] = {
        [](const Point3& p) { return p; },                      // XY from (r, 0, 0)
        [](const Point3& p) { return Point3(0.0f, p.x, p.y); }, // YZ from (0, r, 0)
        [](const Point3& p) { return Point3(p.x, 0.0f, p.y); }, // XZ from (r, 0, 0)
    };
    for (Plane plane : planes) {
        Point3 from = plane(CirclePoint(radius, 0));
        for (int k = 1; k <= CIRCLE_SIDES; ++k) {
            Point3 to = plane(CirclePoint(radius, k));
            EmitSegment(lp, from, to);
            from = to;
        }
    }
}
