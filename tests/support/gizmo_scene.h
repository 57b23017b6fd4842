// A test fixture with a fresh host holding one node of each gizmo kind at known sizes and
// places, and the module started so gizmos can read their string table.
#pragma once

#include "gizmos/box_gizmo.h"
#include "gizmos/cylinder_gizmo.h"
#include "gizmos/sphere_gizmo.h"
#include "host/scene/inode.h"
#include "host/scene/interface.h"

#include <gtest/gtest.h>

// The scene, all at time 0 and with no animation:
//   "VelBox001"    box Width 10, Length 20, Height 30, no falloff, at (0, 0, 0)
//   "VelCyl001"    cylinder Radius 10, Height 30, no falloff, at (100, 0, 0)
//   "VelSphere001" sphere Start Radius 10, End Radius 20, at (0, 100, 0)
// Every other parameter has its default. Set-up and tear-down reset the core interface, the
// undo hold and the edited gizmo, and tear-down removes the rollups a test left open, so each
// test starts from this scene alone.
class GizmoScene : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Starts the module the way the host's loader does (needed for parameter names).
    static void StartModule();
    /// A new node holding `gizmo`, placed at `pos`.
    INode* AddNode(GizmoObject* gizmo, const Point3& pos);
    /// Float parameter `index` of `gizmo` at `t`.
    static float Param(GizmoObject* gizmo, int index, TimeValue t = 0);

    IObjParam* ip = nullptr;
    BoxGizmo* box = nullptr;
    CylinderGizmo* cylinder = nullptr;
    SphereGizmo* sphere = nullptr;
    INode* boxNode = nullptr;
    INode* cylinderNode = nullptr;
    INode* sphereNode = nullptr;
};
