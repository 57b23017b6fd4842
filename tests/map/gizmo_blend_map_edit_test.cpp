#include "api/velorin_interfaces.h"
#include "tests/map/map_fixture.h"

#include <gtest/gtest.h>

namespace {

// A helper object of no gizmo class, which the pick filter must refuse.
class PlainHelper : public HelperObject {};

using GizmoBlendMapEditTest = MapFixture;

TEST_F(GizmoBlendMapEditTest, IsPublishedUnderItsOwnIdOnly) {
    void* edit = map->GetInterface(GIZMO_BLEND_MAP_EDIT_INTERFACE);
    EXPECT_EQ(edit, static_cast<IGizmoBlendMapEdit*>(map));
    EXPECT_EQ(map->GetInterface(GIZMO_BLEND_MTL_EDIT_INTERFACE), nullptr);
    EXPECT_EQ(map->GetInterface(0), nullptr);
}

TEST_F(GizmoBlendMapEditTest, PicksThroughThePanelFilterAndSaysWhyItRefuses) {
    auto* edit =
        static_cast<IGizmoBlendMapEdit*>(map->GetInterface(GIZMO_BLEND_MAP_EDIT_INTERFACE));
    ASSERT_NE(edit, nullptr);
    INode* helper = ip->CreateObjectNode(new PlainHelper);
    struct Step {
        const char* what;
        INode* node;
        GizmoPickResult expected;
        std::vector<std::string> slots;
    };
    const Step steps[] = {
        {"a sphere", sphereNode, GIZMO_PICK_ACCEPTED, {"VelSphere001"}},
        {"the sphere again", sphereNode, GIZMO_PICK_ALREADY_PICKED, {"VelSphere001"}},
        {"a helper of another class", helper, GIZMO_PICK_NOT_A_GIZMO, {"VelSphere001"}},
        {"no node", nullptr, GIZMO_PICK_NOT_A_GIZMO, {"VelSphere001"}},
        {"a box", boxNode, GIZMO_PICK_ACCEPTED, {"VelSphere001", "VelBox001"}},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(edit->PickGizmo(step.node, 0), step.expected) << step.what;
        EXPECT_EQ(Slots(map), step.slots) << step.what;
    }
}

TEST_F(GizmoBlendMapEditTest, APickReachesTheNextUpdate) {
    auto* edit =
        static_cast<IGizmoBlendMapEdit*>(map->GetInterface(GIZMO_BLEND_MAP_EDIT_INTERFACE));
    Interval valid = FOREVER;
    map->Update(0, valid);
    ASSERT_EQ(map->Samples().size(), 0u);
    ASSERT_EQ(edit->PickGizmo(sphereNode, 0), GIZMO_PICK_ACCEPTED);
    map->Update(0, valid);
    EXPECT_EQ(map->Samples().size(), 1u);
}

} // namespace

namespace {

// A map could take more slots than its reader accepts, so that a saved scene would not load:
// no slot is made past MAX_GIZMO_SLOTS, by picking or by reference.
TEST_F(GizmoBlendMapEditTest, MakesNoSlotPastTheMostAFileKeeps) {
    // Every slot taken, by one node: the map checks for doubles only when picking.
    for (int slot = 0; slot < MAX_GIZMO_SLOTS; ++slot)
        ASSERT_EQ(map->MakeRefByID(FOREVER, BLEND_MAP_GIZMO_REF + slot, boxNode), REF_SUCCEED);
    ASSERT_EQ(map->NumGizmoSlots(), MAX_GIZMO_SLOTS);

    auto* edit =
        static_cast<IGizmoBlendMapEdit*>(map->GetInterface(GIZMO_BLEND_MAP_EDIT_INTERFACE));
    EXPECT_EQ(edit->PickGizmo(sphereNode, 0), GIZMO_PICK_FULL);
    EXPECT_FALSE(map->AddGizmo(sphereNode, 0));
    map->MakeRefByID(FOREVER, BLEND_MAP_GIZMO_REF + MAX_GIZMO_SLOTS, sphereNode);
    EXPECT_EQ(map->NumGizmoSlots(), MAX_GIZMO_SLOTS);
    EXPECT_EQ(map->NumRefs(), BLEND_MAP_GIZMO_REF + MAX_GIZMO_SLOTS);

    // A slot emptied is taken again.
    map->RemoveGizmo(MAX_GIZMO_SLOTS - 1);
    EXPECT_EQ(edit->PickGizmo(sphereNode, 0), GIZMO_PICK_ACCEPTED);
    EXPECT_EQ(map->GetGizmoNode(MAX_GIZMO_SLOTS - 1), sphereNode);
    EXPECT_EQ(map->NumGizmoSlots(), MAX_GIZMO_SLOTS);
}

} // namespace
