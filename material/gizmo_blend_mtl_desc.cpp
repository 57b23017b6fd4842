#include "material/gizmo_blend_mtl_desc.h"

#include "material/gizmo_blend_mtl.h"

#include "api/class_ids.h"
#include "resources/module_class_desc.h"
#include "resources/resource_ids.h"

namespace {

ModuleClassDesc<GizmoBlendMtl> theDesc(IDS_MTL_CLASS_NAME, MATERIAL_CLASS_ID,
                                       GIZMO_BLEND_MTL_CLASS_ID, "");

} // namespace

ClassDesc* GetGizmoBlendMtlDesc() {
    return &theDesc;
}
