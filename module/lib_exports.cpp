#include "module/lib_exports.h"

#include "gizmos/box_gizmo_desc.h"
#include "gizmos/cylinder_gizmo_desc.h"
#include "gizmos/sphere_gizmo_desc.h"
#include "map/gizmo_blend_map_desc.h"
#include "material/gizmo_blend_mtl_desc.h"

extern "C" const TCHAR* LibDescription() {
    return "Velorin v1.2";
}

extern "C" int LibNumberClasses() {
    return 5;
}

extern "C" ClassDesc* LibClassDesc(int i) {
    // Compared as unsigned so that a negative index falls through to null.
    switch (static_cast<unsigned>(i)) {
    case 0:
        return GetSphereGizmoDesc();
    case 1:
        return GetGizmoBlendMtlDesc();
    case 2:
        return GetBoxGizmoDesc();
    case 3:
        return GetCylinderGizmoDesc();
    case 4:
        return GetGizmoBlendMapDesc();
    default:
        return nullptr;
    }
}

extern "C" ULONG LibVersion() {
    return HOST_LIB_VERSION;
}
