#include "host/core/iload.h"
#include "host/core/isave.h"
#include "host/shading/std_mtl.h"
#include "tests/material/blend_mtl_fixture.h"
#include "tests/support/chunk_bytes.h"
#include "tests/support/failing_save.h"

#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;
using Strings = std::vector<std::string>;

/// The top-level chunks of `bytes`, each with its whole payload.
std::vector<HandChunk> TopChunks(const Bytes& bytes) {
    std::vector<HandChunk> chunks;
    MemoryLoad iload(bytes);
    while (iload.OpenChunk() == IO_OK) {
        Bytes payload(iload.CurChunkLength());
        if (!payload.empty()) {
            EXPECT_EQ(iload.Read(payload.data(), static_cast<ULONG>(payload.size()), nullptr),
                      IO_OK);
        }
        chunks.emplace_back(iload.CurChunkID(), std::move(payload));
        iload.CloseChunk();
    }
    return chunks;
}

std::vector<USHORT> Ids(const std::vector<HandChunk>& chunks) {
    std::vector<USHORT> ids;
    for (const HandChunk& c : chunks) ids.push_back(c.first);
    return ids;
}

Bytes NameTabBytes(const NameTab& names) {
    Bytes bytes;
    MemorySave isave(bytes);
    EXPECT_EQ(names.Save(&isave), IO_OK);
    return bytes;
}

std::vector<BOOL> Enabled(GizmoBlendMtl* m) {
    std::vector<BOOL> flags;
    for (int i = 0; i < m->NumSubMtls(); ++i) flags.push_back(m->SlotEnabled(i));
    return flags;
}

class BlendMtlIoTest : public BlendMtlFixture {
protected:
    /// Five slots, 1 and 3 disabled.
    void FiveSlotsOneAndThreeOff(GizmoBlendMtl* m) {
        m->SetNumSubMtls(5);
        m->SetSlotEnabledQuietly(1, FALSE);
        m->SetSlotEnabledQuietly(3, FALSE);
    }
    /// `m` shaded over a grid of points around the fixture's gizmos, after an update.
    static std::vector<ShadeOutput> ShadeGrid(GizmoBlendMtl* m) {
        Update(m);
        std::vector<ShadeOutput> outs;
        for (float x = -20.0f; x <= 120.0f; x += 5.0f)
            for (float y = -15.0f; y <= 120.0f; y += 7.5f) outs.push_back(ShadeAt(m, {x, y, 3}));
        return outs;
    }
    /// Three slots; entries tied to slots 2, -1 (freed) and 0.
    void EntriesTwoFreeZero(GizmoBlendMtl* m) {
        m->SetNumSubMtls(3);
        ASSERT_TRUE(m->AddGizmo(sphereNode, 2));
        ASSERT_TRUE(m->AddGizmo(cylinderNode, 1));
        ASSERT_TRUE(m->AddGizmo(boxNode, 0));
        m->RemoveGizmo(0, 1);
    }
};

TEST_F(BlendMtlIoTest, ANewMaterialSavesBaseCountNamesAndNoEntries) {
    mtl->SetName("Ground");
    std::vector<HandChunk> chunks = TopChunks(Saved(mtl));
    ASSERT_EQ(Ids(chunks),
              (std::vector<USHORT>{BLEND_MTL_BASE_CHUNK, BLEND_MTL_SLOT_COUNT_CHUNK,
                                   BLEND_MTL_SLOT_NAMES_CHUNK, BLEND_MTL_GIZMO_SLOTS_CHUNK}))
        << "no disabled-slot chunk";

    Bytes base;
    MemorySave baseSave(base);
    mtl->MtlBase::Save(&baseSave);
    EXPECT_EQ(chunks[0].second, base) << "the base data as MtlBase writes it";
    EXPECT_EQ(chunks[1].second, Ints({2}));
    NameTab names;
    names.SetSize(2);
    names.SetName(0, "Base");
    EXPECT_EQ(chunks[2].second, NameTabBytes(names)) << "\"Base\" and an unnamed slot 1";
    EXPECT_EQ(chunks[3].second, Ints({0})) << "the count 0 and nothing more";
}

