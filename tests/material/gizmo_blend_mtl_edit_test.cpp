#include "api/velorin_interfaces.h"
#include "tests/material/blend_mtl_fixture.h"

#include <gtest/gtest.h>

namespace {

// A helper object of no gizmo class, which the pick filter must refuse.
class PlainHelper : public HelperObject {};

class GizmoBlendMtlEditTest : public BlendMtlFixture {
protected:
    IGizmoBlendMtlEdit* Edit() {
        return static_cast<IGizmoBlendMtlEdit*>(mtl->GetInterface(GIZMO_BLEND_MTL_EDIT_INTERFACE));
    }
};

TEST_F(GizmoBlendMtlEditTest, IsPublishedUnderItsOwnIdOnly) {
    EXPECT_EQ(mtl->GetInterface(GIZMO_BLEND_MTL_EDIT_INTERFACE),
              static_cast<IGizmoBlendMtlEdit*>(mtl));
    EXPECT_EQ(mtl->GetInterface(GIZMO_BLEND_MAP_EDIT_INTERFACE), nullptr);
    EXPECT_EQ(mtl->GetInterface(0), nullptr);
}

TEST_F(GizmoBlendMtlEditTest, PicksPerSlotThroughThePanelFilter) {
    INode* helper = ip->CreateObjectNode(new PlainHelper);
    struct Step {
        const char* what;
        int slot;
        INode* node;
        GizmoPickResult expected;
        std::vector<std::string> entries;
    };
    const Step steps[] = {
        {"a sphere for slot 1", 1, sphereNode, GIZMO_PICK_ACCEPTED, {"1:VelSphere001"}},
        {"the same for slot 1", 1, sphereNode, GIZMO_PICK_ALREADY_PICKED, {"1:VelSphere001"}},
        {"the same for slot 0",
         0,
         sphereNode,
         GIZMO_PICK_ACCEPTED,
         {"1:VelSphere001", "0:VelSphere001"}},
        {"a helper of another class",
         0,
         helper,
         GIZMO_PICK_NOT_A_GIZMO,
         {"1:VelSphere001", "0:VelSphere001"}},
        {"a slot the material lacks",
         2,
         boxNode,
         GIZMO_PICK_REFUSED,
         {"1:VelSphere001", "0:VelSphere001"}},
        {"a negative slot", -1, boxNode, GIZMO_PICK_REFUSED, {"1:VelSphere001", "0:VelSphere001"}},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(Edit()->PickGizmo(step.slot, step.node, 0), step.expected) << step.what;
        EXPECT_EQ(Entries(mtl), step.entries) << step.what;
    }
}

TEST_F(GizmoBlendMtlEditTest, SlotCountsOutsideTheDialogsRangeAreRefused) {
    struct Case {
        int count;
        BOOL accepted;
        int slots;
    };
    const Case cases[] = {{1, FALSE, 2}, {1000, FALSE, 2}, {5, TRUE, 5},  {999, TRUE, 999},
                          {2, TRUE, 2},  {0, FALSE, 2},    {-3, FALSE, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(Edit()->SetSlotCount(c.count), c.accepted) << "count " << c.count;
        EXPECT_EQ(mtl->NumSubMtls(), c.slots) << "count " << c.count;
    }
}

TEST_F(GizmoBlendMtlEditTest, NamesSlotsAndTakesAnEmptyNameAsNone) {
    EXPECT_TRUE(Edit()->NameSlot(1, "Moss"));
    EXPECT_STREQ(mtl->GetSlotName(1), "Moss");
    EXPECT_EQ(mtl->GetSubMtlSlotName(1), "(2) Moss");
    EXPECT_TRUE(Edit()->NameSlot(1, ""));
    EXPECT_EQ(mtl->GetSlotName(1), nullptr);
    EXPECT_TRUE(Edit()->NameSlot(0, nullptr));
    EXPECT_EQ(mtl->GetSlotName(0), nullptr);
    EXPECT_FALSE(Edit()->NameSlot(2, "Nowhere"));
    EXPECT_FALSE(Edit()->NameSlot(-1, "Nowhere"));
}

TEST_F(GizmoBlendMtlEditTest, SwitchingASlotOffReachesTheNextUpdate) {
    Rec(mtl, 0, RED);
    Rec(mtl, 1, GREEN);
    ASSERT_EQ(Edit()->PickGizmo(1, sphereNode, 0), GIZMO_PICK_ACCEPTED);
    const Point3 centre(0, 100, 0);
    Update(mtl);
    EXPECT_EQ(ShadeAt(mtl, centre).c, GREEN);
    EXPECT_TRUE(Edit()->EnableSlot(1, FALSE));
    EXPECT_FALSE(mtl->SlotEnabled(1));
    Update(mtl);
    EXPECT_EQ(ShadeAt(mtl, centre).c, RED) << "a switched-off slot shows nothing";
    EXPECT_TRUE(Edit()->EnableSlot(1, TRUE));
    Update(mtl);
    EXPECT_EQ(ShadeAt(mtl, centre).c, GREEN);
    EXPECT_FALSE(Edit()->EnableSlot(2, TRUE));
}

} // namespace
