#include "host/core/reference_target.h"
#include "host/core/remap_dir.h"

#include "tests/host/core/test_node.h"

#include <gtest/gtest.h>

namespace {

// The shape every gizmo lives in: material -> node -> gizmo -> block.
class ChainTest : public ReferenceFixture {
protected:
    void SetUp() override {
        ReferenceFixture::SetUp();
        mtl = Root("mtl");
        node = Node("node");
        gizmo = Node("gizmo");
        block = Node("block");
        ASSERT_EQ(mtl->MakeRefByID(FOREVER, 1, node), REF_SUCCEED);
        ASSERT_EQ(node->MakeRefByID(FOREVER, 0, gizmo), REF_SUCCEED);
        ASSERT_EQ(gizmo->MakeRefByID(FOREVER, 0, block), REF_SUCCEED);
    }
    TestNode* mtl = nullptr;
    TestNode* node = nullptr;
    TestNode* gizmo = nullptr;
    TestNode* block = nullptr;
};

TEST_F(ChainTest, AChangeTravelsFromTheBlockToTheMaterialOneStepAtATime) {
    block->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    ASSERT_EQ(gizmo->log.size(), 1u);
    EXPECT_EQ(gizmo->log[0].from, block);
    ASSERT_EQ(node->log.size(), 1u);
    EXPECT_EQ(node->log[0].from, gizmo);
    ASSERT_EQ(mtl->log.size(), 1u);
    EXPECT_EQ(mtl->log[0].from, node) << "each maker hears from its own reference";
    EXPECT_EQ(mtl->log[0].message, REFMSG_CHANGE);
}

TEST_F(ChainTest, RefStopEndsOnlyTheBranchThatAnsweredIt) {
    TestNode* other = Root("other");
    other->MakeRefByID(FOREVER, 0, gizmo);
    node->onMessage = [](RefTargetHandle, PartID&, RefMessage) { return REF_STOP; };
    block->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    EXPECT_EQ(node->Count(REFMSG_CHANGE), 1);
    EXPECT_EQ(mtl->Count(REFMSG_CHANGE), 0) << "node stopped its branch";
    EXPECT_EQ(other->Count(REFMSG_CHANGE), 1) << "the gizmo's other maker still hears";
}

TEST_F(ChainTest, WithoutPropagationOnlyTheDirectMakersHear) {
    block->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE, FALSE);
    EXPECT_EQ(gizmo->Count(REFMSG_CHANGE), 1);
    EXPECT_TRUE(node->log.empty());
    EXPECT_TRUE(mtl->log.empty());
}

TEST_F(ChainTest, AMakerReferringTwiceHearsOncePerMessage) {
    mtl->MakeRefByID(FOREVER, 3, node);
    EXPECT_EQ(mtl->NumRefsTo(node), 2);
    EXPECT_EQ(node->NumDependents(), 1);
    gizmo->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    EXPECT_EQ(mtl->Count(REFMSG_CHANGE), 1);
}

TEST_F(ChainTest, ReferenceCyclesAreRefused) {
    EXPECT_EQ(block->MakeRefByID(FOREVER, 0, node), REF_FAIL) << "block -> node -> gizmo -> block";
    EXPECT_EQ(block->MakeRefByID(FOREVER, 0, block), REF_FAIL);
    EXPECT_EQ(block->GetReference(0), nullptr);
    EXPECT_EQ(node->NumDependents(), 1);
}

TEST_F(ChainTest, DeletingTheMaterialFreesTheWholeChain) {
    roots.clear();
    mtl->DeleteMe();
    EXPECT_EQ(TestNode::live, 0);
}

TEST_F(ReferenceFixture, ADeletedTargetIsAnnouncedThenTakenFromEveryReferenceToIt) {
    TestNode* mtl = Root("mtl");
    TestNode* map = Root("map");
    TestNode* node = Node("node");
    TestNode* gizmo = Node("gizmo");
    node->MakeRefByID(FOREVER, 0, gizmo);
    mtl->MakeRefByID(FOREVER, 1, node);
    mtl->MakeRefByID(FOREVER, 3, node);
    map->MakeRefByID(FOREVER, 4, node);
    // Like the blend map, this maker empties its own slot when told.
    map->onMessage = [map](RefTargetHandle from, PartID&, RefMessage message) {
        if (message == REFMSG_TARGET_DELETED && map->refs[4] == from) map->refs[4] = nullptr;
        return REF_SUCCEED;
    };

    node->DeleteMe();

    EXPECT_EQ(mtl->Count(REFMSG_TARGET_DELETED), 1);
    EXPECT_EQ(map->Count(REFMSG_TARGET_DELETED), 1);
    EXPECT_EQ(mtl->GetReference(1), nullptr);
    EXPECT_EQ(mtl->GetReference(3), nullptr);
    EXPECT_EQ(map->GetReference(4), nullptr);
    EXPECT_EQ(TestNode::live, 2) << "the node and its gizmo are freed";
}