TEST_F(BlendMtlIoTest, DisabledSlotsWriteOneEmptyChunkEachAfterTheEntriesAndLoadBack) {
    FiveSlotsOneAndThreeOff(mtl);
    Bytes bytes = Saved(mtl);
    std::vector<HandChunk> chunks = TopChunks(bytes);
    ASSERT_EQ(Ids(chunks), (std::vector<USHORT>{BLEND_MTL_BASE_CHUNK, BLEND_MTL_SLOT_COUNT_CHUNK,
                                                BLEND_MTL_SLOT_NAMES_CHUNK,
                                                BLEND_MTL_GIZMO_SLOTS_CHUNK, 0x1001, 0x1003}));
    EXPECT_EQ(chunks[1].second, Ints({5}));
    EXPECT_TRUE(chunks[4].second.empty());
    EXPECT_TRUE(chunks[5].second.empty());

    GizmoBlendMtl* back = NewMtl();
    ASSERT_EQ(LoadInto(back, bytes), IO_OK);
    EXPECT_EQ(Enabled(back), (std::vector<BOOL>{TRUE, FALSE, TRUE, FALSE, TRUE}));
    EXPECT_STREQ(back->GetSlotName(0), "Base");
    EXPECT_EQ(back->GetSlotName(4), nullptr);
}

TEST_F(BlendMtlIoTest, GizmoEntriesSaveTheirSlotsAndComeBackWithoutNodes) {
    EntriesTwoFreeZero(mtl);
    Bytes bytes = Saved(mtl);
    EXPECT_EQ(TopChunks(bytes)[3].second, Ints({3, 2, -1, 0}));

    GizmoBlendMtl* back = NewMtl();
    ASSERT_EQ(LoadInto(back, bytes), IO_OK);
    EXPECT_EQ(Entries(back), (Strings{"2:-", "-1:-", "0:-"}));
    EXPECT_EQ(back->NumRefs(), 6);
}

TEST_F(BlendMtlIoTest, LoadingLetsGoOfTheDefaultsAndTheHostRestoresTheSavedReferences) {
    EntriesTwoFreeZero(mtl);
    Rec(mtl, 1, GREEN);
    mtl->SetSubMtl(2, nullptr);
    mtl->SetSlotNameQuietly(1, "Moss");
    mtl->SetName("Ground");
    mtl->firstRow = 1;
    Bytes bytes = Saved(mtl);
    std::vector<RefTargetHandle> refs;
    for (int r = 0; r < mtl->NumRefs(); ++r) refs.push_back(mtl->GetReference(r));

    GizmoBlendMtl* back = NewMtl();
    MakerWatch default0(back->GetSubMtl(0));
    MakerWatch default1(back->GetSubMtl(1));
    ASSERT_EQ(LoadInto(back, bytes), IO_OK);
    EXPECT_EQ(default0.Get(), nullptr) << "the constructor's default for slot 0 is gone";
    EXPECT_EQ(default1.Get(), nullptr) << "and so is slot 1's";
    for (int i = 0; i < back->NumSubMtls(); ++i) EXPECT_EQ(back->GetSubMtl(i), nullptr) << i;

    for (int r = 0; r < static_cast<int>(refs.size()); ++r)
        if (refs[r]) back->MakeRefByID(FOREVER, r, refs[r]);
    ASSERT_EQ(back->NumRefs(), mtl->NumRefs());
    for (int r = 0; r < back->NumRefs(); ++r)
        EXPECT_EQ(back->GetReference(r), mtl->GetReference(r)) << "reference " << r;
    EXPECT_EQ(Entries(back), (Strings{"2:VelSphere001", "-1:-", "0:VelBox001"}));
    EXPECT_EQ(back->GetName(), "Ground");
    EXPECT_STREQ(back->GetSlotName(1), "Moss");
    EXPECT_EQ(back->firstRow, 0) << "the panel's page is not saved";
}

