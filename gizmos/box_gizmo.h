// The box gizmo: a box about its node's pivot (Width along local X, Length along Y, Height
// along Z) with a falloff box around it, and its four-step creation by mouse.
#pragma once

#include "api/class_ids.h"
#include "gizmos/gizmo_shape.h"

class BoxGizmo : public GizmoShape<BoxGizmo, GizmoKind::Box> {
public:
    /// A box with the default block: sizes 0, the shared defaults for the rest.
    BoxGizmo();

    Class_ID ClassID() override;
    /// The class's one creation callback, now building this box.
    CreateMouseCallBack* GetCreateMouseCallBack() override;
    const TCHAR* GetObjectName() override { return "Velorin Box"; }
    void InitNodeName(TSTR& s) override { s = BOX_GIZMO_CLASS_NAME; }

    /// The box, then the falloff box when Falloff Radius is above 0.
    void DrawGizmo(TimeValue t, GraphicsWindow* gw) override;
    /// The falloff box (the box itself without falloff).
    void GizmoBoundBox(Matrix3& tm, TimeValue t, Box3& box) override;
};

/// The outline of a box of the given sizes (negative ones read as given) grown by `grow` on
/// every side: bottom rectangle, top rectangle, four vertical edges; 12 two-point runs.
void BoxOutline(LineProc& lp, float width, float length, float height, float grow);
