#include "api/class_ids.h"
#include "host/core/remap_dir.h"
#include "host/shading/std_mtl.h"
#include "material/gizmo_blend_mtl_desc.h"
#include "tests/material/blend_mtl_fixture.h"
#include "tests/support/message_recorder.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Strings = std::vector<std::string>;

class GizmoBlendMtlTest : public BlendMtlFixture {
protected:
    /// A new material held by a recorder, to see the notices it sends.
    GizmoBlendMtl* Watched() {
        watcher = Keep(new MessageRecorder);
        watcher->MakeRefByID(FOREVER, 0, mtl);
        return mtl;
    }
    int Changes() const { return watcher->Count(REFMSG_CHANGE); }

    MessageRecorder* watcher = nullptr;
};

TEST_F(GizmoBlendMtlTest, ANewMaterialHasABaseAndAnUnnamedSlotWithTheirOwnDefaults) {
    EXPECT_EQ(mtl->ClassID(), GIZMO_BLEND_MTL_CLASS_ID);
    EXPECT_EQ(mtl->SuperClassID(), MATERIAL_CLASS_ID);
    TSTR name;
    mtl->GetClassName(name);
    EXPECT_EQ(name, "Velorin");

    EXPECT_EQ(mtl->NumSubMtls(), 2);
    EXPECT_EQ(mtl->NumSubs(), 2);
    EXPECT_EQ(mtl->GetSubMtlSlotName(0), "(1) Base");
    EXPECT_EQ(mtl->GetSubMtlSlotName(1), "(2) ") << "the number and one blank";
    EXPECT_EQ(mtl->GetSubMtlSlotName(2), "") << "no such slot";
    EXPECT_EQ(mtl->SubAnimName(0), "(1) Base");
    EXPECT_EQ(mtl->NumRefs(), 4);
    auto* first = dynamic_cast<StdMat*>(mtl->GetReference(0));
    auto* second = dynamic_cast<StdMat*>(mtl->GetReference(2));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(mtl->GetSubMtl(0), first);
    EXPECT_EQ(mtl->SubAnim(1), second);
    EXPECT_EQ(mtl->GetReference(1), nullptr);
    EXPECT_EQ(mtl->GetReference(3), nullptr);
    EXPECT_TRUE(mtl->SlotEnabled(0));
    EXPECT_TRUE(mtl->SlotEnabled(1));
    EXPECT_EQ(mtl->NumGizmoEntries(), 0);
    EXPECT_EQ(mtl->NumSubTexmaps(), 0);
    EXPECT_EQ(mtl->firstRow, 0);
    EXPECT_EQ(mtl->paramDlg, nullptr);
}

TEST_F(GizmoBlendMtlTest, TheDescriptorMakesTheMaterialForLoadingToo) {
    for (BOOL loading : {FALSE, TRUE}) {
        auto* made = static_cast<ReferenceTarget*>(GetGizmoBlendMtlDesc()->Create(loading));
        auto* m = dynamic_cast<GizmoBlendMtl*>(made);
        ASSERT_NE(m, nullptr) << "loading " << loading;
        Keep(m);
        EXPECT_EQ(m->NumSubMtls(), 2) << "loading " << loading;
        EXPECT_STREQ(m->GetSlotName(0), "Base") << "loading " << loading;
    }
}

TEST_F(GizmoBlendMtlTest, GrowingAddsEnabledUnnamedSlotsEachWithItsOwnDefaultMaterial) {
    Watched();
    mtl->SetNumSubMtls(5);
    EXPECT_EQ(Changes(), 1);
    EXPECT_EQ(mtl->NumSubMtls(), 5);
    EXPECT_EQ(mtl->NumRefs(), 10);
    std::set<Mtl*> distinct;
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(dynamic_cast<StdMat*>(mtl->GetSubMtl(i)), nullptr) << "slot " << i;
        distinct.insert(mtl->GetSubMtl(i));
        EXPECT_TRUE(mtl->SlotEnabled(i)) << "slot " << i;
    }
    EXPECT_EQ(distinct.size(), 5u);
    for (int i = 2; i < 5; ++i) EXPECT_EQ(mtl->GetSlotName(i), nullptr) << "slot " << i;
    EXPECT_STREQ(mtl->GetSlotName(0), "Base");

    mtl->SetNumSubMtls(5);
    EXPECT_EQ(Changes(), 1) << "the same count sends no notice";
    for (int refused : {-1, MAX_MTL_SLOTS + 1}) {
        mtl->SetNumSubMtls(refused);
        EXPECT_EQ(mtl->NumSubMtls(), 5) << refused;
        EXPECT_EQ(Changes(), 1) << refused;
    }
}

