#include "map/gizmo_blend_map_desc.h"

#include "map/gizmo_blend_map.h"

#include "module/class_ids.h"
#include "module/get_string.h"

namespace {

class GizmoBlendMapClassDesc : public ClassDesc {
public:
    int IsPublic() override { return TRUE; }
    void* Create(BOOL) override { return static_cast<ReferenceTarget*>(new GizmoBlendMap); }
    // Fetched on every call: the shared string buffer may have changed since.
    const TCHAR* ClassName() override { return GetString(47); }
    SClass_ID SuperClassID() override { return TEXMAP_CLASS_ID; }
    Class_ID ClassID() override { return GIZMO_BLEND_MAP_CLASS_ID; }
    const TCHAR* Category() override { return TEXMAP_CAT_3D; }
};

GizmoBlendMapClassDesc theDesc;

} // namespace

ClassDesc* GetGizmoBlendMapDesc() {
    return &theDesc;
}