TEST_F(ReferenceFixture, AMakerMayDropOtherReferencesAndFreeItselfWhileBeingNotified) {
    TestNode* shared = Node("shared");
    TestNode* quitter = Node("quitter");
    TestNode* dropper = Root("dropper");
    TestNode* watcher = Root("watcher");
    TestNode* victim = Node("victim");
    dropper->MakeRefByID(FOREVER, 0, shared);
    dropper->MakeRefByID(FOREVER, 1, victim);
    quitter->MakeRefByID(FOREVER, 0, shared);
    watcher->MakeRefByID(FOREVER, 0, quitter);
    watcher->MakeRefByID(FOREVER, 1, shared);
    // The first maker drops the notifying target and another one; the second deletes itself.
    dropper->onMessage = [dropper](RefTargetHandle, PartID&, RefMessage) {
        dropper->DeleteReference(0);
        dropper->DeleteReference(1);
        return REF_SUCCEED;
    };
    quitter->onMessage = [quitter](RefTargetHandle, PartID&, RefMessage) {
        quitter->DeleteMe();
        return REF_SUCCEED;
    };
    int sharedMakersSeen = -1;
    watcher->onMessage = [&](RefTargetHandle from, PartID&, RefMessage message) {
        if (message == REFMSG_CHANGE && from == shared) sharedMakersSeen = shared->NumDependents();
        return REF_SUCCEED;
    };

    shared->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);

    EXPECT_EQ(sharedMakersSeen, 1) << "the watcher hears from a target still alive";
    EXPECT_EQ(watcher->Count(REFMSG_TARGET_DELETED), 1) << "the quitter announced its end";
    EXPECT_EQ(watcher->GetReference(0), nullptr);
    EXPECT_EQ(TestNode::live, 3) << "victim and quitter gone; shared still held by the watcher";
    watcher->DeleteReference(1);
    EXPECT_EQ(TestNode::live, 2);
}

TEST_F(ReferenceFixture, ATargetDroppedByItsLastMakerDuringItsOwnNoticeIsFreedAfterIt) {
    TestNode* owner = Root("owner");
    TestNode* block = Node("block");
    owner->MakeRefByID(FOREVER, 0, block);
    owner->onMessage = [owner](RefTargetHandle, PartID&, RefMessage) {
        owner->DeleteReference(0);
        EXPECT_EQ(TestNode::live, 2) << "still alive inside its notification";
        return REF_SUCCEED;
    };
    block->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    EXPECT_EQ(TestNode::live, 1);
}

struct ReleaseCase {
    const char* name;
    BOOL delOld;
    bool otherMakerKeepsIt;
    bool oldSurvives;
};