TEST_F(GizmoBlendMtlTest, ShrinkingLetsGoOfDroppedSlotsAndFreesTheirEntriesInPlace) {
    mtl->SetNumSubMtls(5);
    mtl->SetSlotNameQuietly(1, "Kept");
    RecordingMtl* dropped = Rec(mtl, 3, GREEN);
    MakerWatch watchDropped(dropped);
    ASSERT_TRUE(mtl->AddGizmo(sphereNode, 3));
    ASSERT_TRUE(mtl->AddGizmo(boxNode, 3));
    Watched();

    mtl->SetNumSubMtls(2);
    EXPECT_EQ(Changes(), 1);
    EXPECT_EQ(mtl->NumSubMtls(), 2);
    EXPECT_EQ(watchDropped.Get(), nullptr) << "nothing else held the dropped sub-material";
    EXPECT_EQ(Entries(mtl), (Strings{"-1:-", "-1:-"})) << "freed, but still there";
    EXPECT_EQ(mtl->NumRefs(), 4);
    EXPECT_STREQ(mtl->GetSlotName(1), "Kept");

    ASSERT_TRUE(mtl->AddGizmo(cylinderNode, 1));
    EXPECT_EQ(Entries(mtl), (Strings{"1:VelCyl001", "-1:-"})) << "the lower free entry is reused";
}

TEST_F(GizmoBlendMtlTest, ShrinkingDeactivatesTheMapsOfDroppedSubMaterials) {
    mtl->SetNumSubMtls(3);
    RecordingMtl* dropped = Rec(mtl, 2, GREEN);
    dropped->SetMtlFlag(MTL_TEX_DISPLAY_ENABLED);
    // Kept alive by a second holder, to look at it afterwards.
    auto* holder = Keep(new MessageRecorder);
    holder->MakeRefByID(FOREVER, 0, dropped);
    mtl->SetNumSubMtls(2);
    EXPECT_FALSE(dropped->TestMtlFlag(MTL_TEX_DISPLAY_ENABLED));
}

TEST_F(GizmoBlendMtlTest, ReferencesInterleaveSubMaterialsAndGizmoNodes) {
    ASSERT_TRUE(mtl->AddGizmo(sphereNode, 0));
    ASSERT_TRUE(mtl->AddGizmo(boxNode, 1));
    ASSERT_TRUE(mtl->AddGizmo(cylinderNode, 1));
    EXPECT_EQ(mtl->NumRefs(), 6) << "twice the larger of 2 slots and 3 entries";
    EXPECT_EQ(mtl->GetReference(1), sphereNode);
    EXPECT_EQ(mtl->GetReference(3), boxNode);
    EXPECT_EQ(mtl->GetReference(5), cylinderNode);
    EXPECT_EQ(mtl->GetReference(4), nullptr) << "slot 2 does not exist";
    EXPECT_EQ(mtl->GetReference(7), nullptr);
    EXPECT_EQ(mtl->GetReference(-1), nullptr);
}

TEST_F(GizmoBlendMtlTest, AddGizmoRefusesWhatCannotBeTiedToASlot) {
    Watched();
    EXPECT_FALSE(mtl->AddGizmo(nullptr, 0));
    EXPECT_FALSE(mtl->AddGizmo(sphereNode, 2));
    EXPECT_FALSE(mtl->AddGizmo(sphereNode, -1));
    EXPECT_EQ(mtl->NumGizmoEntries(), 0);
    EXPECT_EQ(Changes(), 0);
    EXPECT_TRUE(mtl->AddGizmo(sphereNode, 1));
    EXPECT_EQ(Changes(), 1);
}

struct RemoveCase {
    int n, slot;
    Strings after;
};

std::ostream& operator<<(std::ostream& os, const RemoveCase& c) {
    return os << "RemoveGizmo(" << c.n << ", " << c.slot << ")";
}

class RemoveGizmoTest : public GizmoBlendMtlTest,
                        public ::testing::WithParamInterface<RemoveCase> {};

