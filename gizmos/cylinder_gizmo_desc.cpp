#include "gizmos/cylinder_gizmo_desc.h"

#include "gizmos/cylinder_gizmo.h"
#include "module/class_ids.h"

namespace {

class CylinderGizmoClassDesc : public ClassDesc {
public:
    int IsPublic() override { return TRUE; }
    void* Create(BOOL) override { return static_cast<ReferenceTarget*>(new CylinderGizmo); }
    const TCHAR* ClassName() override { return "VelCyl"; }
    SClass_ID SuperClassID() override { return HELPER_CLASS_ID; }
    Class_ID ClassID() override { return CYLINDER_GIZMO_CLASS_ID; }
    const TCHAR* Category() override { return GIZMO_CATEGORY; }
};

CylinderGizmoClassDesc theDesc;

} // namespace

ClassDesc* GetCylinderGizmoDesc() {
    return &theDesc;
}
