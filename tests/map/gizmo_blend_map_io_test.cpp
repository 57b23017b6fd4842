#include "host/core/iload.h"
#include "host/core/isave.h"
#include "host/shading/plain_shade_context.h"
#include "tests/map/map_fixture.h"
#include "tests/support/chunk_bytes.h"
#include "tests/support/failing_save.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;
using Names = std::vector<std::string>;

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
                          {BLEND_MAP_SLOTS_CHUNK, Ints({2})}});
    ASSERT_EQ(LoadInto(map, bytes), IO_OK);
    EXPECT_EQ(map->NumGizmoSlots(), 2);
}

TEST_F(MapIoTest, LoadingOverHeldGizmosLetsGoOfThemTheHostsWay) {
    map->AddGizmo(boxNode, 0);
    ASSERT_EQ(LoadInto(map, Chunks({{BLEND_MAP_SLOTS_CHUNK, Ints({2})}})), IO_OK);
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
        SlotChunkCase{"zero", Ints({0}), IO_OK, 0}, SlotChunkCase{"three", Ints({3}), IO_OK, 3},
        SlotChunkCase{"the most there may be", Ints({MAX_GIZMO_SLOTS}), IO_OK, MAX_GIZMO_SLOTS},
        SlotChunkCase{"empty", {}, IO_ERROR, 0}, SlotChunkCase{"short", {3, 0}, IO_ERROR, 0},
        SlotChunkCase{"negative", Ints({-1}), IO_ERROR, 0},
        SlotChunkCase{"most negative", Ints({INT_MIN}), IO_ERROR, 0},
        SlotChunkCase{"one too many", Ints({MAX_GIZMO_SLOTS + 1}), IO_ERROR, 0},
        SlotChunkCase{"huge", Ints({INT_MAX}), IO_ERROR, 0}));

TEST_F(MapIoTest, ABaseDataErrorStopsLoadingAtThatChunk) {
    Bytes shortId = Chunks({{MTLBASE_GBUFID_CHUNK, {1, 2}}});
    Bytes bytes = Chunks({{BLEND_MAP_BASE_CHUNK, shortId}, {BLEND_MAP_SLOTS_CHUNK, Ints({2})}});
    EXPECT_EQ(LoadInto(map, bytes), IO_ERROR);
    EXPECT_EQ(map->NumGizmoSlots(), 0) << "the slot chunk after the error was not read";
}

TEST_F(MapIoTest, AFailingBaseSaveIsPassedBackAtOnce) {
    map->SetName("Map #4"); // so the base data has bytes to write
    ExpectFailingBaseSaveReturnsAtOnce(map, BLEND_MAP_BASE_CHUNK);
}

TEST_F(MapIoTest, AFailingWriteAnywhereIsReportedNotHidden) {
    map->SetName("Map #4");
    ThreeSlotsMiddleEmpty(map);
    ExpectEveryFailingWriteReported(map);
}

TEST_F(MapIoTest, AMalformedChunkHeaderIsALoadErrorNotTheEnd) {
    Bytes bytes = Chunks({{BLEND_MAP_BASE_CHUNK, {}}});
    const Bytes overlong = {0x03, 0x40, 100, 0, 0, 0, 1, 0, 0, 0}; // claims 100 bytes, has 4
    bytes.insert(bytes.end(), overlong.begin(), overlong.end());
    EXPECT_EQ(LoadInto(map, bytes), IO_ERROR);
}

// The whole road: a map in a scene file, read back in a fresh host.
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

TEST_F(MapIoTest, AMapWithAnEmptyMiddleSlotEvaluatesTheSameInAFreshHost) {
    ThreeSlotsMiddleEmpty(map);
    map->SetName("Blend");
    map->SetColor(0, Color(0.1f, 0.2f, 0.3f), 0);
    auto* inner = new GizmoBlendMap;
    inner->SetColor(0, Color(0.9f, 0.5f, 0.1f), 0);
    map->SetSubTexmap(1, inner);
    map->SetOutputLevel(0, 0.5f);
    const std::vector<AColor> before = Evaluate(map);

    GizmoBlendMap* back = ThroughSceneFile(map);
    ASSERT_NE(back, nullptr);

    EXPECT_EQ(back->GetName(), "Blend");
    EXPECT_EQ(Slots(back), (Names{"VelBox001", "-", "VelSphere001"}));
    EXPECT_EQ(back->NumRefs(), 7);
    EXPECT_EQ(back->GetGizmoNode(0), ip->GetINodeByName("VelBox001"));
    EXPECT_NE(dynamic_cast<GizmoBlendMap*>(back->GetSubTexmap(1)), nullptr);
    EXPECT_NE(dynamic_cast<TextureOutput*>(back->GetReference(BLEND_MAP_TEXOUT_REF)), nullptr);
    EXPECT_EQ(Evaluate(back), before);
}

} // namespace
