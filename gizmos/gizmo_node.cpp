#include "gizmos/gizmo_node.h"

#include "api/class_ids.h"
#include "host/scene/inode.h"

BOOL IsGizmoNode(INode* node, TimeValue t) {
    if (!node) return FALSE;
    Object* obj = node->EvalWorldState(t, TRUE).obj;
    if (!obj || obj->SuperClassID() != HELPER_CLASS_ID) return FALSE;
    Class_ID id = obj->ClassID();
    return id == SPHERE_GIZMO_CLASS_ID || id == BOX_GIZMO_CLASS_ID || id == CYLINDER_GIZMO_CLASS_ID
               ? TRUE
               : FALSE;
}
