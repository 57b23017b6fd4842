#include "gizmos/box_gizmo_desc.h"

#include "gizmos/box_gizmo.h"

#include "api/class_ids.h"
#include "resources/module_class_desc.h"

namespace {

ModuleClassDesc<BoxGizmo> theDesc(BOX_GIZMO_CLASS_NAME, HELPER_CLASS_ID, BOX_GIZMO_CLASS_ID,
                                  GIZMO_CATEGORY);

} // namespace

ClassDesc* GetBoxGizmoDesc() {
    return &theDesc;
}