// Entries tied to slots 2, 0, 2, 2.
TEST_P(RemoveGizmoTest, CountsOnlyTheEntriesOfTheSlot) {
    const RemoveCase& c = GetParam();
    INode* extra = Sphere(1, 2, {0, 0, 500});
    mtl->SetNumSubMtls(3);
    ASSERT_TRUE(mtl->AddGizmo(sphereNode, 2));
    ASSERT_TRUE(mtl->AddGizmo(boxNode, 0));
    ASSERT_TRUE(mtl->AddGizmo(cylinderNode, 2));
    ASSERT_TRUE(mtl->AddGizmo(extra, 2));
    Watched();
    mtl->RemoveGizmo(c.n, c.slot);
    EXPECT_EQ(Entries(mtl), c.after) << c;
    EXPECT_EQ(Changes(), 0) << c << ": the caller sends the notice";
}

INSTANTIATE_TEST_SUITE_P(
    Entries, RemoveGizmoTest,
    ::testing::Values(
        RemoveCase{1, 2, {"2:VelSphere001", "0:VelBox001", "-1:-", "2:VelSphere002"}},
        RemoveCase{0, 2, {"-1:-", "0:VelBox001", "2:VelCyl001", "2:VelSphere002"}},
        RemoveCase{2, 2, {"2:VelSphere001", "0:VelBox001", "2:VelCyl001", "-1:-"}},
        RemoveCase{0, 0, {"2:VelSphere001", "-1:-", "2:VelCyl001", "2:VelSphere002"}},
        RemoveCase{3, 2, {"2:VelSphere001", "0:VelBox001", "2:VelCyl001", "2:VelSphere002"}},
        RemoveCase{0, 1, {"2:VelSphere001", "0:VelBox001", "2:VelCyl001", "2:VelSphere002"}},
        RemoveCase{-1, 2, {"2:VelSphere001", "0:VelBox001", "2:VelCyl001", "2:VelSphere002"}}));

TEST_F(GizmoBlendMtlTest, ADeletedGizmoNodeFreesEveryEntryThatHeldItAcrossSlots) {
    ASSERT_TRUE(mtl->AddGizmo(sphereNode, 0));
    ASSERT_TRUE(mtl->AddGizmo(boxNode, 1));
    ASSERT_TRUE(mtl->AddGizmo(sphereNode, 1));
    Update(mtl);
    ASSERT_EQ(mtl->Samples(1).size(), 2u);

    ip->DeleteNode(sphereNode);
    EXPECT_EQ(Entries(mtl), (Strings{"-1:-", "1:VelBox001", "-1:-"}));
    EXPECT_EQ(mtl->NumRefs(), 6) << "entries stay, so reference numbers do not shift";
    Update(mtl);
    EXPECT_EQ(mtl->Samples(0).size(), 0u) << "the deletion made the next update gather";
    EXPECT_EQ(mtl->Samples(1).size(), 1u);
}

TEST_F(GizmoBlendMtlTest, ChangeMessagesEmptyTheCacheAndParameterQueriesStop) {
    RecordingMtl* base = Rec(mtl, 0, RED);
    Update(mtl);
    Update(mtl);
    EXPECT_EQ(base->updates, 1) << "valid at 0: nothing to do";

    struct Case {
        RefMessage message;
        RefResult result;
        bool regathers;
    } cases[] = {
        {REFMSG_CHANGE, REF_SUCCEED, true},
        {REFMSG_NODE_NAMECHANGE, REF_SUCCEED, false},
        {REFMSG_GET_PARAM_NAME, REF_STOP, false},
        {REFMSG_GET_PARAM_DIM, REF_STOP, false},
        {0x1234, REF_SUCCEED, false},
    };
    for (const Case& c : cases) {
        int before = base->updates;
        PartID part = PART_ALL;
        EXPECT_EQ(mtl->NotifyRefChanged(FOREVER, base, part, c.message), c.result)
            << "message " << c.message;
        Update(mtl);
        EXPECT_EQ(base->updates - before, c.regathers ? 1 : 0) << "message " << c.message;
    }

    // A real change of a sub-material gets there the same way.
    int before = base->updates;
    base->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    Update(mtl);
    EXPECT_EQ(base->updates, before + 1);
}

TEST_F(GizmoBlendMtlTest, NotifyChangedTellsDependentsAndOnlyEmptiesTheCacheWhenAsked) {
    RecordingMtl* base = Rec(mtl, 0, RED);
    Watched();
    Update(mtl);
    mtl->NotifyChanged(FALSE);
    Update(mtl);
    EXPECT_EQ(base->updates, 1);
    mtl->NotifyChanged(TRUE);
    Update(mtl);
    EXPECT_EQ(base->updates, 2);
    EXPECT_EQ(Changes(), 2);
}

