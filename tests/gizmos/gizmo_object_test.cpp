#include "api/class_ids.h"
#include "gizmos/box_gizmo_desc.h"
#include "gizmos/cylinder_gizmo_desc.h"
#include "gizmos/gizmo_blocks.h"
#include "gizmos/sphere_gizmo_desc.h"
#include "host/core/param_dimension.h"
#include "host/core/remap_dir.h"
#include "host/scene/view_exp.h"

#include "tests/support/gizmo_scene.h"
#include "tests/support/message_recorder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using GizmoObjectTest = GizmoScene;

// A top view one pixel per unit: world (x, y) shows at pixel (320 + x, 240 - y).
ViewExp TopView() {
    return ViewExp(ViewCamera(), 640, 480);
}

struct ColourCase {
    bool selected;
    DWORD wireColor;
    Point3 expected;
};

std::ostream& operator<<(std::ostream& os, const ColourCase& c) {
    return os << (c.selected ? "selected" : "unselected") << " with wire colour 0x" << std::hex
              << c.wireColor;
}

TEST_F(GizmoObjectTest, DrawsWhiteWhenSelectedYellowOtherwiseWhateverTheWireColour) {
    const ColourCase cases[] = {
        {false, 0x00FFFFFF, {1, 1, 0}},
        {false, 0x000000FF, {1, 1, 0}},
        {true, 0x00FFFF00, {1, 1, 1}},
        {true, 0x00000000, {1, 1, 1}},
    };
    for (const ColourCase& c : cases) {
        ViewExp vpt = TopView();
        cylinderNode->SetSelected(c.selected);
        cylinderNode->SetWireColor(c.wireColor);
        EXPECT_EQ(cylinder->Display(0, cylinderNode, &vpt, 0), 0) << c;
        const auto& drawn = vpt.GetGW()->Segments();
        ASSERT_EQ(drawn.size(), 49u) << c;
        for (const GWSegment& s : drawn) ASSERT_EQ(s.color, c.expected) << c << ": " << s;
    }
}

TEST_F(GizmoObjectTest, DrawsInTheNodesObjectTransform) {
    ViewExp vpt = TopView();
    cylinder->Display(0, cylinderNode, &vpt, 0);
    EXPECT_EQ(vpt.GetGW()->getTransform(), TransMatrix(Point3(100, 0, 0)));
    // The first edge of a radius-10 cylinder, moved to the node at x = 100.
    EXPECT_EQ(vpt.GetGW()->Segments()[0].world[0], Point3(110, 0, -15));
}

struct PickCase {
    IPoint2 click;
    BOOL hit;
};

std::ostream& operator<<(std::ostream& os, const PickCase& c) {
    return os << "click at " << c.click;
}

TEST_F(GizmoObjectTest, PicksWithinFourPixelsOfAnOutlineOnly) {
    // A 200 by 200 base: its sides show at x 220 and 420, y 140 and 340.
    box->pblock->SetValue(BOX_WIDTH, 0, 200.0f);
    box->pblock->SetValue(BOX_LENGTH, 0, 200.0f);
    const PickCase cases[] = {
        {{424, 240}, TRUE},  {{425, 240}, FALSE}, {{416, 240}, TRUE},  {{415, 240}, FALSE},
        {{320, 137}, TRUE},  {{320, 240}, FALSE}, {{300, 200}, FALSE}, {{422, 343}, TRUE},
        {{423, 343}, FALSE}, {{220, 340}, TRUE},  {{226, 346}, FALSE},
    };
    for (const PickCase& c : cases) {
        ViewExp vpt = TopView();
        IPoint2 p = c.click;
        EXPECT_EQ(box->HitTest(0, boxNode, POINT_RGN, TRUE, 0, &p, &vpt), c.hit) << c;
    }
}

TEST_F(GizmoObjectTest, HitTestingPicksInsteadOfDrawingAndRestoresTheLimits) {
    ViewExp vpt = TopView();
    GraphicsWindow* gw = vpt.GetGW();
    const DWORD before = GW_WIREFRAME | GW_LIGHTING | 0x20;
    gw->setRndLimits(before);
    IPoint2 p(325, 240); // on the box's right side, x = 5
    EXPECT_TRUE(box->HitTest(0, boxNode, POINT_RGN, TRUE, 0, &p, &vpt));
    EXPECT_EQ(gw->getRndLimits(), before);
    ASSERT_EQ(gw->Segments().size(), 12u);
    for (const GWSegment& s : gw->Segments())
        EXPECT_EQ(s.rndLimits, (before | GW_PICK) & ~GW_LIGHTING) << s;
    EXPECT_EQ(gw->Rasterize().Pixel(325, 240), 0u) << "picking draws nothing";
}

