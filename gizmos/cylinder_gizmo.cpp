#include "gizmos/cylinder_gizmo.h"

#include "api/class_ids.h"
#include "gizmos/gizmo_blocks.h"
#include "gizmos/gizmo_create_callback.h"
#include "gizmos/viewport_line_proc.h"

namespace {

// Presses the centre, drags the radius (Ctrl turns the node towards the mouse, in snapped
// steps), then drags the height and the falloff.
class CylinderGizmoCreateCallBack : public GizmoCreateCallBack {
protected:
    int Step(ViewExp* vpt, int msg, int point, int flags, IPoint2 m, Matrix3& mat) override;

private:
    Point3 p0, p1;
    IPoint2 sp0, sp1, sp2;
};

int CylinderGizmoCreateCallBack::Step(ViewExp* vpt, int msg, int point, int flags, IPoint2 m,
                                      Matrix3& mat) {
    switch (point) {
    case 0:
        sp0 = m;
        p0 = Snap(vpt, m);
        mat.SetTrans(p0);
        SetSize(CYL_RADIUS, 0.01f);
        SetSize(CYL_HEIGHT, 0.01f);
        SetSize(CYL_FALLOFF, 0.0f);
        return CREATE_CONTINUE;
    case 1: {
        // Rebuilt every time, so letting go of Ctrl turns the node back.
        mat.IdentityMatrix();
        sp1 = m;
        p1 = Snap(vpt, m);
        mat.SetTrans(p0);
        float radius = (p1 - p0).Length();
        SetSize(CYL_RADIUS, radius);
        ob->InvalidateUI();
        IObjParam* ip = CylinderGizmo::rollup.editInterface;
        if ((flags & MOUSE_CTRL) && ip)
            mat.PreRotateZ(ip->SnapAngle(std::atan2(p1.y - p0.y, p1.x - p0.x), TRUE, FALSE));
        if (msg == MOUSE_POINT && (TooCloseTo(m, sp0) || radius < 0.1f)) return CREATE_ABORT;
        return CREATE_CONTINUE;
    }
    case 2:
        // Dragging downwards stores a negative height, which draws and samples as 0.
        SetSize(CYL_HEIGHT, DragHeight(vpt, p1, sp1, m));
        ob->InvalidateUI();
        sp2 = m;
        if (msg == MOUSE_POINT && TooCloseTo(m, sp0)) return CREATE_ABORT;
        return CREATE_CONTINUE;
    case 3:
        SetSize(CYL_FALLOFF, DragHeight(vpt, p1, sp2, m));
        ob->InvalidateUI();
        return msg == MOUSE_POINT ? CREATE_STOP : CREATE_CONTINUE;
    default:
        return CREATE_CONTINUE;
    }
}

CylinderGizmoCreateCallBack createCallBack;

// Rim point k of a circle of radius r at height z.
Point3 RimPoint(float r, int k, float z) {
    Point3 p = CirclePoint(r, k);
    p.z = z;
    return p;
}

} // namespace

CylinderGizmo::CylinderGizmo() {
    ReplaceReference(0, CreateGizmoBlock(GizmoKind::Cylinder));
}

Class_ID CylinderGizmo::ClassID() {
    return CYLINDER_GIZMO_CLASS_ID;
}

CreateMouseCallBack* CylinderGizmo::GetCreateMouseCallBack() {
    createCallBack.ob = this;
    return &createCallBack;
}

void CylinderGizmo::DrawGizmo(TimeValue t, GraphicsWindow* gw) {
    float radius = SizeAt(CYL_RADIUS, t), height = SizeAt(CYL_HEIGHT, t);
    float falloff = SizeAt(CYL_FALLOFF, t);
    ViewportLineProc lp(gw);
    CylinderOutline(lp, radius, height, 0.0f);
    if (falloff > 0.0f) CylinderOutline(lp, radius, height, falloff);
}

void CylinderGizmo::GizmoBoundBox(Matrix3& tm, TimeValue t, Box3& box) {
    BoxLineProc bp(&tm);
    CylinderOutline(bp, SizeAt(CYL_RADIUS, t), SizeAt(CYL_HEIGHT, t), SizeAt(CYL_FALLOFF, t));
    box += bp.Box();
}

void CylinderOutline(LineProc& lp, float radius, float height, float grow) {
    const float r = radius + grow, z = height * 0.5f + grow;
    EmitSegment(lp, RimPoint(r, 0, -z), RimPoint(r, 0, z));
    for (int k = 1; k <= CIRCLE_SIDES; ++k) {
        EmitSegment(lp, RimPoint(r, k - 1, z), RimPoint(r, k, z));
        EmitSegment(lp, RimPoint(r, k - 1, -z), RimPoint(r, k, -z));
        EmitSegment(lp, RimPoint(r, k, -z), RimPoint(r, k, z));
    }
}
