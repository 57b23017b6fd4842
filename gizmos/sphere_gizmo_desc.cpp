#include "gizmos/sphere_gizmo_desc.h"

#include "gizmos/sphere_gizmo.h"

#include "api/class_ids.h"
#include "resources/module_class_desc.h"

namespace {

ModuleClassDesc<SphereGizmo> theDesc(SPHERE_GIZMO_CLASS_NAME, HELPER_CLASS_ID,
                                     SPHERE_GIZMO_CLASS_ID, GIZMO_CATEGORY);

} // namespace

ClassDesc* GetSphereGizmoDesc() {
    return &theDesc;
}