TEST_F(GizmoObjectTest, ANodePickFindsTheGizmoUnderTheMouse) {
    // The cylinder's rim passes (110, 0): pixel (430, 240).
    EXPECT_EQ(ip->PickNode(nullptr, IPoint2(430, 241)), cylinderNode);
    ASSERT_NE(ip->GetActiveViewport()->GetClosestHit(), nullptr);
    EXPECT_EQ(ip->GetActiveViewport()->GetClosestHit()->nodeRef, cylinderNode);
    EXPECT_EQ(ip->PickNode(nullptr, IPoint2(380, 200)), nullptr) << "empty space";
}

struct NameCase {
    ClassDesc* desc;
    const char* objectName;
    const char* descName;
    const char* nodeName;
    Class_ID id;
};

std::ostream& operator<<(std::ostream& os, const NameCase& c) {
    return os << c.descName;
}

TEST_F(GizmoObjectTest, InstancesCarryTheObjectNameDescriptorsTheClassName) {
    const NameCase cases[] = {
        {GetBoxGizmoDesc(), "Velorin Box", "VelBox", "VelBox001", BOX_GIZMO_CLASS_ID},
        {GetCylinderGizmoDesc(), "Velorin Cylinder", "VelCyl", "VelCyl001",
         CYLINDER_GIZMO_CLASS_ID},
        {GetSphereGizmoDesc(), "Velorin Sphere", "VelSphere", "VelSphere001",
         SPHERE_GIZMO_CLASS_ID},
    };
    for (const NameCase& c : cases) {
        auto* made = static_cast<ReferenceTarget*>(c.desc->Create(FALSE));
        auto* gizmo = dynamic_cast<GizmoObject*>(made);
        ASSERT_NE(gizmo, nullptr) << c;
        TSTR className;
        gizmo->GetClassName(className);
        EXPECT_EQ(className, c.objectName) << c;
        EXPECT_STREQ(gizmo->GetObjectName(), c.objectName) << c;
        EXPECT_STREQ(c.desc->ClassName(), c.descName) << c;
        EXPECT_EQ(gizmo->ClassID(), c.id) << c;
        EXPECT_EQ(gizmo->SuperClassID(), HELPER_CLASS_ID) << c;
        EXPECT_EQ(ip->GetINodeByName(c.nodeName)->GetObjectRef()->ClassID(), c.id)
            << "the fixture's node of this class takes its stem from InitNodeName";
        gizmo->DeleteThis();
    }
}

struct ParamNameCase {
    GizmoKind kind;
    int index;
    const char* name;
    bool world;
};

std::ostream& operator<<(std::ostream& os, const ParamNameCase& c) {
    return os << c.kind << " parameter " << c.index;
}

TEST_F(GizmoObjectTest, TheBlockAsksTheGizmoForNamesAndDimensions) {
    const ParamNameCase cases[] = {
        {GizmoKind::Box, BOX_LENGTH, "Length", true},
        {GizmoKind::Box, BOX_FALLOFF, "Falloff Radius", true},
        {GizmoKind::Box, BOX_INTENSITY, "Intensity", false},
        {GizmoKind::Box, BOX_SHELL, "Parameter", false},
        {GizmoKind::Box, BOX_SIZE, "Size", true},
        {GizmoKind::Box, BOX_NOISE_SPACE, "Parameter", false},
        {GizmoKind::Box, BOX_NUM_PARAMS, "Parameter", false},
        {GizmoKind::Cylinder, CYL_FALLOFF, "Falloff Radius", true},
        {GizmoKind::Cylinder, CYL_BIAS, "Bias", false},
        {GizmoKind::Cylinder, CYL_NOISE_TYPE, "Parameter", false},
        {GizmoKind::Sphere, SPHERE_START_RADIUS, "Start Radius", true},
        {GizmoKind::Sphere, SPHERE_END_RADIUS, "End Radius", true},
        {GizmoKind::Sphere, SPHERE_LOW, "Low", false},
        {GizmoKind::Sphere, -1, "Parameter", false},
    };
    for (const ParamNameCase& c : cases) {
        GizmoObject* gizmo = c.kind == GizmoKind::Box        ? static_cast<GizmoObject*>(box)
                             : c.kind == GizmoKind::Cylinder ? static_cast<GizmoObject*>(cylinder)
                                                             : sphere;
        EXPECT_EQ(gizmo->pblock->GetParamName(c.index), c.name) << c;
        EXPECT_EQ(gizmo->pblock->GetParamDim(c.index), c.world ? stdWorldDim : defaultDim) << c;
    }
}

