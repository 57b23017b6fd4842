#include "gizmos/box_gizmo_desc.h"

#include "gizmos/box_gizmo.h"
#include "module/class_ids.h"

namespace {

class BoxGizmoClassDesc : public ClassDesc {
public:
    int IsPublic() override { return TRUE; }
    void* Create(BOOL) override { return static_cast<ReferenceTarget*>(new BoxGizmo); }
    const TCHAR* ClassName() override { return "VelBox"; }
    SClass_ID SuperClassID() override { return HELPER_CLASS_ID; }
    Class_ID ClassID() override { return BOX_GIZMO_CLASS_ID; }
    const TCHAR* Category() override { return GIZMO_CATEGORY; }
};

BoxGizmoClassDesc theDesc;

} // namespace

ClassDesc* GetBoxGizmoDesc() {
    return &theDesc;
}
