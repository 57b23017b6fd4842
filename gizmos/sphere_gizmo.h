// The sphere gizmo: full influence inside Start Radius fading out at End Radius, drawn as
// three circles per radius, and its three-step creation by mouse.
#pragma once

#include "api/class_ids.h"
#include "gizmos/gizmo_shape.h"

class SphereGizmo : public GizmoShape<SphereGizmo, GizmoKind::Sphere> {
public:
    /// A sphere with the default block: radii 0, the shared defaults for the rest.
    SphereGizmo();

    Class_ID ClassID() override;
    /// The class's one creation callback, now building this sphere.
    CreateMouseCallBack* GetCreateMouseCallBack() override;
    const TCHAR* GetObjectName() override { return "Velorin Sphere"; }
    void InitNodeName(TSTR& s) override { s = SPHERE_GIZMO_CLASS_NAME; }

    /// The circles of the start radius, then those of the end radius when it is larger.
    void DrawGizmo(TimeValue t, GraphicsWindow* gw) override;
    /// The circles of the end radius.
    void GizmoBoundBox(Matrix3& tm, TimeValue t, Box3& box) override;
};

/// Three 16-sided circles of `radius` in the local XY, YZ and XZ planes; 48 two-point runs.
void SphereCircles(LineProc& lp, float radius);
