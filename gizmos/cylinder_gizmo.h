// The cylinder gizmo: a cylinder about its node's local Z axis, centred on the pivot, with a
// falloff cylinder around it, and its four-step creation by mouse, which may turn the node.
#pragma once

#include "api/class_ids.h"
#include "gizmos/gizmo_shape.h"

class CylinderGizmo : public GizmoShape<CylinderGizmo, GizmoKind::Cylinder> {
public:
    /// A cylinder with the default block: sizes 0, the shared defaults for the rest.
    CylinderGizmo();

    Class_ID ClassID() override;
    /// The class's one creation callback, now building this cylinder.
    CreateMouseCallBack* GetCreateMouseCallBack() override;
    const TCHAR* GetObjectName() override { return "Velorin Cylinder"; }
    void InitNodeName(TSTR& s) override { s = CYLINDER_GIZMO_CLASS_NAME; }

    /// The cylinder, then the falloff cylinder when Falloff Radius is above 0.
    void DrawGizmo(TimeValue t, GraphicsWindow* gw) override;
    /// The falloff cylinder (the cylinder itself without falloff).
    void GizmoBoundBox(Matrix3& tm, TimeValue t, Box3& box) override;
};

/// The outline of a cylinder of `radius` and `height` grown by `grow`: 16-sided rims and 16
/// vertical edges (the one at angle 0 twice); 49 two-point runs.
void CylinderOutline(LineProc& lp, float radius, float height, float grow);
