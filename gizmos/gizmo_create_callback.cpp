#include "gizmos/gizmo_create_callback.h"

#include "gizmos/gizmo_object.h"

namespace {

constexpr int MIN_DRAG_PIXELS = 3;

} // namespace

int GizmoCreateCallBack::proc(ViewExp* vpt, int msg, int point, int flags, IPoint2 m,
                              Matrix3& mat) {
    if (msg == MOUSE_ABORT) return CREATE_ABORT;
    if (msg != MOUSE_POINT && msg != MOUSE_MOVE) return CREATE_CONTINUE;
    return Step(vpt, msg, point, flags, m, mat);
}

void GizmoCreateCallBack::SetSize(int index, float value) {
    ob->pblock->SetValue(index, 0, value);
}

Point3 GizmoCreateCallBack::Snap(ViewExp* vpt, IPoint2 m) {
    IPoint2 snapped;
    return vpt->SnapPoint(m, snapped, nullptr, SNAP_IN_PLANE);
}

float GizmoCreateCallBack::DragHeight(ViewExp* vpt, const Point3& base, IPoint2 from, IPoint2 to) {
    return vpt->SnapLength(vpt->GetCPDisp(base, Point3(0.0f, 0.0f, 1.0f), from, to));
}

bool GizmoCreateCallBack::TooCloseTo(IPoint2 m, IPoint2 start) {
    return static_cast<int>(Length(m - start)) < MIN_DRAG_PIXELS;
}