TEST_F(BlendMtlIoTest, AnUnknownChunkAnywhereIsSkipped) {
    EntriesTwoFreeZero(mtl);
    FiveSlotsOneAndThreeOff(mtl);
    std::vector<HandChunk> chunks = TopChunks(Saved(mtl));
    for (std::size_t at = 0; at <= chunks.size(); ++at) {
        std::vector<HandChunk> withUnknown = chunks;
        withUnknown.insert(withUnknown.begin() + static_cast<std::ptrdiff_t>(at),
                           HandChunk{0x4001, Ints({7, 7})});
        GizmoBlendMtl* back = NewMtl();
        ASSERT_EQ(LoadInto(back, Chunks(withUnknown)), IO_OK) << "unknown chunk at " << at;
        EXPECT_EQ(Enabled(back), (std::vector<BOOL>{TRUE, FALSE, TRUE, FALSE, TRUE}))
            << "unknown chunk at " << at;
        EXPECT_EQ(Entries(back), (Strings{"2:-", "-1:-", "0:-"})) << "unknown chunk at " << at;
    }
}

struct BadChunkCase {
    const char* what;
    std::vector<HandChunk> chunks;
};

std::ostream& operator<<(std::ostream& os, const BadChunkCase& c) {
    return os << c.what;
}

class BadChunkTest : public BlendMtlIoTest, public ::testing::WithParamInterface<BadChunkCase> {};

TEST_P(BadChunkTest, IsALoadError) {
    EXPECT_EQ(LoadInto(mtl, Chunks(GetParam().chunks)), IO_ERROR) << GetParam();
}

const Bytes SHORT_INT = {2, 0};

INSTANTIATE_TEST_SUITE_P(
    Payloads, BadChunkTest,
    ::testing::Values(
        BadChunkCase{"an empty slot count", {{BLEND_MTL_SLOT_COUNT_CHUNK, {}}}},
        BadChunkCase{"a short slot count", {{BLEND_MTL_SLOT_COUNT_CHUNK, SHORT_INT}}},
        BadChunkCase{"a negative slot count", {{BLEND_MTL_SLOT_COUNT_CHUNK, Ints({-1})}}},
        BadChunkCase{"the most negative slot count",
                     {{BLEND_MTL_SLOT_COUNT_CHUNK, Ints({INT_MIN})}}},
        BadChunkCase{"one slot too many",
                     {{BLEND_MTL_SLOT_COUNT_CHUNK, Ints({MAX_MTL_SLOTS + 1})}}},
        BadChunkCase{"a huge slot count", {{BLEND_MTL_SLOT_COUNT_CHUNK, Ints({INT_MAX})}}},
        BadChunkCase{"an empty entry chunk", {{BLEND_MTL_GIZMO_SLOTS_CHUNK, {}}}},
        BadChunkCase{"a short entry count", {{BLEND_MTL_GIZMO_SLOTS_CHUNK, SHORT_INT}}},
        BadChunkCase{"a negative entry count", {{BLEND_MTL_GIZMO_SLOTS_CHUNK, Ints({-2})}}},
        BadChunkCase{"more entries than bytes", {{BLEND_MTL_GIZMO_SLOTS_CHUNK, Ints({3, 0, 0})}}},
        BadChunkCase{"a huge entry count", {{BLEND_MTL_GIZMO_SLOTS_CHUNK, Ints({INT_MAX, 0})}}},
        BadChunkCase{"a cut-off entry", {{BLEND_MTL_GIZMO_SLOTS_CHUNK, {1, 0, 0, 0, 0, 0}}}},
        BadChunkCase{"a base data error",
                     {{BLEND_MTL_BASE_CHUNK, Chunks({{MTLBASE_GBUFID_CHUNK, SHORT_INT}})},
                      {BLEND_MTL_SLOT_COUNT_CHUNK, Ints({3})}}},
        BadChunkCase{"a damaged name table",
                     {{BLEND_MTL_SLOT_COUNT_CHUNK, Ints({2})},
                      {BLEND_MTL_SLOT_NAMES_CHUNK, {0x00, 0x01, 9}}}}));

TEST_F(BlendMtlIoTest, ABaseDataErrorStopsLoadingAtThatChunk) {
    Bytes bytes = Chunks({{BLEND_MTL_BASE_CHUNK, Chunks({{MTLBASE_GBUFID_CHUNK, SHORT_INT}})},
                          {BLEND_MTL_SLOT_COUNT_CHUNK, Ints({3})}});
    EXPECT_EQ(LoadInto(mtl, bytes), IO_ERROR);
    EXPECT_EQ(mtl->NumSubMtls(), 2) << "the slot count after the error was not read";
}

