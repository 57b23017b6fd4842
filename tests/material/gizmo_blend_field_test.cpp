// The weight fields the blend map and the blend material publish for host programs: what each
// mixes by at world points, as of the last Update, and nothing for a slot the material lacks.
#include "api/velorin_field.h"
#include "map/gizmo_blend_map.h"
#include "tests/material/blend_mtl_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A sphere of radii 10 and 20 at the origin weighs 1 at distance 0, 0.5 at 15, 0 from 20.
const std::vector<Point3> POINTS = {{0, 0, 0}, {15, 0, 0}, {0, 0, -25}};
const std::vector<float> WEIGHTS = {1.0f, 0.5f, 0.0f};

class BlendFieldTest : public BlendMtlFixture {};

TEST_F(BlendFieldTest, TheMapsFieldIsItsTotalWeight) {
    GizmoBlendMap* map = Keep(new GizmoBlendMap);
    ASSERT_EQ(map->PickGizmo(Sphere(10, 20, Point3()), 0), GIZMO_PICK_ACCEPTED);
    Interval valid = FOREVER;
    map->Update(0, valid);
    auto* field =
        static_cast<IGizmoBlendMapField*>(map->GetInterface(GIZMO_BLEND_MAP_FIELD_INTERFACE));
    ASSERT_NE(field, nullptr);
    std::vector<float> weights(POINTS.size(), -1.0f);
    field->EvalWeights(POINTS.data(), static_cast<int>(POINTS.size()), weights.data());
    for (std::size_t i = 0; i < POINTS.size(); ++i)
        EXPECT_FLOAT_EQ(weights[i], WEIGHTS[i]) << POINTS[i];
}

TEST_F(BlendFieldTest, ASlotsFieldIsItsMixingWeight) {
    mtl->SetNumSubMtls(3);
    INode* ball = Sphere(10, 20, Point3());
    ASSERT_EQ(mtl->PickGizmo(1, ball, 0), GIZMO_PICK_ACCEPTED);
    ASSERT_EQ(mtl->PickGizmo(2, ball, 0), GIZMO_PICK_ACCEPTED);
    ASSERT_TRUE(mtl->NameSlot(1, "Moss"));
    ASSERT_TRUE(mtl->EnableSlot(2, FALSE));
    Update(mtl);
    auto* field =
        static_cast<IGizmoBlendMtlField*>(mtl->GetInterface(GIZMO_BLEND_MTL_FIELD_INTERFACE));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->SlotName(1), "Moss");
    EXPECT_EQ(field->SlotName(2), "");
    EXPECT_EQ(field->SlotName(7), "");

    const int count = static_cast<int>(POINTS.size());
    std::vector<float> weights(POINTS.size(), -1.0f);
    ASSERT_TRUE(field->EvalSlotWeights(1, POINTS.data(), count, weights.data()));
    EXPECT_EQ(weights, WEIGHTS);
    for (int slot : {0, 2}) {
        ASSERT_TRUE(field->EvalSlotWeights(slot, POINTS.data(), count, weights.data()));
        EXPECT_EQ(weights, std::vector<float>(POINTS.size(), 0.0f))
            << "slot " << slot << ": no gizmos, or switched off";
    }
    std::vector<float> untouched(POINTS.size(), -1.0f);
    for (int slot : {-1, 3})
        EXPECT_FALSE(field->EvalSlotWeights(slot, POINTS.data(), count, untouched.data()))
            << "slot " << slot;
    EXPECT_EQ(untouched, std::vector<float>(POINTS.size(), -1.0f));
}

} // namespace
