#include "host/core/class_directory.h"
#include "host/core/iload.h"
#include "host/core/isave.h"
#include "host/scene/scene_reader.h"
#include "host/scene/scene_writer.h"
#include "host/shading/plain_shade_context.h"
#include "module/lib_exports.h"
#include "tests/map/map_fixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;
using Names = std::vector<std::string>;

Bytes Saved(GizmoBlendMap* m) {
    Bytes bytes;
    MemorySave isave(bytes);
    EXPECT_EQ(m->Save(&isave), IO_OK);
    EXPECT_EQ(isave.Complete(), IO_OK);
    return bytes;
}

/// Chunks written by hand, each an id and a payload, at the top level.
Bytes Chunks(const std::vector<std::pair<USHORT, Bytes>>& chunks) {
    Bytes bytes;
    MemorySave isave(bytes);
    for (const auto& [id, payload] : chunks) {
        isave.BeginChunk(id);
        if (!payload.empty())
            isave.Write(payload.data(), static_cast<ULONG>(payload.size()), nullptr);
        isave.EndChunk();
    }
    return bytes;
}

Bytes Int32(int v) {
    auto u = static_cast<unsigned>(v);
    return {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
            static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)};
}

IOResult LoadInto(GizmoBlendMap* m, const Bytes& bytes) {
    MemoryLoad iload(bytes);
    return m->Load(&iload);
}

class MapIoTest : public MapFixture {
protected:
    /// Slots: box, empty, sphere.
    void ThreeSlotsMiddleEmpty(GizmoBlendMap* m) {
        m->AddGizmo(boxNode, 0);
        m->AddGizmo(cylinderNode, 0);
        m->AddGizmo(sphereNode, 0);
        m->RemoveGizmo(1);
    }
};

TEST_F(MapIoTest, SaveWritesTheBaseChunkThenTheSlotCountAndNothingElse) {
    map->SetName("Map #4");
    ThreeSlotsMiddleEmpty(map);
    Bytes bytes = Saved(map);

    Bytes base;
    MemorySave baseSave(base);
    map->MtlBase::Save(&baseSave);

    MemoryLoad iload(bytes);
    ASSERT_EQ(iload.OpenChunk(), IO_OK);
    EXPECT_EQ(iload.CurChunkID(), BLEND_MAP_BASE_CHUNK);
    Bytes payload(iload.CurChunkLength());
    ASSERT_EQ(iload.Read(payload.data(), static_cast<ULONG>(payload.size()), nullptr), IO_OK);
    EXPECT_EQ(payload, base) << "the chunk holds the base data as MtlBase writes it";
    iload.CloseChunk();
    ASSERT_EQ(iload.OpenChunk(), IO_OK);
    EXPECT_EQ(iload.CurChunkID(), BLEND_MAP_SLOTS_CHUNK);
    EXPECT_EQ(iload.CurChunkLength(), 4u);
    int count = -1;
    EXPECT_EQ(ReadInt(&iload, &count), IO_OK);
    EXPECT_EQ(count, 3) << "empty slots count too";
    iload.CloseChunk();
    EXPECT_EQ(iload.OpenChunk(), IO_END);
}

TEST_F(MapIoTest, AMapWithoutGizmosSavesCountZeroAndLoadsWithNoSlots) {
    Bytes bytes = Saved(map);
    GizmoBlendMap* back = NewMap();
    ASSERT_EQ(LoadInto(back, bytes), IO_OK);
    EXPECT_EQ(back->NumGizmoSlots(), 0);
    EXPECT_EQ(back->NumRefs(), 4);
}

TEST_F(MapIoTest, LoadedSlotsComeBackEmptyForTheHostToRefill) {
    map->SetName("Map #4");
    ThreeSlotsMiddleEmpty(map);
    GizmoBlendMap* back = NewMap();
    ASSERT_EQ(LoadInto(back, Saved(map)), IO_OK);
    EXPECT_EQ(back->GetName(), "Map #4");
    EXPECT_EQ(Slots(back), (Names{"-", "-", "-"}));
    EXPECT_EQ(back->NumRefs(), 7);

    // The host restores the saved references, 4 and 6.
    back->MakeRefByID(FOREVER, 4, boxNode);
    back->MakeRefByID(FOREVER, 6, sphereNode);
    EXPECT_EQ(Slots(back), (Names{"VelBox001", "-", "VelSphere001"}));
}