TEST_F(BlendMtlIoTest, AMalformedChunkHeaderIsALoadErrorNotTheEnd) {
    Bytes bytes = Saved(mtl);
    const Bytes overlong = {0x02, 0x40, 100, 0, 0, 0, 1, 0, 0, 0}; // claims 100 bytes, has 4
    bytes.insert(bytes.end(), overlong.begin(), overlong.end());
    MemoryLoad iload(bytes);
    EXPECT_EQ(mtl->Load(&iload), IO_ERROR);
    EXPECT_TRUE(iload.FirstMalformedOffset().has_value());
}

TEST_F(BlendMtlIoTest, TheLargestSlotCountLoadsAndItsLastSlotCanBeDisabled) {
    Bytes bytes = Chunks({{BLEND_MTL_SLOT_COUNT_CHUNK, Ints({MAX_MTL_SLOTS})},
                          {BLEND_MTL_SLOT_DISABLED_LAST_CHUNK, {}},
                          {BLEND_MTL_SLOT_DISABLED_CHUNK, {}}});
    ASSERT_EQ(LoadInto(mtl, bytes), IO_OK);
    ASSERT_EQ(mtl->NumSubMtls(), MAX_MTL_SLOTS);
    EXPECT_FALSE(mtl->SlotEnabled(0));
    EXPECT_TRUE(mtl->SlotEnabled(1));
    EXPECT_FALSE(mtl->SlotEnabled(MAX_MTL_SLOTS - 1));
    std::vector<USHORT> ids = Ids(TopChunks(Saved(mtl)));
    EXPECT_EQ(
        std::vector<USHORT>(ids.end() - 2, ids.end()),
        (std::vector<USHORT>{BLEND_MTL_SLOT_DISABLED_CHUNK, BLEND_MTL_SLOT_DISABLED_LAST_CHUNK}))
        << "saved back in slot order";
}

TEST_F(BlendMtlIoTest, DisabledSlotChunksThatNameNoSlotAreIgnored) {
    Bytes bytes = Chunks({{0x1000, {}}, // before the slot count
                          {BLEND_MTL_SLOT_COUNT_CHUNK, Ints({3})},
                          {0x1003, {}}, // at the slot count
                          {0x1800, {}}, // far beyond it
                          {0x1002, {}}});
    ASSERT_EQ(LoadInto(mtl, bytes), IO_OK);
    EXPECT_EQ(Enabled(mtl), (std::vector<BOOL>{TRUE, TRUE, FALSE}));
}

TEST_F(BlendMtlIoTest, AnEntryWhoseSlotIndexNamesNoSlotBecomesFree) {
    Bytes bytes = Chunks({{BLEND_MTL_SLOT_COUNT_CHUNK, Ints({3})},
                          {BLEND_MTL_GIZMO_SLOTS_CHUNK, Ints({5, 0, 3, -2, 2, 1000})}});
    ASSERT_EQ(LoadInto(mtl, bytes), IO_OK);
    EXPECT_EQ(Entries(mtl), (Strings{"0:-", "-1:-", "-1:-", "2:-", "-1:-"}));

    // Entries read before a slot count that leaves their slots out are freed too.
    GizmoBlendMtl* back = NewMtl();
    ASSERT_EQ(LoadInto(back, Chunks({{BLEND_MTL_GIZMO_SLOTS_CHUNK, Ints({2, 1, 4})},
                                     {BLEND_MTL_SLOT_COUNT_CHUNK, Ints({2})}})),
              IO_OK);
    EXPECT_EQ(Entries(back), (Strings{"1:-", "-1:-"}));

    // The host then restores the node of a freed entry too; gathering leaves it out.
    back->MakeRefByID(FOREVER, 1, boxNode);
    back->MakeRefByID(FOREVER, 3, sphereNode);
    Update(back);
    EXPECT_EQ(back->Samples(1).size(), 1u);
    EXPECT_EQ(back->Samples(0).size(), 0u);
}