TEST_F(GizmoObjectTest, AnswersTheQueriesWithStopAndEveryOtherMessageWithSucceed) {
    TSTR name;
    GetParamNameQuery nameQuery{name, BOX_WIDTH};
    PartID namePart = QueryPart(nameQuery);
    EXPECT_EQ(box->NotifyRefChanged(FOREVER, box->pblock, namePart, REFMSG_GET_PARAM_NAME),
              REF_STOP);
    EXPECT_EQ(name, "Width");

    GetParamDimQuery dimQuery{nullptr, BOX_SIZE};
    PartID dimPart = QueryPart(dimQuery);
    EXPECT_EQ(box->NotifyRefChanged(FOREVER, box->pblock, dimPart, REFMSG_GET_PARAM_DIM), REF_STOP);
    EXPECT_EQ(dimQuery.dim, stdWorldDim);

    for (RefMessage message : {REFMSG_CHANGE, REFMSG_TARGET_DELETED, REFMSG_NODE_NAMECHANGE}) {
        PartID part = PART_ALL;
        EXPECT_EQ(box->NotifyRefChanged(FOREVER, box->pblock, part, message), REF_SUCCEED)
            << "message 0x" << std::hex << message;
    }
}

TEST(GizmoObjectBase, AnswersWithTheGenericDefaults) {
    GizmoObject base;
    EXPECT_EQ(base.GetParamName(0), "Parameter");
    EXPECT_EQ(base.GetParamDim(0), defaultDim);
    EXPECT_STREQ(base.GetObjectName(), "Object");
    TSTR stem;
    base.InitNodeName(stem);
    EXPECT_EQ(stem, "Object");
    EXPECT_EQ(base.GizmoColor(), Point3(1, 1, 0));
    Box3 box;
    base.GetLocalBoundBox(0, nullptr, nullptr, box);
    EXPECT_TRUE(box.IsEmpty()) << box;
}

// A sphere that counts its panel refreshes.
class CountingSphere : public SphereGizmo {
public:
    void InvalidateUI() override { ++refreshes; }
    int refreshes = 0;
};

TEST_F(GizmoObjectTest, OnlyTheEditedGizmoRefreshesThePanel) {
    auto* edited = new CountingSphere;
    auto* other = new CountingSphere;
    AddNode(edited, Point3());
    AddNode(other, Point3());
    edited->BeginEditParams(ip, BEGIN_EDIT_CREATE, nullptr);
    EXPECT_EQ(GizmoObject::editedGizmo, edited);
    EXPECT_EQ(SphereGizmo::rollup.editInterface, ip);

    other->pblock->SetValue(SPHERE_INTENSITY, 0, 50.0f);
    EXPECT_EQ(other->refreshes, 0) << "not the one open in the panel";
    edited->pblock->SetValue(SPHERE_INTENSITY, 0, 50.0f);
    EXPECT_EQ(edited->refreshes, 1);

    edited->EndEditParams(ip, 0, nullptr);
    EXPECT_EQ(GizmoObject::editedGizmo, nullptr);
    EXPECT_EQ(SphereGizmo::rollup.editInterface, nullptr);
    edited->pblock->SetValue(SPHERE_INTENSITY, 0, 60.0f);
    EXPECT_EQ(edited->refreshes, 1) << "closed panels are not refreshed";
}

TEST_F(GizmoObjectTest, DeletingTheEditedGizmoEndsItsEditing) {
    sphere->BeginEditParams(ip, 0, nullptr);
    ip->DeleteNode(sphereNode);
    EXPECT_EQ(GizmoObject::editedGizmo, nullptr);
}

