// What the three gizmo creation callbacks share: the gizmo being built and its size writes,
// the message protocol, the snap onto the construction plane, height drags, the abort rule.
#pragma once

#include "host/scene/create_mouse_callback.h"
#include "host/scene/view_exp.h"

class GizmoObject;

class GizmoCreateCallBack : public CreateMouseCallBack {
public:
    /// The gizmo being created; set by its GetCreateMouseCallBack.
    GizmoObject* ob = nullptr;

    /// MOUSE_ABORT aborts, MOUSE_POINT and MOUSE_MOVE run Step, anything else continues.
    int proc(ViewExp* vpt, int msg, int point, int flags, IPoint2 m, Matrix3& mat) final;

protected:
    /// The shape's handling of point `point`; `msg` is MOUSE_POINT or MOUSE_MOVE.
    virtual int Step(ViewExp* vpt, int msg, int point, int flags, IPoint2 m, Matrix3& mat) = 0;

    /// Writes size parameter `index` of the new gizmo at time 0, where creation builds it.
    void SetSize(int index, float value);

    /// The construction-plane point under `m`, snapped in the plane.
    static Point3 Snap(ViewExp* vpt, IPoint2 m);
    /// The snapped signed distance along the plane's Z axis at `base` that the mouse moving
    /// from `from` to `to` stands for.
    static float DragHeight(ViewExp* vpt, const Point3& base, IPoint2 from, IPoint2 to);
    /// TRUE when `m` lies less than 3 whole pixels (distance truncated) from `start`: too
    /// small a drag to make a gizmo of.
    static bool TooCloseTo(IPoint2 m, IPoint2 start);
};
