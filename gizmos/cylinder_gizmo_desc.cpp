#include "gizmos/cylinder_gizmo_desc.h"

#include "gizmos/cylinder_gizmo.h"

#include "api/class_ids.h"
#include "resources/module_class_desc.h"

namespace {

ModuleClassDesc<CylinderGizmo> theDesc(CYLINDER_GIZMO_CLASS_NAME, HELPER_CLASS_ID,
                                       CYLINDER_GIZMO_CLASS_ID, GIZMO_CATEGORY);

} // namespace

ClassDesc* GetCylinderGizmoDesc() {
    return &theDesc;
}