TEST_F(GizmoBlendMtlTest, SetSubMtlGrowsTheSlotsAndSendsNoNotice) {
    Watched();
    RecordingMtl* far = Rec(mtl, 3, BLUE);
    EXPECT_EQ(mtl->NumSubMtls(), 4);
    EXPECT_EQ(mtl->GetSubMtl(3), far);
    EXPECT_EQ(mtl->GetSubMtl(2), nullptr);
    EXPECT_TRUE(mtl->SlotEnabled(2));
    EXPECT_TRUE(mtl->SlotEnabled(3));
    EXPECT_EQ(mtl->GetSlotName(3), nullptr);
    EXPECT_EQ(mtl->NumRefs(), 8);
    EXPECT_EQ(Changes(), 0);

    mtl->SetSubMtl(-1, far);
    mtl->SetSubMtl(MAX_MTL_SLOTS, far);
    EXPECT_EQ(mtl->NumSubMtls(), 4) << "no such slot can be made";
    mtl->SetSubMtl(3, nullptr);
    EXPECT_EQ(mtl->GetSubMtl(3), nullptr);
}

// Refused as a cycle, a sub-material beyond the slots still grew them.
TEST_F(GizmoBlendMtlTest, ARefusedSetSubMtlLeavesTheSlotsAsTheyWere) {
    GizmoBlendMtl* outer = NewMtl();
    outer->SetSubMtl(0, mtl);
    ASSERT_EQ(outer->GetSubMtl(0), mtl);
    const int slots = mtl->NumSubMtls();
    const int refs = mtl->NumRefs();
    for (int slot : {slots + 3, 1}) {
        Mtl* before = mtl->GetSubMtl(slot);
        mtl->SetSubMtl(slot, outer);
        EXPECT_EQ(mtl->NumSubMtls(), slots) << "slot " << slot;
        EXPECT_EQ(mtl->NumRefs(), refs) << "slot " << slot;
        EXPECT_EQ(mtl->GetSubMtl(slot), before) << "slot " << slot;
    }
}

TEST_F(GizmoBlendMtlTest, SetReferenceGrowsTablesAndKeepsOutTargetsOfTheWrongKind) {
    mtl->MakeRefByID(FOREVER, 7, boxNode);
    EXPECT_EQ(Entries(mtl), (Strings{"-1:-", "-1:-", "-1:-", "-1:VelBox001"}))
        << "new entries are free; the host sets the node and never the slot";
    EXPECT_EQ(mtl->NumRefs(), 8);

    mtl->MakeRefByID(FOREVER, 6, sphereNode);
    EXPECT_EQ(mtl->NumSubMtls(), 4) << "a node cannot be a sub-material, but the slot is made";
    EXPECT_EQ(mtl->GetSubMtl(3), nullptr);
    auto* sub = new RecordingMtl;
    mtl->MakeRefByID(FOREVER, 1, sub);
    EXPECT_EQ(mtl->GetGizmoNode(0), nullptr) << "a material cannot be a gizmo node";
    mtl->MakeRefByID(FOREVER, 2 * MAX_MTL_SLOTS, sub);
    EXPECT_EQ(mtl->NumSubMtls(), 4);
}

TEST_F(GizmoBlendMtlTest, FirstSubMtlIsThatOfTheLowestSlotThatHasOne) {
    mtl->SetNumSubMtls(3);
    Mtl* second = mtl->GetSubMtl(1);
    mtl->SetSubMtl(0, nullptr);
    EXPECT_EQ(mtl->FirstSubMtl(), second);
    mtl->SetSubMtl(1, nullptr);
    mtl->SetSubMtl(2, nullptr);
    EXPECT_EQ(mtl->FirstSubMtl(), nullptr);
}

