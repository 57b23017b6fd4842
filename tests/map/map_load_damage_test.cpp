// The blend map loading damaged chunks: cut short anywhere, or holding a slot count no file
// could back, it refuses them without asking for memory in proportion to the count, and stays
// a map that evaluates and frees.
#include "host/core/hold.h"
#include "host/core/iload.h"
#include "host/core/isave.h"
#include "host/scene/interface.h"
#include "host/shading/plain_shade_context.h"
#include "map/gizmo_blend_map.h"
#include "map/gizmo_blend_map_desc.h"
#include "tests/support/allocation_watch.h"
#include "tests/support/chunk_damage.h"
#include "tests/support/load_damage_fixture.h"
#include "tests/support/module_demo_scene.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <ostream>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// The slot table a map may hold at most, with room to spare: anything near a count of
// 2^31 - 1 slots is far above it.
constexpr std::size_t ALLOCATION_LIMIT = 2 * MAX_GIZMO_SLOTS * sizeof(INode*);

Bytes SlotChunk(int count) {
    Bytes bytes;
    MemorySave isave(bytes);
    isave.BeginChunk(BLEND_MAP_SLOTS_CHUNK);
    WriteInt(&isave, count);
    isave.EndChunk();
    return bytes;
}

class MapLoadDamageTest
    : public LoadDamageTest<GizmoBlendMap, &ModuleDemoScene::field, &GetGizmoBlendMapDesc> {
protected:
    /// Loads `bytes` into a map made for loading and evaluates it whatever the result.
    static IOResult LoadAndEvaluate(std::span<const unsigned char> bytes) {
        return LoadFresh(bytes, [](GizmoBlendMap& map, ShadeContext& sc) {
            map.EvalColor(sc);
            map.EvalMono(sc);
            map.EvalNormalPerturb(sc);
        });
    }
};

TEST_F(MapLoadDamageTest, ASavedMapCutAnywhereLoadsOnlyAtAChunkBoundary) {
    ExpectCutsLoadOnlyAtChunkBoundaries(saved, LoadAndEvaluate);
}

struct SlotCountCase {
    const char* what;
    int count;
};

std::ostream& operator<<(std::ostream& os, const SlotCountCase& c) {
    return os << c.what << " (" << c.count << ")";
}

class MapSlotCountTest : public MapLoadDamageTest,
                         public ::testing::WithParamInterface<SlotCountCase> {};

TEST_P(MapSlotCountTest, IsRefusedWithoutAllocatingForIt) {
    const SlotCountCase& c = GetParam();
    Bytes chunk = SlotChunk(c.count);
    AllocationWatch watch;
    IOResult res = LoadAndEvaluate(chunk);
    std::size_t largest = watch.Largest();
    EXPECT_EQ(res, IO_ERROR) << c;
    EXPECT_LT(largest, ALLOCATION_LIMIT) << c;
}

INSTANTIATE_TEST_SUITE_P(Counts, MapSlotCountTest,
                         ::testing::Values(SlotCountCase{"2^31 - 1", INT_MAX},
                                           SlotCountCase{"one past the most", MAX_GIZMO_SLOTS + 1},
                                           SlotCountCase{"the most negative", INT_MIN}));

} // namespace