TEST_F(MapIoTest, WithoutASlotChunkTheRestoredReferencesMakeTheSlots) {
    GizmoBlendMap* back = NewMap();
    ASSERT_EQ(LoadInto(back, Chunks({{BLEND_MAP_BASE_CHUNK, {}}})), IO_OK);
    back->MakeRefByID(FOREVER, 4, boxNode);
    back->MakeRefByID(FOREVER, 7, sphereNode);
    EXPECT_EQ(Slots(back), (Names{"VelBox001", "-", "-", "VelSphere001"}));
}

TEST_F(MapIoTest, AnUnknownChunkBetweenTheTwoIsSkipped) {
    Bytes bytes = Chunks({{BLEND_MAP_BASE_CHUNK, {}},
                          {0x4001, {9, 9, 9, 9, 9, 9}},
                          {BLEND_MAP_SLOTS_CHUNK, Int32(2)}});
    ASSERT_EQ(LoadInto(map, bytes), IO_OK);
    EXPECT_EQ(map->NumGizmoSlots(), 2);
}

TEST_F(MapIoTest, LoadingOverHeldGizmosLetsGoOfThemTheHostsWay) {
    map->AddGizmo(boxNode, 0);
    ASSERT_EQ(LoadInto(map, Chunks({{BLEND_MAP_SLOTS_CHUNK, Int32(2)}})), IO_OK);
    EXPECT_EQ(Slots(map), (Names{"-", "-"}));
    EXPECT_EQ(map->NumRefsTo(boxNode), 0) << "the host knows the map no longer refers to it";
    EXPECT_TRUE(ip->IsSceneNode(boxNode));
}

struct SlotChunkCase {
    const char* what;
    Bytes payload;
    IOResult result;
    int slots; // after an IO_OK load
};

std::ostream& operator<<(std::ostream& os, const SlotChunkCase& c) {
    return os << c.what;
}

class SlotChunkTest : public MapIoTest, public ::testing::WithParamInterface<SlotChunkCase> {};