TEST_F(BlendMtlIoTest, ASlotCountWithoutEntriesFreesTheEntriesOfSlotsItLeavesOut) {
    ASSERT_TRUE(mtl->AddGizmo(sphereNode, 0));
    ASSERT_TRUE(mtl->AddGizmo(boxNode, 1));
    ASSERT_EQ(LoadInto(mtl, Chunks({{BLEND_MTL_SLOT_COUNT_CHUNK, Ints({1})}})), IO_OK);
    EXPECT_EQ(Entries(mtl), (Strings{"0:VelSphere001", "-1:-"}));
    EXPECT_EQ(mtl->NumRefsTo(boxNode), 0) << "a free entry refers to no node";
}

TEST_F(BlendMtlIoTest, NamesAreFittedToTheSlotCount) {
    NameTab three;
    three.SetSize(3);
    three.SetName(0, "A");
    three.SetName(2, "C");
    Bytes bytes = Chunks({{BLEND_MTL_SLOT_COUNT_CHUNK, Ints({2})},
                          {BLEND_MTL_SLOT_NAMES_CHUNK, NameTabBytes(three)}});
    ASSERT_EQ(LoadInto(mtl, bytes), IO_OK);
    EXPECT_EQ(mtl->NumSubMtls(), 2);
    EXPECT_STREQ(mtl->GetSlotName(0), "A");
    EXPECT_EQ(mtl->GetSlotName(1), nullptr);
    mtl->SetNumSubMtls(3);
    EXPECT_EQ(mtl->GetSlotName(2), nullptr) << "the third name was cut off";
}

TEST_F(BlendMtlIoTest, AFailingBaseSaveEndsSavingWithItsResult) {
    mtl->SetName("Ground"); // so the base data has bytes to write
    ExpectFailingBaseSaveReturnsAtOnce(mtl, BLEND_MTL_BASE_CHUNK);
}

TEST_F(BlendMtlIoTest, AFailingWriteAnywhereIsReportedNotHidden) {
    EntriesTwoFreeZero(mtl);
    mtl->SetSlotEnabledQuietly(1, FALSE);
    ExpectEveryFailingWriteReported(mtl);
}

// The whole road: a material in a scene file with the gizmo nodes, read back in a fresh host.
TEST_F(BlendMtlIoTest, AMaterialShadesTheSameInAFreshHost) {
    mtl->SetNumSubMtls(4);
    for (int i = 0; i < 4; ++i) static_cast<StdMat*>(mtl->GetSubMtl(i))->SetSelfIllum(1.0f, 0);
    static_cast<StdMat*>(mtl->GetSubMtl(1))->SetDiffuse(GREEN, 0);
    static_cast<StdMat*>(mtl->GetSubMtl(2))->SetDiffuse(BLUE, 0);
    static_cast<StdMat*>(mtl->GetSubMtl(3))->SetDiffuse(RED, 0);
    mtl->SetSlotNameQuietly(2, "Water");
    mtl->SetSlotEnabledQuietly(3, FALSE);
    mtl->SetName("Ground");
    ASSERT_TRUE(mtl->AddGizmo(boxNode, 3));
    ASSERT_TRUE(mtl->AddGizmo(sphereNode, 1));
    ASSERT_TRUE(mtl->AddGizmo(cylinderNode, 2));
    ASSERT_TRUE(mtl->AddGizmo(boxNode, 2));
    mtl->RemoveGizmo(0, 3);
    const std::vector<ShadeOutput> before = ShadeGrid(mtl);
    const Strings entries = Entries(mtl);

    GizmoBlendMtl* back = ThroughSceneFile(mtl);
    ASSERT_NE(back, nullptr);

    EXPECT_EQ(back->GetName(), "Ground");
    EXPECT_EQ(back->NumSubMtls(), 4);
    EXPECT_EQ(Entries(back), entries);
    EXPECT_EQ(back->GetGizmoNode(1), ip->GetINodeByName("VelSphere001"));
    EXPECT_STREQ(back->GetSlotName(0), "Base");
    EXPECT_STREQ(back->GetSlotName(2), "Water");
    EXPECT_EQ(Enabled(back), (std::vector<BOOL>{TRUE, TRUE, TRUE, FALSE}));
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(dynamic_cast<StdMat*>(back->GetSubMtl(i)), nullptr) << "slot " << i;
    EXPECT_EQ(ShadeGrid(back), before);
}

} // namespace
