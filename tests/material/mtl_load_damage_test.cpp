// The blend material loading damaged chunks: cut short anywhere, or holding counts no file
// could back, it refuses them without asking for more memory than the bytes could describe,
// and stays a material that shades and frees.
#include "host/core/hold.h"
#include "host/core/iload.h"
#include "host/core/isave.h"
#include "host/scene/interface.h"
#include "host/shading/plain_shade_context.h"
#include "material/gizmo_blend_mtl.h"
#include "material/gizmo_blend_mtl_desc.h"
#include "tests/support/allocation_watch.h"
#include "tests/support/chunk_bytes.h"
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

// Far above anything a few bytes of chunk justify, far below what a count of 2^31 - 1 entries
// of any size would take.
constexpr std::size_t ALLOCATION_LIMIT = 64 * 1024;

class MtlLoadDamageTest
    : public LoadDamageTest<GizmoBlendMtl, &ModuleDemoScene::blend, &GetGizmoBlendMtlDesc> {
protected:
    /// Loads `bytes` into a material made for loading and shades it whatever the result.
    static IOResult LoadAndShade(std::span<const unsigned char> bytes) {
        return LoadFresh(bytes, [](GizmoBlendMtl& mtl, ShadeContext& sc) { mtl.Shade(sc); });
    }
};

TEST_F(MtlLoadDamageTest, ASavedMaterialCutAnywhereLoadsOnlyAtAChunkBoundary) {
    ExpectCutsLoadOnlyAtChunkBoundaries(saved, LoadAndShade);
}

struct CountCase {
    const char* what;
    Bytes chunks;
};

std::ostream& operator<<(std::ostream& os, const CountCase& c) {
    return os << c.what;
}

class MtlCountTest : public MtlLoadDamageTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(MtlCountTest, IsRefusedWithoutAllocatingForIt) {
    const CountCase& c = GetParam();
    AllocationWatch watch;
    IOResult res = LoadAndShade(c.chunks);
    std::size_t largest = watch.Largest();
    EXPECT_EQ(res, IO_ERROR) << c;
    EXPECT_LT(largest, ALLOCATION_LIMIT) << c;
}

INSTANTIATE_TEST_SUITE_P(
    Counts, MtlCountTest,
    ::testing::Values(
        CountCase{"slot count 2^31 - 1", Chunks({{BLEND_MTL_SLOT_COUNT_CHUNK, Ints({INT_MAX})}})},
        CountCase{"slot count 2^31 - 1 after a good one",
                  [] {
                      Bytes b = Chunks({{BLEND_MTL_SLOT_COUNT_CHUNK, Ints({3})}});
                      Bytes huge = Chunks({{BLEND_MTL_SLOT_COUNT_CHUNK, Ints({INT_MAX})}});
                      b.insert(b.end(), huge.begin(), huge.end());
                      return b;
                  }()},
        CountCase{"entry count 2^31 - 1 with no entries",
                  Chunks({{BLEND_MTL_GIZMO_SLOTS_CHUNK, Ints({INT_MAX})}})},
        CountCase{"entry count 2^31 - 1 with three entries",
                  Chunks({{BLEND_MTL_GIZMO_SLOTS_CHUNK, Ints({INT_MAX, 0, 1, -1})}})},
        CountCase{"entry count one more than the chunk holds",
                  Chunks({{BLEND_MTL_GIZMO_SLOTS_CHUNK, Ints({4, 0, 1, -1})}})}));

TEST_F(MtlLoadDamageTest, AnEntryCountTheChunkHoldsLoadsWithMemoryInProportion) {
    std::vector<int> entries(2001, 0);
    entries[0] = 2000;
    Bytes payload;
    for (int v : entries) {
        Bytes one = Ints({v});
        payload.insert(payload.end(), one.begin(), one.end());
    }
    Bytes chunks = Chunks({{BLEND_MTL_SLOT_COUNT_CHUNK, Ints({2})}});
    Bytes slots = Chunks({{BLEND_MTL_GIZMO_SLOTS_CHUNK, payload}});
    chunks.insert(chunks.end(), slots.begin(), slots.end());

    AllocationWatch watch;
    EXPECT_EQ(LoadAndShade(chunks), IO_OK);
    // A node pointer and a slot index per entry, with room for the tables to grow.
    EXPECT_LT(watch.Largest(), 4 * 2000 * (sizeof(INode*) + sizeof(int)));
}

} // namespace
