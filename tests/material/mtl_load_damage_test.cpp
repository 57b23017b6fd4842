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
#include "tests/support/chunk_damage.h"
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

Bytes Ints(std::initializer_list<int> values) {
    Bytes bytes;
    for (int v : values)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<unsigned char>(static_cast<unsigned>(v) >> (8 * i)));
    return bytes;
}

Bytes Chunk(USHORT id, const Bytes& payload) {
    Bytes bytes;
    MemorySave isave(bytes);
    isave.BeginChunk(id);
    if (!payload.empty()) isave.Write(payload.data(), static_cast<ULONG>(payload.size()), nullptr);
    isave.EndChunk();
    return bytes;
}

class MtlLoadDamageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetCOREInterfaceForTests();
        theHold.ResetForTests();
        scene = std::make_unique<ModuleDemoScene>();
        MemorySave isave(saved);
        ASSERT_EQ(scene->blend->Save(&isave), IO_OK);
    }
    void TearDown() override {
        scene.reset();
        ResetCOREInterfaceForTests();
    }

    /// Loads `bytes` into a material made for loading, as the scene reader does, shades it
    /// whatever the result, and frees it.
    static IOResult LoadAndShade(std::span<const unsigned char> bytes) {
        auto* made = static_cast<ReferenceTarget*>(GetGizmoBlendMtlDesc()->Create(TRUE));
        auto* mtl = dynamic_cast<GizmoBlendMtl*>(made);
        EXPECT_NE(mtl, nullptr);
        if (!mtl) return IO_ERROR;
        MemoryLoad iload(bytes);
        IOResult res = mtl->Load(&iload);
        Interval valid = FOREVER;
        mtl->Update(0, valid);
        PlainShadeContext sc;
        sc.SetPoint(Point3(0, 0, 20));
        mtl->Shade(sc);
        mtl->DeleteMe();
        return res;
    }

    LinkedModuleClasses classes;
    std::unique_ptr<ModuleDemoScene> scene;
    Bytes saved;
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
    ::testing::Values(CountCase{"slot count 2^31 - 1", Chunk(CHUNK_SLOT_COUNT, Ints({INT_MAX}))},
                      CountCase{"slot count 2^31 - 1 after a good one",
                                [] {
                                    Bytes b = Chunk(CHUNK_SLOT_COUNT, Ints({3}));
                                    Bytes huge = Chunk(CHUNK_SLOT_COUNT, Ints({INT_MAX}));
                                    b.insert(b.end(), huge.begin(), huge.end());
                                    return b;
                                }()},
                      CountCase{"entry count 2^31 - 1 with no entries",
                                Chunk(CHUNK_GIZMO_SLOTS, Ints({INT_MAX}))},
                      CountCase{"entry count 2^31 - 1 with three entries",
                                Chunk(CHUNK_GIZMO_SLOTS, Ints({INT_MAX, 0, 1, -1}))},
                      CountCase{"entry count one more than the chunk holds",
                                Chunk(CHUNK_GIZMO_SLOTS, Ints({4, 0, 1, -1}))}));

TEST_F(MtlLoadDamageTest, AnEntryCountTheChunkHoldsLoadsWithMemoryInProportion) {
    std::vector<int> entries(2001, 0);
    entries[0] = 2000;
    Bytes payload;
    for (int v : entries) {
        Bytes one = Ints({v});
        payload.insert(payload.end(), one.begin(), one.end());
    }
    Bytes chunks = Chunk(CHUNK_SLOT_COUNT, Ints({2}));
    Bytes slots = Chunk(CHUNK_GIZMO_SLOTS, payload);
    chunks.insert(chunks.end(), slots.begin(), slots.end());

    AllocationWatch watch;
    EXPECT_EQ(LoadAndShade(chunks), IO_OK);
    // A node pointer and a slot index per entry, with room for the tables to grow.
    EXPECT_LT(watch.Largest(), 4 * 2000 * (sizeof(INode*) + sizeof(int)));
}

} // namespace
