#include "tests/support/gizmo_scene.h"

#include "gizmos/gizmo_blocks.h"
#include "host/core/hold.h"
#include "module/dll_main.h"

void GizmoScene::StartModule() {
    ASSERT_EQ(DllMain(GetModuleHandleFromAddress(&moduleInstance), DLL_PROCESS_ATTACH, nullptr),
              TRUE);
}

void GizmoScene::SetUp() {
    StartModule();
    theHold.ResetForTests();
    ResetCOREInterfaceForTests();
    GizmoObject::editedGizmo = nullptr;
    ip = GetCOREInterface();

    box = new BoxGizmo;
    box->pblock->SetValue(BOX_WIDTH, 0, 10.0f);
    box->pblock->SetValue(BOX_LENGTH, 0, 20.0f);
    box->pblock->SetValue(BOX_HEIGHT, 0, 30.0f);
    boxNode = AddNode(box, Point3(0, 0, 0));

    cylinder = new CylinderGizmo;
    cylinder->pblock->SetValue(CYL_RADIUS, 0, 10.0f);
    cylinder->pblock->SetValue(CYL_HEIGHT, 0, 30.0f);
    cylinderNode = AddNode(cylinder, Point3(100, 0, 0));

    sphere = new SphereGizmo;
    sphere->pblock->SetValue(SPHERE_START_RADIUS, 0, 10.0f);
    sphere->pblock->SetValue(SPHERE_END_RADIUS, 0, 20.0f);
    sphereNode = AddNode(sphere, Point3(0, 100, 0));
}

void GizmoScene::TearDown() {
    // Rollups a test left open go while their interface still stands.
    ip->EndObjectParams();
    for (GizmoRollupState* rollup :
         {&BoxGizmo::rollup, &CylinderGizmo::rollup, &SphereGizmo::rollup})
        RemoveGizmoRollup(*rollup, ip);
    GizmoObject::editedGizmo = nullptr;
    BoxGizmo::rollup = {};
    CylinderGizmo::rollup = {};
    SphereGizmo::rollup = {};
    theHold.ResetForTests();
    ResetCOREInterfaceForTests();
}

INode* GizmoScene::AddNode(GizmoObject* gizmo, const Point3& pos) {
    INode* node = ip->CreateObjectNode(gizmo);
    node->SetNodeTM(0, TransMatrix(pos));
    return node;
}

float GizmoScene::Param(GizmoObject* gizmo, int index, TimeValue t) {
    float v = 0.0f;
    Interval valid = FOREVER;
    EXPECT_TRUE(gizmo->pblock->GetValue(index, t, v, valid)) << "parameter " << index;
    return v;
}
