#include "gizmos/sphere_gizmo_desc.h"

#include "gizmos/sphere_gizmo.h"
#include "module/class_ids.h"

namespace {

class SphereGizmoClassDesc : public ClassDesc {
public:
    int IsPublic() override { return TRUE; }
    void* Create(BOOL) override { return static_cast<ReferenceTarget*>(new SphereGizmo); }
    const TCHAR* ClassName() override { return "VelSphere"; }
    SClass_ID SuperClassID() override { return HELPER_CLASS_ID; }
    Class_ID ClassID() override { return SPHERE_GIZMO_CLASS_ID; }
    const TCHAR* Category() override { return GIZMO_CATEGORY; }
};

SphereGizmoClassDesc theDesc;

} // namespace

ClassDesc* GetSphereGizmoDesc() {
    return &theDesc;
}