TEST_F(GizmoBlendMtlTest, TheGizmoPickFilterTakesGizmosASlotDoesNotHoldYet) {
    auto* plain = new INode;
    ip->AttachNode(plain);
    ASSERT_TRUE(mtl->AddGizmo(sphereNode, 0));
    struct Case {
        const char* what;
        INode* node;
        int slot;
        BOOL accepted;
    } cases[] = {
        {"a box for slot 0", boxNode, 0, TRUE},
        {"a cylinder for slot 1", cylinderNode, 1, TRUE},
        {"the sphere again for slot 0", sphereNode, 0, FALSE},
        {"the sphere for slot 1", sphereNode, 1, TRUE},
        {"a node without a gizmo", plain, 0, FALSE},
        {"no node", nullptr, 0, FALSE},
        {"a slot the material lacks", boxNode, 2, FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mtl->AcceptsGizmo(c.node, c.slot, 0), c.accepted) << c.what;
}

TEST_F(GizmoBlendMtlTest, ACloneSharesNodesAndClonesSubMaterialsThroughTheRemapDirectory) {
    mtl->SetNumSubMtls(4);
    RecordingMtl* shared = Rec(mtl, 0, RED);
    mtl->SetSubMtl(2, shared);
    mtl->SetSubMtl(1, nullptr);
    Rec(mtl, 3, BLUE);
    mtl->SetSlotNameQuietly(2, "Moss");
    mtl->SetSlotEnabledQuietly(1, FALSE);
    mtl->firstRow = 1;
    mtl->SetName("Ground");
    ASSERT_TRUE(mtl->AddGizmo(sphereNode, 0));
    ASSERT_TRUE(mtl->AddGizmo(boxNode, 2));
    ASSERT_TRUE(mtl->AddGizmo(cylinderNode, 3));
    mtl->RemoveGizmo(0, 2);

    RemapDir remap;
    auto* copy = Keep(static_cast<GizmoBlendMtl*>(remap.CloneRef(mtl)));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), "Ground");
    EXPECT_EQ(copy->NumSubMtls(), 4);
    EXPECT_EQ(Entries(copy), (Strings{"0:VelSphere001", "-1:-", "3:VelCyl001"}))
        << "the free entry stays free and in place";
    EXPECT_EQ(copy->GetGizmoNode(0), sphereNode) << "nodes are shared";

    auto* clone0 = dynamic_cast<RecordingMtl*>(copy->GetSubMtl(0));
    ASSERT_NE(clone0, nullptr);
    EXPECT_EQ(clone0->cloneOf, shared);
    EXPECT_EQ(copy->GetSubMtl(2), clone0) << "one clone for a sub-material in two slots";
    EXPECT_EQ(copy->GetSubMtl(1), nullptr);
    ASSERT_NE(dynamic_cast<RecordingMtl*>(copy->GetSubMtl(3)), nullptr);
    for (int r = 0; r < copy->NumRefs(); r += 2)
        EXPECT_EQ(dynamic_cast<StdMat*>(copy->GetReference(r)), nullptr)
            << "reference " << r << ": no default material of the new instance is left";
    EXPECT_EQ(RecordingMtl::live, 4);

    EXPECT_STREQ(copy->GetSlotName(0), "Base");
    EXPECT_STREQ(copy->GetSlotName(2), "Moss");
    EXPECT_FALSE(copy->SlotEnabled(1));
    EXPECT_TRUE(copy->SlotEnabled(2));
    EXPECT_EQ(copy->firstRow, 1);

    Update(copy);
    EXPECT_EQ(copy->Samples(0).size(), 1u) << "a clone gathers at its first update";
    EXPECT_EQ(copy->Samples(3).size(), 1u);
}

TEST_F(GizmoBlendMtlTest, ResetKeepsSlotOnesNameAndNothingElse) {
    mtl->SetNumSubMtls(4);
    mtl->SetSlotNameQuietly(0, "Ground");
    mtl->SetSlotNameQuietly(1, "Top");
    mtl->SetSlotNameQuietly(2, "Gone");
    mtl->SetSlotEnabledQuietly(1, FALSE);
    RecordingMtl* old = Rec(mtl, 1, GREEN);
    MakerWatch watchOld(old);
    ASSERT_TRUE(mtl->AddGizmo(sphereNode, 3));
    mtl->firstRow = 2;

    mtl->Reset();
    EXPECT_EQ(mtl->NumSubMtls(), 2);
    EXPECT_EQ(mtl->NumGizmoEntries(), 0);
    EXPECT_EQ(mtl->NumRefs(), 4);
    EXPECT_EQ(mtl->firstRow, 0);
    EXPECT_EQ(watchOld.Get(), nullptr);
    EXPECT_NE(dynamic_cast<StdMat*>(mtl->GetSubMtl(0)), nullptr);
    EXPECT_NE(dynamic_cast<StdMat*>(mtl->GetSubMtl(1)), nullptr);
    EXPECT_STREQ(mtl->GetSlotName(0), "Base");
    EXPECT_STREQ(mtl->GetSlotName(1), "Top");
    EXPECT_TRUE(mtl->SlotEnabled(0));
    EXPECT_TRUE(mtl->SlotEnabled(1));
    mtl->SetNumSubMtls(3);
    EXPECT_EQ(mtl->GetSlotName(2), nullptr) << "names beyond slot 1 went with the reset";
}

} // namespace