TEST_P(SlotChunkTest, TakesACountTheFileCanHoldAndRefusesTheRest) {
    const SlotChunkCase& c = GetParam();
    EXPECT_EQ(LoadInto(map, Chunks({{BLEND_MAP_SLOTS_CHUNK, c.payload}})), c.result) << c;
    if (c.result == IO_OK) {
        EXPECT_EQ(map->NumGizmoSlots(), c.slots) << c;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Payloads, SlotChunkTest,
    ::testing::Values(
        SlotChunkCase{"zero", Int32(0), IO_OK, 0}, SlotChunkCase{"three", Int32(3), IO_OK, 3},
        SlotChunkCase{"the most there may be", Int32(MAX_GIZMO_SLOTS), IO_OK, MAX_GIZMO_SLOTS},
        SlotChunkCase{"empty", {}, IO_ERROR, 0}, SlotChunkCase{"short", {3, 0}, IO_ERROR, 0},
        SlotChunkCase{"negative", Int32(-1), IO_ERROR, 0},
        SlotChunkCase{"most negative", Int32(INT_MIN), IO_ERROR, 0},
        SlotChunkCase{"one too many", Int32(MAX_GIZMO_SLOTS + 1), IO_ERROR, 0},
        SlotChunkCase{"huge", Int32(INT_MAX), IO_ERROR, 0}));

TEST_F(MapIoTest, ABaseDataErrorStopsLoadingAtThatChunk) {
    Bytes shortId = Chunks({{MTLBASE_GBUFID_CHUNK, {1, 2}}});
    Bytes bytes = Chunks({{BLEND_MAP_BASE_CHUNK, shortId}, {BLEND_MAP_SLOTS_CHUNK, Int32(2)}});
    EXPECT_EQ(LoadInto(map, bytes), IO_ERROR);
    EXPECT_EQ(map->NumGizmoSlots(), 0) << "the slot chunk after the error was not read";
}

TEST_F(MapIoTest, AMalformedChunkHeaderIsALoadErrorNotTheEnd) {
    Bytes bytes = Chunks({{BLEND_MAP_BASE_CHUNK, {}}});
    const Bytes overlong = {0x03, 0x40, 100, 0, 0, 0, 1, 0, 0, 0}; // claims 100 bytes, has 4
    bytes.insert(bytes.end(), overlong.begin(), overlong.end());
    EXPECT_EQ(LoadInto(map, bytes), IO_ERROR);
}

// The whole road: a map in a scene file, read back in a fresh host.
class MapSceneFileTest : public MapIoTest {
protected:
    void SetUp() override {
        MapIoTest::SetUp();
        for (int i = 0; i < LibNumberClasses(); ++i)
            if (GetClassDirectory().AddClass(LibClassDesc(i), &MODULE_OWNER) == CLASS_ADDED)
                registered = true;
    }
    void TearDown() override {
        MapIoTest::TearDown();
        if (registered) GetClassDirectory().RemoveClasses(&MODULE_OWNER);
    }
    std::vector<AColor> Evaluate(GizmoBlendMap* m) {
        Interval valid = FOREVER;
        m->Update(0, valid);
        std::vector<AColor> colors;
        PlainShadeContext sc;
        for (float x = -20.0f; x <= 20.0f; x += 2.5f)
            for (float y = -15.0f; y <= 120.0f; y += 7.5f) {
                sc.SetPoint(Point3(x, y, 3.0f));
                colors.push_back(m->EvalColor(sc));
            }
        return colors;
    }

    static inline const int MODULE_OWNER = 0;
    bool registered = false;
};

TEST_F(MapSceneFileTest, AMapWithAnEmptyMiddleSlotEvaluatesTheSameInAFreshHost) {
    ThreeSlotsMiddleEmpty(map);
    map->SetName("Blend");
    map->SetColor(0, Color(0.1f, 0.2f, 0.3f), 0);
    auto* inner = new GizmoBlendMap;
    inner->SetColor(0, Color(0.9f, 0.5f, 0.1f), 0);
    map->SetSubTexmap(1, inner);
    map->SetOutputLevel(0, 0.5f);
    const std::vector<AColor> before = Evaluate(map);

    SceneContents scene;
    for (int i = 0; i < ip->NumSceneNodes(); ++i) scene.nodes.push_back(ip->GetSceneNode(i));
    scene.roots.push_back({"map", map});
    Bytes file;
    std::string error;
    ASSERT_EQ(WriteScene(scene, file, error), IO_OK) << error;

    maps.clear();
    map->DeleteMe();
    theHold.ResetForTests();
    ResetCOREInterfaceForTests();
    ip = GetCOREInterface();
    ASSERT_EQ(ip->NumSceneNodes(), 0);

    LoadedScene loaded;
    SceneLoadReport report;
    ASSERT_EQ(ReadScene(file, loaded, report), IO_OK) << report;
    EXPECT_TRUE(report.warnings.empty()) << report;
    ASSERT_EQ(loaded.roots.size(), 1u);
    auto* back = dynamic_cast<GizmoBlendMap*>(loaded.roots[0].target);
    ASSERT_NE(back, nullptr);
    Keep(back);

    EXPECT_EQ(back->GetName(), "Blend");
    EXPECT_EQ(Slots(back), (Names{"VelBox001", "-", "VelSphere001"}));
    EXPECT_EQ(back->NumRefs(), 7);
    EXPECT_EQ(back->GetGizmoNode(0), ip->GetINodeByName("VelBox001"));
    EXPECT_NE(dynamic_cast<GizmoBlendMap*>(back->GetSubTexmap(1)), nullptr);
    EXPECT_NE(dynamic_cast<TextureOutput*>(back->GetReference(BLEND_MAP_TEXOUT_REF)), nullptr);
    EXPECT_EQ(Evaluate(back), before);
}

} // namespace
