// What a program that nests maps and materials is told to leave free of the host's reference
// depth: the most levels a blend map or material brings below itself, with a gizmo picked.
#include "api/velorin_interfaces.h"
#include "host/core/nesting_depth.h"
#include "map/gizmo_blend_map.h"
#include "material/gizmo_blend_mtl.h"
#include "tests/support/blend_owner_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

/// Reference levels on the longest chain below `top`, as a scene file would store them.
int ReferenceLevelsBelow(ReferenceMaker* top) {
    std::map<ReferenceMaker*, int> index{{top, 0}};
    std::vector<ReferenceMaker*> makers{top};
    std::vector<std::vector<int>> inner(1);
    for (std::size_t k = 0; k < makers.size(); ++k)
        for (int i = 0; i < makers[k]->NumRefs(); ++i)
            if (ReferenceMaker* target = makers[k]->GetReference(i)) {
                auto [it, added] = index.emplace(target, static_cast<int>(makers.size()));
                if (added) {
                    makers.push_back(target);
                    inner.emplace_back();
                }
                inner[k].push_back(it->second);
            }
    return NestingDepths(inner)[0];
}

using LevelsBelowBlendTest = BlendOwnerFixture;

TEST_F(LevelsBelowBlendTest, AreTheMostAMapOrMaterialWithAPickedGizmoHas) {
    auto* map = Keep(new GizmoBlendMap);
    EXPECT_LT(ReferenceLevelsBelow(map), MAX_LEVELS_BELOW_BLEND) << "a fresh map";
    ASSERT_EQ(map->PickGizmo(sphereNode, 0), GIZMO_PICK_ACCEPTED);
    EXPECT_EQ(ReferenceLevelsBelow(map), MAX_LEVELS_BELOW_BLEND) << "a map with a gizmo";

    auto* mtl = Keep(new GizmoBlendMtl);
    ASSERT_EQ(mtl->PickGizmo(1, boxNode, 0), GIZMO_PICK_ACCEPTED);
    EXPECT_EQ(ReferenceLevelsBelow(mtl), MAX_LEVELS_BELOW_BLEND) << "a material with a gizmo";
}

} // namespace