TEST_F(GizmoObjectTest, AClonesBlockIsItsOwn) {
    RemapDir remap;
    auto* copy = dynamic_cast<SphereGizmo*>(remap.CloneRef(sphere));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->pblock, nullptr);
    EXPECT_NE(copy->pblock, sphere->pblock);
    EXPECT_EQ(Param(copy, SPHERE_END_RADIUS), 20.0f) << "same values";
    copy->pblock->SetValue(SPHERE_INTENSITY, 0, 25.0f);
    EXPECT_EQ(Param(copy, SPHERE_INTENSITY), 25.0f);
    EXPECT_EQ(Param(sphere, SPHERE_INTENSITY), 100.0f) << "the source is untouched";
    EXPECT_EQ(copy->pblock->NumDependents(), 1) << "the fresh block was replaced";
    copy->DeleteThis();
}

TEST_F(GizmoObjectTest, HoldsItsBlockAsTheOnlyReferenceAndSubAnim) {
    for (GizmoObject* g : {static_cast<GizmoObject*>(box), static_cast<GizmoObject*>(cylinder),
                           static_cast<GizmoObject*>(sphere)}) {
        EXPECT_EQ(g->NumRefs(), 1);
        EXPECT_EQ(g->GetReference(0), g->pblock);
        EXPECT_EQ(g->NumSubs(), 1);
        EXPECT_EQ(g->SubAnim(0), g->pblock);
        EXPECT_EQ(g->SubAnimName(0), "Parameters");
        EXPECT_EQ(g->NumRefsTo(g->pblock), 1);
    }
}

TEST_F(GizmoObjectTest, IsAHelperThatEvaluatesToItselfForOneInstant) {
    EXPECT_EQ(sphere->Eval(7).obj, sphere);
    EXPECT_EQ(sphere->ObjectValidity(37), Interval(37, 37));
    EXPECT_EQ(sphereNode->EvalWorldState(5).obj, sphere);
    EXPECT_FALSE(sphere->IsRenderable());
    EXPECT_FALSE(sphere->UsesWireColor());
    Ray ray{Point3(0, 100, 50), Point3(0, 0, -1)};
    float at = 0;
    Point3 normal;
    EXPECT_FALSE(sphere->IntersectRay(0, ray, at, normal)) << "never hit by rays";
    EXPECT_TRUE(sphere->CanConvertToType(SPHERE_GIZMO_CLASS_ID));
    EXPECT_FALSE(sphere->CanConvertToType(BOX_GIZMO_CLASS_ID));
    EXPECT_EQ(sphere->ConvertToType(0, SPHERE_GIZMO_CLASS_ID), sphere);
    EXPECT_EQ(sphere->ConvertToType(0, BOX_GIZMO_CLASS_ID), nullptr);
}

TEST_F(GizmoObjectTest, WorldAndDeformBoxesUseTheirTransforms) {
    // Boxes that already hold something: each call starts its box afresh.
    const Box3 used(Point3(-1000, -1000, -1000), Point3(1000, 1000, 1000));
    Box3 world = used;
    cylinder->GetWorldBoundBox(0, cylinderNode, nullptr, world);
    EXPECT_EQ(world, Box3(Point3(90, -10, -15), Point3(110, 10, 15)));

    Box3 deform = used;
    Matrix3 doubled = ScaleMatrix(Point3(2, 2, 2));
    sphere->GetDeformBBox(0, deform, &doubled);
    EXPECT_NEAR(deform.pmax.x, 40.0f, 1e-4f) << deform;
    EXPECT_NEAR(deform.pmin.z, -40.0f, 1e-4f) << deform;
    sphere->GetDeformBBox(0, deform);
    EXPECT_NEAR(deform.pmax.y, 20.0f, 1e-4f) << "identity without a matrix: " << deform;
}

TEST_F(GizmoObjectTest, AParameterChangeReachesWhoeverRefersToTheNode) {
    auto* holder = new MessageRecorder;
    ASSERT_EQ(holder->MakeRefByID(FOREVER, 0, boxNode), REF_SUCCEED);
    box->pblock->SetValue(BOX_INTENSITY, 0, 40.0f);
    ASSERT_EQ(holder->Count(REFMSG_CHANGE), 1);
    EXPECT_EQ(holder->heard[0].from, boxNode);
    holder->DeleteThis();
}

} // namespace
