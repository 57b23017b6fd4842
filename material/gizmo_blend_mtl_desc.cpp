#include "material/gizmo_blend_mtl_desc.h"

#include "material/gizmo_blend_mtl.h"

#include "module/class_ids.h"
#include "module/get_string.h"

namespace {

class GizmoBlendMtlClassDesc : public ClassDesc {
public:
    int IsPublic() override { return TRUE; }
    void* Create(BOOL loading) override {
        return static_cast<ReferenceTarget*>(new GizmoBlendMtl(loading));
    }
    // Fetched on every call: the shared string buffer may have changed since.
    const TCHAR* ClassName() override { return GetString(5); }
    SClass_ID SuperClassID() override { return MATERIAL_CLASS_ID; }
    Class_ID ClassID() override { return GIZMO_BLEND_MTL_CLASS_ID; }
    const TCHAR* Category() override { return ""; }
};

GizmoBlendMtlClassDesc theDesc;

} // namespace

ClassDesc* GetGizmoBlendMtlDesc() {
    return &theDesc;
}
