#include "map/gizmo_blend_map_desc.h"

#include "map/gizmo_blend_map.h"

#include "api/class_ids.h"
#include "resources/module_class_desc.h"
#include "resources/resource_ids.h"

namespace {

ModuleClassDesc<GizmoBlendMap> theDesc(IDS_MAP_CLASS_NAME, TEXMAP_CLASS_ID,
                                       GIZMO_BLEND_MAP_CLASS_ID, TEXMAP_CAT_3D);

} // namespace

ClassDesc* GetGizmoBlendMapDesc() {
    return &theDesc;
}