class ReplaceReferenceTest : public ReferenceFixture,
                             public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(ReplaceReferenceTest, FreesTheOldTargetOnlyWhenAskedAndUnreferenced) {
    const ReleaseCase& c = GetParam();
    TestNode* maker = Root("maker");
    TestNode* other = Root("other");
    TestNode* oldTarget = Node("old");
    TestNode* newTarget = Node("new");
    maker->MakeRefByID(FOREVER, 0, oldTarget);
    if (c.otherMakerKeepsIt) other->MakeRefByID(FOREVER, 0, oldTarget);

    EXPECT_EQ(maker->ReplaceReference(0, newTarget, c.delOld), REF_SUCCEED) << c.name;
    EXPECT_EQ(maker->GetReference(0), newTarget);
    EXPECT_EQ(maker->NumRefsTo(oldTarget), 0);
    EXPECT_EQ(TestNode::live, c.oldSurvives ? 4 : 3) << c.name;
    if (c.oldSurvives && !c.otherMakerKeepsIt) delete oldTarget;
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplaceReferenceTest,
                         ::testing::Values(ReleaseCase{"delOld frees", TRUE, false, false},
                                           ReleaseCase{"kept for the caller", FALSE, false, true},
                                           ReleaseCase{"still shared", TRUE, true, true}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(ReferenceFixture, AFreshTargetIsLeftToItsCreatorUntilSomeMakerLetsGoOfIt) {
    TestNode* maker = Root("maker");
    TestNode* fresh = Node("fresh");
    maker->DeleteReference(0);
    EXPECT_EQ(TestNode::live, 2) << "emptying an empty slot frees nothing";
    EXPECT_TRUE(fresh->MaybeAutoDelete()) << "unreferenced and nothing keeps it";
    EXPECT_EQ(TestNode::live, 1);

    TestNode* kept = Node("kept");
    maker->MakeRefByID(FOREVER, 0, kept);
    EXPECT_FALSE(kept->MaybeAutoDelete()) << "a referenced target stays";
    maker->DeleteReference(0);
    EXPECT_EQ(TestNode::live, 1);
}

TEST_F(ReferenceFixture, DeleteAllRefsToMeEmptiesTheMakersAndKeepsTheTarget) {
    TestNode* a = Root("a");
    TestNode* b = Root("b");
    TestNode* target = Node("target");
    a->MakeRefByID(FOREVER, 0, target);
    a->MakeRefByID(FOREVER, 2, target);
    b->MakeRefByID(FOREVER, 1, target);
    EXPECT_EQ(target->DeleteAllRefsToMe(), REF_SUCCEED);
    EXPECT_EQ(a->GetReference(0), nullptr);
    EXPECT_EQ(a->GetReference(2), nullptr);
    EXPECT_EQ(b->GetReference(1), nullptr);
    EXPECT_EQ(target->NumDependents(), 0);
    EXPECT_EQ(TestNode::live, 3);
    delete target;
}

// A maker that forgets to drop its references in its destructor.
class ForgetfulMaker : public ReferenceMaker {
public:
    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int) override { return ref; }
    void SetReference(int, RefTargetHandle target) override { ref = target; }
    RefTargetHandle ref = nullptr;
};

TEST_F(ReferenceFixture, TargetsOfAFreedMakerAreReleasedEvenIfItForgotToDropThem) {
    auto* maker = new ForgetfulMaker;
    TestNode* target = Node("target");
    maker->MakeRefByID(FOREVER, 0, target);
    delete maker;
    EXPECT_EQ(TestNode::live, 0);
}

TEST_F(ReferenceFixture, AFreedTargetLeavesNoDanglingReferenceBehind) {
    ForgetfulMaker maker;
    TestNode* target = Node("target");
    maker.MakeRefByID(FOREVER, 0, target);
    delete target;
    EXPECT_EQ(maker.ref, nullptr);
    EXPECT_EQ(maker.NumRefsTo(target), 0);
}

TEST_F(ReferenceFixture, MakerWatchTellsAFreedMakerFromALiveOne) {
    TestNode* node = Node("node");
    MakerWatch watch(node);
    EXPECT_EQ(watch.Get(), node);
    delete node;
    EXPECT_EQ(watch.Get(), nullptr);
    EXPECT_EQ(MakerWatch().Get(), nullptr);
}

TEST_F(ReferenceFixture, CloningAHierarchyClonesASharedTargetOnce) {
    TestNode* root = Root("root");
    TestNode* a = Node("a");
    TestNode* b = Node("b");
    TestNode* shared = Node("shared");
    root->MakeRefByID(FOREVER, 0, a);
    root->MakeRefByID(FOREVER, 1, b);
    a->MakeRefByID(FOREVER, 0, shared);
    b->MakeRefByID(FOREVER, 0, shared);

    auto* copy = static_cast<TestNode*>(CloneRefHierarchy(root));
    ASSERT_NE(copy, nullptr);
    roots.push_back(copy);
    EXPECT_EQ(TestNode::live, 8) << "one clone per source object";
    auto* a2 = static_cast<TestNode*>(copy->GetReference(0));
    auto* b2 = static_cast<TestNode*>(copy->GetReference(1));
    ASSERT_TRUE(a2 && b2);
    EXPECT_NE(a2, a);
    EXPECT_EQ(a2->name, "a'");
    EXPECT_EQ(a2->GetReference(0), b2->GetReference(0)) << "the copy shares its own clone";
    EXPECT_NE(a2->GetReference(0), shared);
}

TEST_F(ReferenceFixture, RemapDirReturnsTheSameCloneForTheSameSource) {
    TestNode* source = Root("source");
    RemapDir remap;
    EXPECT_EQ(remap.FindMapping(source), nullptr);
    RefTargetHandle first = remap.CloneRef(source);
    EXPECT_EQ(remap.CloneRef(source), first);
    EXPECT_EQ(remap.FindMapping(source), first);
    EXPECT_EQ(remap.CloneRef(nullptr), nullptr);
    roots.push_back(static_cast<TestNode*>(first));
}

} // namespace
